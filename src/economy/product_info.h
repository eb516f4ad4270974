#pragma once
// One in-game product of the gameplay settings' product list, bought with coins or diamonds. Its
// owned count lives in the preference store under "Product" + ProductId and is mirrored here.
#include <string>

#include "platform/core/field_codec.h"

namespace zelk {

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

  std::string storeKey() const { return "Product" + std::to_string(ProductId); }
  // PurchasedCount = the stored owned count.
  void RefreshPurchasedCount();

  static void bind(RecordBuilder<ProductInfo>& b);
};

}  // namespace zelk
