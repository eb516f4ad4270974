/*
 * Binds the cell's parts to field names so that scene data can link them. No part is marked
 * required: the code that fills a cell tests each link first, so a cell may leave parts out.
 */
#include "economy/product_ui.h"

namespace zelk {

void ProductUI::bind(TypeBuilder<ProductUI>& b) {
  using P = ProductUI;
  b.field("PriceInCoins", &P::PriceInCoins)
      .field("PriceInDiamonds", &P::PriceInDiamonds)
      .field("Name", &P::Name)
      .field("ConsumablePurchasedCount", &P::ConsumablePurchasedCount)
      .field("Ammount", &P::Ammount)
      .field("DebugStat", &P::DebugStat)
      .field("Description", &P::Description)
      .field("NonConsumableLockedImage", &P::NonConsumableLockedImage)
      .field("NonConsumablePurchasedImage", &P::NonConsumablePurchasedImage)
      .field("Icon", &P::Icon)
      .field("CoinPurchaseButton", &P::CoinPurchaseButton)
      .field("DiamondPurchaseButton", &P::DiamondPurchaseButton);
}

}  // namespace zelk
