#pragma once
// A panel group that pulses between transparent and opaque forever at `TimeScale` alpha per game
// second, starting with a fade-out on the first frame (a transparent panel turns to fading in on
// its first step).
#include "platform/core/component.h"
#include "platform/ui/canvas_group.h"

namespace zelk {

class FadeInOut : public Component {
  ZELK_COMPONENT(FadeInOut)
 public:
  bool TextIn = false;
  bool TextOut = false;
  Ref<CanvasGroup> Panel_Group;  // taken from the own object on the first frame
  float TimeScale = 0.5f;        // alpha per second

  void start() override;
  void update() override;

  void FadeIn();
  void FadeOut();

  static void bind(TypeBuilder<FadeInOut>& b) {
    b.field("TextIn", &FadeInOut::TextIn, false)
        .field("TextOut", &FadeInOut::TextOut, false)
        .field("Panel_Group", &FadeInOut::Panel_Group)
        .field("TimeScale", &FadeInOut::TimeScale, 0.5f)
        .method("FadeIn", &FadeInOut::FadeIn)
        .method("FadeOut", &FadeInOut::FadeOut);
  }
};

}  // namespace zelk
