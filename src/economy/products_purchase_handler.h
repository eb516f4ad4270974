#pragma once
// The product screen ("ProductPurchase"): on its first frame one cell per display entry is made
// from the cell template under the cells' parent, linked to its product of the settings' list
// and drawn; the cell's buttons buy that product with coins or diamonds.
//
// A display entry naming a product id that is not in the list fails the scene load (the file and
// the entry are named), as does a product list with errors.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/sprite.h"

namespace zelk {

struct ProductInfo;

struct ProductDisplay {
  int ProductId = 0;
  Sprite Icon;
  std::string Description;  // what owning the product does, shown on its cell

  static void bind(RecordBuilder<ProductDisplay>& b) {
    b.field("ProductId", &ProductDisplay::ProductId, 0)
        .field("Icon", &ProductDisplay::Icon)
        .field("Description", &ProductDisplay::Description, std::string());
  }
};

class ProductsPurchaseHandler : public Component {
  ZELK_COMPONENT(ProductsPurchaseHandler)
 public:
  std::vector<ProductDisplay> Products;
  ObjectRef ProducUIParent;
  ObjectRef ProductUICell;  // template cell, hidden

  void start() override;
  void onDestroy() override;
  void PurchaseProductWithCoinsWithProductId(int id);
  void PurchaseProductWithDiamondsWithProductId(int id);

  static void bind(TypeBuilder<ProductsPurchaseHandler>& b);
};

}  // namespace zelk
