/*
 * Keeps a product's owned count in step between the preference store, the record and the screen
 * cell. A purchase rereads the count, tests currency, balance and ownership in that order, stores
 * the lowered balance, and then lets UpdatePurchase raise, draw and store the count. Drawing works
 * from the record alone and is skipped when no cell is linked, so gifts and rewards can use the
 * same path away from the product screen.
 */
#include "economy/product_info.h"

#include "economy/balance.h"
#include "economy/economy_keys.h"
#include "economy/product_ui.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"

namespace zelk {

namespace {
void setText(const Ref<Text>& t, const std::string& s) {
  if (Text* text = t.get()) text->text = s;
}
void show(SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
void showButton(const Ref<Button>& b, bool on) {
  if (Button* button = b.get()) button->object().setActive(on);
}
}  // namespace

void ProductInfo::bind(RecordBuilder<ProductInfo>& b) {
  // The defaults given here match the member initialisers, so change both together. The cell link
  // is not bound because the product screen sets it at run time.
  b.field("ProductId", &ProductInfo::ProductId, 0)
      .field("ProductName", &ProductInfo::ProductName)
      .field("Consumeable", &ProductInfo::Consumeable, true)
      .field("AmmountToAddWhenPurchased", &ProductInfo::AmmountToAddWhenPurchased, 1)
      .field("PurchasedCount", &ProductInfo::PurchasedCount, 0)
      .field("PurchaseWithCoins", &ProductInfo::PurchaseWithCoins, false)
      .field("PurchaseWithDiamonds", &ProductInfo::PurchaseWithDiamonds, false)
      .field("PriceInCoins", &ProductInfo::PriceInCoins, 0)
      .field("PriceInDiamonds", &ProductInfo::PriceInDiamonds, 0)
      .field("Effect", &ProductInfo::Effect, ProductEffect::None);
}

std::string ProductInfo::storeKey() const { return economy_keys::product(ProductId); }

void ProductInfo::RefreshPurchasedCount() { PurchasedCount = prefs().getInt(storeKey()); }

bool ProductInfo::CanPurchase() const {
  // Relies on the mirrored count, so a caller must refresh it first or an already owned product
  // could pass.
  if (Consumeable || PurchasedCount == 0) return true;
  logInfo("Non-Consumable Already Purchased, Cannot Purchase More");
  return false;
}

void ProductInfo::UpdatePurchase() {
  // Adds to the mirrored count and then overwrites the stored one, so the mirror must be fresh on
  // entry. The purchase methods refresh it themselves, and the card gift does so while checking
  // that the product is obtainable.
  PurchasedCount = addToBalance(PurchasedCount, AmmountToAddWhenPurchased);
  RefreshUI();
  prefs().setInt(storeKey(), PurchasedCount);
  logInfo("Updating Product ", storeKey(), prefs().getInt(storeKey()));
}

bool ProductInfo::TryPurchaseWithCoins() {
  RefreshPurchasedCount();  // another screen may have changed it since the list was read
  Preferences& store = prefs();
  const int total = store.getInt(economy_keys::TotalCoins);
  logInfo("Trying To Purchase ", ProductName, " Price  ", PriceInCoins, " Total Coins ", total);
  if (!PurchaseWithCoins) return logInfo("Out 1"), false;
  // A balance equal to the price is enough: with 500 coins and a price of 500 the purchase goes
  // through and leaves 0.
  if (PriceInCoins > total) return logInfo("Out 2"), false;
  if (!CanPurchase()) return logInfo("Out 3"), false;
  // The price is taken first, so the "Updating Product" line is written after both values are
  // stored: once it is in the log the purchase survives a kill.
  store.setInt(economy_keys::TotalCoins, store.getInt(economy_keys::TotalCoins) - PriceInCoins);
  UpdatePurchase();
  return true;
}

bool ProductInfo::TryPurchaseWithDiamonds() {
  RefreshPurchasedCount();
  Preferences& store = prefs();
  const int total = store.getInt(economy_keys::TotalDiamonds);
  logInfo("Trying To Purchase ", ProductName, " Price  ", PriceInDiamonds, " Total Diamonds ", total);
  // The checks and the order of writes follow the coin purchase, with the diamond balance stored
  // before the owned count.
  if (!PurchaseWithDiamonds) return logInfo("Out 1"), false;
  if (PriceInDiamonds > total) return logInfo("Out 2"), false;
  if (!CanPurchase()) return logInfo("Out 3"), false;
  store.setInt(economy_keys::TotalDiamonds, store.getInt(economy_keys::TotalDiamonds) - PriceInDiamonds);
  UpdatePurchase();
  return true;
}

void ProductInfo::RefreshUI() {
  // The list outlives scenes (and engines in tests): the handle is checked for its type.
  const Handle h = Product.handle();
  // An empty link, or one that no longer resolves to a ProductUI, gives null and ends the redraw
  // without an error.
  ProductUI* cell = h ? dynamic_cast<ProductUI*>(detail::resolveComponent(h)) : nullptr;
  if (!cell) return;
  setText(cell->Name, ProductName);
  setText(cell->Ammount, "x" + std::to_string(AmmountToAddWhenPurchased));
  std::string stat;
  bool offerButtons = true;
  if (Consumeable) {
    stat = " Consumeable ";
    // The active state is set in both branches, because a redraw must not depend on what the cell
    // showed before.
    if (Text* t = cell->ConsumablePurchasedCount.get()) {
      t->object().setActive(true);
      t->text = "Owned " + std::to_string(PurchasedCount);
    }
    show(cell->NonConsumableLockedImage.get(), false);
    show(cell->NonConsumablePurchasedImage.get(), false);
  } else {
    stat = " Non-Consumeable ";
    if (Text* t = cell->ConsumablePurchasedCount.get()) t->object().setActive(false);
    const bool owned = PurchasedCount > 0;
    show(cell->NonConsumableLockedImage.get(), !owned);
    show(cell->NonConsumablePurchasedImage.get(), owned);
    offerButtons = !owned;
  }
  // A button needs both an open offer and its currency. An owned non-consumable has offerButtons
  // false, so both buttons are hidden even when it is priced in coins and diamonds, and the price
  // texts are left as they were.
  const bool coins = offerButtons && PurchaseWithCoins, diamonds = offerButtons && PurchaseWithDiamonds;
  showButton(cell->CoinPurchaseButton, coins);
  showButton(cell->DiamondPurchaseButton, diamonds);
  if (coins) {
    setText(cell->PriceInCoins, std::to_string(PriceInCoins));
    stat += " Purchase with  Coins ";
  }
  if (diamonds) {
    setText(cell->PriceInDiamonds, std::to_string(PriceInDiamonds));
    stat += " Purchase with  Diamonds ";
  }
  setText(cell->DebugStat, stat);
}

void ProductInfo::Init() {
  RefreshPurchasedCount();
  RefreshUI();
}

}  // namespace zelk
