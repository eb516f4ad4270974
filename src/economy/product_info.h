#pragma once
// One in-game product of the gameplay settings' product list, bought with coins or diamonds or
// handed out by daily rewards and card gifts. Its owned count lives in the preference store under
// "Product" + ProductId and is mirrored here; the screen cell showing it, when there is one, is
// redrawn on every change.
#include <string>

#include "platform/core/field_codec.h"
#include "platform/core/handle.h"

namespace zelk {

class ProductUI;

// What owning the product does in play (read by the level components through product_effects.h).
enum class ProductEffect { None, DoubleCoins, FuelCan, NitroTuning };
ZELK_ENUM_NAMES(ProductEffect, "None", "DoubleCoins", "FuelCan", "NitroTuning");

struct ProductInfo {
  int ProductId = 0;  // position in the list (RefreshProductIds)
  std::string ProductName;
  bool Consumeable = true;  // false: can be owned once
  int AmmountToAddWhenPurchased = 1;
  int PurchasedCount = 0;  // mirrored from the store
  bool PurchaseWithCoins = false;
  bool PurchaseWithDiamonds = false;
  int PriceInCoins = 0;
  int PriceInDiamonds = 0;
  ProductEffect Effect = ProductEffect::None;
  Ref<ProductUI> Product;  // the cell showing it on the product screen, or none (run time only)

  std::string storeKey() const;
  // PurchasedCount = the stored owned count.
  void RefreshPurchasedCount();
  // A consumable always; a non-consumable only while not owned (logged otherwise).
  bool CanPurchase() const;
  // Adds one purchase to the owned count, stores it and redraws the cell.
  void UpdatePurchase();
  // Pays the price and adds one purchase; false (logged, nothing changed) when the product is not
  // sold for that currency, the balance is short, or a non-consumable is already owned.
  bool TryPurchaseWithCoins();
  bool TryPurchaseWithDiamonds();
  void RefreshUI();
  void Init();

  static void bind(RecordBuilder<ProductInfo>& b);
};

}  // namespace zelk
