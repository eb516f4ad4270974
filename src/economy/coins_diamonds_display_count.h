#pragma once
// Balance labels: every frame each label that is set shows its balance as a plain number.
#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace zelk {

class CoinsDiamondsDisplayCount : public Component {
  ZELK_COMPONENT(CoinsDiamondsDisplayCount)
 public:
  Ref<Text> CoinsCountDisplay, DiamondsCountDisplay;

  void update() override;

  static void bind(TypeBuilder<CoinsDiamondsDisplayCount>& b) {
    b.field("CoinsCountDisplay", &CoinsDiamondsDisplayCount::CoinsCountDisplay)
        .field("DiamondsCountDisplay", &CoinsDiamondsDisplayCount::DiamondsCountDisplay);
  }
};

}  // namespace zelk
