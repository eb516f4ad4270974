/*
 * Finds the first product in the settings' list that carries an effect and answers from its owned
 * count, reread from the preference store on each question. The coin and nitro factors just test
 * whether that count is above zero, while using a fuel can also lowers the count and writes it
 * back.
 */
#include "economy/product_effects.h"

#include "economy/zelk_gameplay_settings.h"
#include "platform/core/log.h"
#include "platform/store/preferences.h"

namespace zelk {

namespace {
ProductInfo* productWithEffect(ProductEffect effect) {
  for (ProductInfo& p : ZELKGameplaySettings::Instance().Products)
    if (p.Effect == effect) return &p;
  return nullptr;
}
}  // namespace

int ownedCountWithEffect(ProductEffect effect) {
  ProductInfo* p = productWithEffect(effect);
  if (!p) return 0;
  p->RefreshPurchasedCount();
  return p->PurchasedCount;
}

int coinPickUpFactor() { return ownedCountWithEffect(ProductEffect::DoubleCoins) > 0 ? kDoubleCoinsFactor : 1; }

float useFuelCan() {
  ProductInfo* p = productWithEffect(ProductEffect::FuelCan);
  if (!p || ownedCountWithEffect(ProductEffect::FuelCan) <= 0) return 0;
  // The count was reread from the store in the condition above, so this subtracts from the current
  // value and cannot go below zero.
  p->PurchasedCount -= 1;
  prefs().setInt(p->storeKey(), p->PurchasedCount);
  logInfo("Fuel can used: +", kFuelCanAmount, " fuel, ", p->PurchasedCount, " can(s) left");
  return kFuelCanAmount;
}

float nitroBoost(float standard) {
  return ownedCountWithEffect(ProductEffect::NitroTuning) > 0 ? kNitroTuningBoost : standard;
}

}  // namespace zelk
