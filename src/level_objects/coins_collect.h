#pragma once
// A coin to pick up: the player's car entering it adds 10 to "TotalCoins" (20 while the Double
// Coins product is owned) at once, shows the new
// balance and deactivates the coin, so it is paid once even when several shapes of the car touch
// it in the same physics step.
#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace zelk {

class CoinsCollect : public Component {
  ZELK_COMPONENT(CoinsCollect)
 public:
  static constexpr int kCoinValue = 10;

  int totalCoins = 0;  // balance after the pick-up, runtime
  Ref<Text> coinsText;  // coin balance label

  void onTriggerEnter(const Contact& c) override;
  static void bind(TypeBuilder<CoinsCollect>& b) {
    b.field("totalCoins", &CoinsCollect::totalCoins, 0).field("coinsText", &CoinsCollect::coinsText).required();
  }

 private:
  bool collected_ = false;
};

}  // namespace zelk
