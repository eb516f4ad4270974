#pragma once
// A timed fade-in / fade-out sequence driving the PanelFade beside it: after `StartDelay` it fades
// in, `VisibleDuration` later it fades out, and `FadeDuration` after that the next cycle begins,
// `Count` cycles in all (0 and 1 both give one). With `SelfDestructAfter` the object is removed
// `FadeDuration` after the last fade-out starts. Game-time seconds throughout.
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/ui/canvas_group.h"
#include "ui_anim/panel_fade.h"

namespace zelk {

class FadeInOutAdvanced : public Component {
  ZELK_COMPONENT(FadeInOutAdvanced)
 public:
  float StartDelay = 1.0f;
  float VisibleDuration = 2.0f;
  float FadeDuration = 1.0f;
  bool SelfDestructAfter = false;
  int Count = 0;

  void start() override;

  // Scheduled by name.
  void FadeInOut();
  void FadeOutIn();

  int cyclesDone() const { return currentCount; }

  static void bind(TypeBuilder<FadeInOutAdvanced>& b) {
    b.field("StartDelay", &FadeInOutAdvanced::StartDelay, 1.0f)
        .field("VisibleDuration", &FadeInOutAdvanced::VisibleDuration, 2.0f)
        .field("FadeDuration", &FadeInOutAdvanced::FadeDuration, 1.0f)
        .field("SelfDestructAfter", &FadeInOutAdvanced::SelfDestructAfter, false)
        .field("Count", &FadeInOutAdvanced::Count, 0)
        .method("FadeInOut", &FadeInOutAdvanced::FadeInOut)
        .method("FadeOutIn", &FadeInOutAdvanced::FadeOutIn);
  }

 private:
  Routine removeAfter(float seconds);

  int currentCount = 0;
  Ref<CanvasGroup> panelGroup;
  Ref<PanelFade> panelFade;
};

}  // namespace zelk
