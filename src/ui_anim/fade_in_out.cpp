/*
 * Drives a panel group's alpha up and down without end: start() picks the group and begins with a
 * fade-out, then update() steps the alpha and flips the switches at either limit.
 */
#include "ui_anim/fade_in_out.h"

#include "platform/core/engine.h"
#include "ui_anim/panel_fade.h"

namespace zelk {

void FadeInOut::start() {
  ownPanelGroup(*this, Panel_Group);
  FadeOut();
}

void FadeInOut::update() {
  CanvasGroup* group = Panel_Group.get();
  if (!group) return;
  const float step = engine().time().deltaTime() * TimeScale;
  if (TextIn) {
    group->setAlpha(group->alpha + step);
    if (group->alpha >= 1) FadeOut();
  }
  // A turn at 1 just above sets TextOut, so the first step down is taken in the same frame.
  if (TextOut) {
    group->setAlpha(group->alpha - step);
    if (group->alpha <= 0) FadeIn();
  }
}

void FadeInOut::FadeIn() {
  TextIn = true;
  TextOut = false;
}

void FadeInOut::FadeOut() {
  TextIn = false;
  TextOut = true;
}

}  // namespace zelk
