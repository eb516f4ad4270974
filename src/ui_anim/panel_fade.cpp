/*
 * Steps a panel group's alpha by frame time while a switch is on, and holds the group lookup that
 * FadeInOut uses as well.
 */
#include "ui_anim/panel_fade.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

CanvasGroup* ownPanelGroup(Component& fader, Ref<CanvasGroup>& configured) {
  // A group on the fader's own object replaces the configured one. The result is written back
  // through the reference, so update() finds it there later.
  if (auto* own = fader.getComponent<CanvasGroup>()) configured = Ref<CanvasGroup>(own);
  if (!configured)
    logError(fader.type().name, " on \"", fader.object().path(), "\" has no panel group (CanvasGroup) to fade");
  return configured.get();
}

void PanelFade::start() { ownPanelGroup(*this, Panel_Group); }

void PanelFade::update() {
  CanvasGroup* group = Panel_Group.get();
  if (!group) return;
  const float step = engine().time().deltaTime() * FadeSpeed;
  if (TextIn) group->setAlpha(group->alpha + step);
  if (TextOut) group->setAlpha(group->alpha - step);
}

void PanelFade::FadeIn() {
  TextIn = true;
  TextOut = false;
}

void PanelFade::FadeOut() {
  TextIn = false;
  TextOut = true;
}

}  // namespace zelk
