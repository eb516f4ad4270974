/*
 * Reads the balances from the store again on each update, so a change made by other code shows up
 * without any notification.
 */
#include "economy/coins_diamonds_display_count.h"

#include "economy/economy_keys.h"
#include "platform/store/preferences.h"

namespace zelk {

void CoinsDiamondsDisplayCount::update() {
  if (Text* t = CoinsCountDisplay.get()) t->text = std::to_string(prefs().getInt(economy_keys::TotalCoins));
  if (Text* t = DiamondsCountDisplay.get()) t->text = std::to_string(prefs().getInt(economy_keys::TotalDiamonds));
}

}  // namespace zelk
