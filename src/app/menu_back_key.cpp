/*
 * Lets the back key close the topmost open panel, and keeps a fallback object active only while no
 * listed panel is open. Both decisions use topOpen, so they agree on what counts as open.
 */
#include "app/menu_back_key.h"

#include "app/menu_steps.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "ui_anim/panel_switch.h"

namespace zelk {

void MenuBackKey::bind(TypeBuilder<MenuBackKey>& b) {
  b.field("Steps", &MenuBackKey::Steps).field("WhenNoneOpen", &MenuBackKey::WhenNoneOpen);
}

SceneObject* BackStep::open() const {
  SceneObject* p = Panel.get();
  // The path is used only when no object is set, and is looked up anew on each call.
  if (!p && !PanelPath.empty()) p = Engine::get().find(PanelPath);
  return p && openToPlayer(*p) ? p : nullptr;
}

const BackStep* MenuBackKey::topOpen() const {
  // The first open step wins, so panels that lie on top must come earlier in Steps.
  for (const BackStep& s : Steps)
    if (s.open()) return &s;
  return nullptr;
}

void MenuBackKey::syncFallback(bool mayActivate) {
  if (SceneObject* o = WhenNoneOpen.get()) {
    const bool none = topOpen() == nullptr;
    // Switching off is allowed at once; switching on waits for mayActivate.
    if (o->activeSelf() != none && (mayActivate || !none)) o->setActive(none);
  }
}

void MenuBackKey::update() {
  const bool back = backKeyWentDown(engine().input());
  if (back) {
    if (const BackStep* s = topOpen()) {
      // Fetched before OnBack runs, because that may close the panel and open() would then return
      // null.
      SceneObject* panel = s->open();
      logInfo("Back key closes \"", panel->path(), "\"");
      s->OnBack.invoke();
      if (!s->PressButton.empty()) {
        SceneObject* b = panel->find(s->PressButton);
        if (Button* button = b ? b->getComponent<Button>() : nullptr) button->Press();
        else logError("Back key: no button \"", s->PressButton, "\" in \"", panel->path(), "\"");
      }
    }
  }
  // The press that closed the last panel must not also reach the exit-dialog handler: it comes
  // back in the next frame.
  syncFallback(!back);
}

}  // namespace zelk
