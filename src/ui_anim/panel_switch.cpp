/*
 * Switches panels on and off through their view animation when they have one, and directly
 * otherwise. A closing dialog gets a DestroyAfterHide component, which both marks it as closing
 * and polls each frame for the end of the hide.
 */
#include "ui_anim/panel_switch.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "ui_anim/ui_view_animation_events.h"

namespace zelk {

namespace {
UIViewAnimationEvents* viewOf(const SceneObject& o) {
  auto* v = o.getComponent<UIViewAnimationEvents>();
  // A disabled view counts as no view, so its panel is switched without animation.
  return v && v->enabled() ? v : nullptr;
}
}  // namespace

void showPanel(SceneObject& panel, bool shown) {
  UIViewAnimationEvents* view = viewOf(panel);
  if (shown) {
    if (view) view->Show();
    panel.setActive(true);  // a view that counts itself shown is on already
    return;
  }
  // A panel that is not active in the hierarchy skips the animation and is switched off directly
  // below.
  if (view && panel.activeInHierarchy()) view->Hide();
  // A view that had hidden before and was switched on again by hand ignores Hide(): off it goes.
  if (!(view && view->isHiding())) panel.setActive(false);
}

bool closingByHide(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->parent())
    if (UIViewAnimationEvents* v = viewOf(*p); v && v->isHiding()) return true;
  return false;
}

bool openToPlayer(const SceneObject& o) { return o.activeInHierarchy() && !closingByHide(o); }

void closeAndDestroy(SceneObject& dialog) {
  if (isClosing(dialog)) return;
  for (UIViewAnimationEvents* view : dialog.getComponentsInChildren<UIViewAnimationEvents>()) {
    if (!view->enabled()) continue;
    view->Hide();
    // Only the first enabled view is asked; if its hide does not start, the dialog is destroyed at
    // once.
    if (!view->isHiding()) break;
    dialog.addComponent<DestroyAfterHide>()->Hiding = ObjectRef(&view->object());
    return;
  }
  Engine::get().destroy(&dialog);
}

bool isClosing(const SceneObject& dialog) {
  return dialog.isPendingDestroy() || dialog.getComponent<DestroyAfterHide>() != nullptr;
}

void DestroyAfterHide::update() {
  const SceneObject* hiding = Hiding.get();
  // A hiding object that no longer exists also counts as finished, so the dialog is not left
  // waiting.
  if (!hiding || !hiding->activeSelf()) engine().destroy(&object());
}

}  // namespace zelk
