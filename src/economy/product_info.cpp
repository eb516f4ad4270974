#include "economy/product_info.h"

#include "platform/store/preferences.h"

namespace zelk {

void ProductInfo::bind(RecordBuilder<ProductInfo>& b) {
  b.field("ProductId", &ProductInfo::ProductId, 0)
      .field("ProductName", &ProductInfo::ProductName)
      .field("Consumeable", &ProductInfo::Consumeable, true)
      .field("AmmountToAddWhenPurchased", &ProductInfo::AmmountToAddWhenPurchased, 1)
      .field("PurchasedCount", &ProductInfo::PurchasedCount, 0)
      .field("PurchaseWithCoins", &ProductInfo::PurchaseWithCoins, false)
      .field("PurchaseWithDiamonds", &ProductInfo::PurchaseWithDiamonds, false)
      .field("PriceInCoins", &ProductInfo::PriceInCoins, 0)
      .field("PriceInDiamonds", &ProductInfo::PriceInDiamonds, 0);
}

void ProductInfo::RefreshPurchasedCount() { PurchasedCount = prefs().getInt(storeKey()); }

}  // namespace zelk
