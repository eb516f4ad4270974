/*
 * Pays a coin into the stored balance and shows the result on the label.
 */
#include "level_objects/coins_collect.h"

#include "economy/product_effects.h"
#include "level/progress_keys.h"
#include "level_objects/player_tags.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"

namespace zelk {

void CoinsCollect::onTriggerEnter(const Contact& c) {
  if (collected_ || !c.other || !c.other->compareTag(tags::PlayerCar)) return;
  collected_ = true;
  Preferences& store = prefs();
  // Read from the store at each pick-up, since every coin keeps its own totalCoins. With 250
  // stored and a factor of 2, the new balance is 250 + 10 * 2 = 270.
  totalCoins = store.getInt(keys::TotalCoins);
  object().setActive(false);
  totalCoins += kCoinValue * coinPickUpFactor();  // twice with the double-coins product
  if (Text* t = coinsText.get()) t->text = std::to_string(totalCoins);
  store.setInt(keys::TotalCoins, totalCoins);
  logInfo("now coins are ", totalCoins);
}

}  // namespace zelk
