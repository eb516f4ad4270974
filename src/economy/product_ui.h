#pragma once
// One cell of the product screen: the product's name, amount per purchase, owned count or owned
// marker, and a buy button with its price per currency the product is sold for. The product
// record draws it (ProductInfo::RefreshUI); the cell only holds the parts.
#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zelk {

class ProductUI : public Component {
  ZELK_COMPONENT(ProductUI)
 public:
  Ref<Text> PriceInCoins, PriceInDiamonds, Name, ConsumablePurchasedCount, Ammount, DebugStat;
  Ref<Text> Description;  // set by the screen from its display entry
  ObjectRef NonConsumableLockedImage, NonConsumablePurchasedImage;
  Ref<Image> Icon;
  Ref<Button> CoinPurchaseButton, DiamondPurchaseButton;

  static void bind(TypeBuilder<ProductUI>& b);
};

}  // namespace zelk
