#pragma once
// Keeps a level canvas at least as wide, in canvas units, as it is on a 4:3 screen, so the HUD
// laid out for 4:3 to 21:9 never crowds on a narrower window (a phone held upright, a tall
// desktop window). On such a screen the canvas leans towards matching the width: its
// `matchWidthOrHeight` becomes m0 * ln(R / a0) / ln(R / a), with m0 the authored value, R the
// reference aspect, a0 `narrowestAspect` and a the screen's aspect, which is m0 at a0 and keeps
// the canvas width there from then on. Wider screens get the authored value back.
#include "platform/core/component.h"

namespace zelk {

class HudAspectFit : public Component {
  ZELK_COMPONENT(HudAspectFit)
 public:
  float narrowestAspect = 4.0f / 3.0f;  // width / height

  void awake() override;
  void update() override;

  static void bind(TypeBuilder<HudAspectFit>& b);

 private:
  float authoredMatch_ = 0.5f;
};

}  // namespace zelk
