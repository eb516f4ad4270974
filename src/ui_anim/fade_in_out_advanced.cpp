/*
 * Runs a chain of calls scheduled by name: start() schedules FadeInOut(), which schedules
 * FadeOutIn(), which counts the cycle and then schedules the next one or, after the last, may
 * start the removal routine.
 */
#include "ui_anim/fade_in_out_advanced.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

void FadeInOutAdvanced::start() {
  invoke("FadeInOut", StartDelay);
  panelGroup = Ref<CanvasGroup>(getComponent<CanvasGroup>());
  panelFade = Ref<PanelFade>(getComponent<PanelFade>());
  // Without its PanelFade the sequence still runs (and may remove the object) but fades nothing.
  if (!panelFade) logError("FadeInOutAdvanced on \"", object().path(), "\" needs a PanelFade beside it");
}

void FadeInOutAdvanced::FadeInOut() {
  if (PanelFade* f = panelFade.get()) f->FadeIn();
  invoke("FadeOutIn", VisibleDuration);
}

void FadeInOutAdvanced::FadeOutIn() {
  if (PanelFade* f = panelFade.get()) f->FadeOut();
  ++currentCount;
  // The count has already gone up here: with Count 3 the test sees 1, 2 and 3, so two more cycles
  // are scheduled.
  if (currentCount < Count) invoke("FadeInOut", FadeDuration);
  else if (SelfDestructAfter) startRoutine(removeAfter(FadeDuration));
}

Routine FadeInOutAdvanced::removeAfter(float seconds) {
  co_await waitSeconds(seconds);
  engine().destroy(&object());
}

}  // namespace zelk
