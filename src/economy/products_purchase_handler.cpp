/*
 * Builds the product screen from two lists joined by product id: the display entries of the scene,
 * which give icon and description, and the settings' products, which give price and owned count.
 * Each cell is linked to its product record, and from then on the record redraws the cell. A click
 * goes back through the handler by id, and the record itself decides whether the purchase
 * succeeds. The links are dropped when the handler is destroyed.
 */
#include "economy/products_purchase_handler.h"

#include "economy/product_ui.h"
#include "economy/zelk_gameplay_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

void ProductsPurchaseHandler::bind(TypeBuilder<ProductsPurchaseHandler>& b) {
  using H = ProductsPurchaseHandler;
  b.field("Products", &H::Products)
      .field("ProducUIParent", &H::ProducUIParent)
      .required()
      .field("ProductUICell", &H::ProductUICell)
      .required()
      .method("PurchaseProductWithCoinsWithProductId", &H::PurchaseProductWithCoinsWithProductId)
      .method("PurchaseProductWithDiamondsWithProductId", &H::PurchaseProductWithDiamondsWithProductId)
      .check([](const H& h, const std::vector<const TypeInfo*>&, std::vector<FieldProblem>& problems) {
        // Faults of the shared list are reported under this component's field, and unknown ids
        // under their entry: a bad id in the third entry appears as "Products[2].ProductId".
        for (const std::string& p : ZELKGameplaySettings::productListProblems()) problems.push_back({"Products", p});
        const size_t count = ZELKGameplaySettings::Instance().Products.size();
        for (size_t i = 0; i < h.Products.size(); ++i)
          if (!ZELKGameplaySettings::findProduct(h.Products[i].ProductId))
            problems.push_back({"Products[" + std::to_string(i) + "].ProductId",
                                "product " + std::to_string(h.Products[i].ProductId) +
                                    " is not in the product list of settings/GameplaySettings.json (" +
                                    std::to_string(count) + " products)"});
      });
}

void ProductsPurchaseHandler::start() {
  auto& list = ZELKGameplaySettings::getProducts();  // owned counts reloaded
  SceneObject* parent = ProducUIParent.get();
  SceneObject* cellTemplate = ProductUICell.get();
  if (!parent || !cellTemplate) {
    logError("ProductsPurchaseHandler on ", object().path(), ": no cell template or cell parent; no products shown");
    return;
  }
  // The template is only a source for copies, so it is hidden here and each copy is switched on by
  // itself below.
  cellTemplate->setActive(false);
  for (const ProductDisplay& d : Products) {
    ProductInfo* product = nullptr;
    // Iterates by reference because the pointer must reach the settings' own record; a copy would
    // lose the cell link and later counts.
    for (ProductInfo& p : list)
      if (p.ProductId == d.ProductId) product = &p;
    if (!product) {  // scenes built in code skip the load check
      logError("ProductsPurchaseHandler: product ", d.ProductId, " is not in the product list; its cell is left out");
      continue;
    }
    SceneObject* cellObject = engine().instantiate(*cellTemplate, parent);
    cellObject->setName("Product" + std::to_string(d.ProductId));
    cellObject->setActive(true);
    ProductUI* cell = cellObject->getComponent<ProductUI>();
    if (!cell) {
      logError("ProductsPurchaseHandler: the cell template has no ProductUI");
      continue;
    }
    // Must come before Init, which draws through this link and would otherwise leave the cell
    // undrawn. A product holds one link, so a second entry with the same id would take over the
    // redraws.
    product->Product = cell;
    const int id = d.ProductId;
    // The listeners hold a checked reference and the id rather than raw pointers, so a click after
    // the handler is gone does nothing and the product is looked up afresh.
    Ref<ProductsPurchaseHandler> self(this);
    if (Button* b = cell->CoinPurchaseButton.get())
      b->onClick.addListener([self, id](const Variant&) {
        if (self) self->PurchaseProductWithCoinsWithProductId(id);
      });
    if (Button* b = cell->DiamondPurchaseButton.get())
      b->onClick.addListener([self, id](const Variant&) {
        if (self) self->PurchaseProductWithDiamondsWithProductId(id);
      });
    if (Image* icon = cell->Icon.get(); icon && d.Icon) icon->sprite = d.Icon;
    if (Text* t = cell->Description.get()) t->text = d.Description;
    product->Init();
  }
}

void ProductsPurchaseHandler::onDestroy() {
  // The settings' list outlives this screen, so links to its cells are cleared here. This covers
  // the whole list, not just the products shown.
  for (ProductInfo& p : ZELKGameplaySettings::Instance().Products) p.Product.reset();
}

void ProductsPurchaseHandler::PurchaseProductWithCoinsWithProductId(int id) {
  for (ProductInfo& p : ZELKGameplaySettings::Instance().Products)
    if (p.ProductId == id) p.TryPurchaseWithCoins();
}

void ProductsPurchaseHandler::PurchaseProductWithDiamondsWithProductId(int id) {
  for (ProductInfo& p : ZELKGameplaySettings::Instance().Products)
    if (p.ProductId == id) p.TryPurchaseWithDiamonds();
}

}  // namespace zelk
