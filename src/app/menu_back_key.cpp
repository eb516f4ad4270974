#include "app/menu_back_key.h"

#include "app/menu_steps.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

void MenuBackKey::bind(TypeBuilder<MenuBackKey>& b) {
  b.field("Steps", &MenuBackKey::Steps).field("WhenNoneOpen", &MenuBackKey::WhenNoneOpen);
}

SceneObject* BackStep::open() const {
  SceneObject* p = Panel.get();
  if (!p && !PanelPath.empty()) p = Engine::get().find(PanelPath);
  return p && p->activeInHierarchy() ? p : nullptr;
}

const BackStep* MenuBackKey::topOpen() const {
  for (const BackStep& s : Steps)
    if (s.open()) return &s;
  return nullptr;
}

void MenuBackKey::syncFallback(bool mayActivate) {
  if (SceneObject* o = WhenNoneOpen.get()) {
    const bool none = topOpen() == nullptr;
    if (o->activeSelf() != none && (mayActivate || !none)) o->setActive(none);
  }
}

void MenuBackKey::update() {
  const bool back = backKeyWentDown(engine().input());
  if (back) {
    if (const BackStep* s = topOpen()) {
      logInfo("Back key closes \"", s->open()->path(), "\"");
      s->OnBack.invoke();
    }
  }
  // The press that closed the last panel must not also reach the exit-dialog handler: it comes
  // back in the next frame.
  syncFallback(!back);
}

}  // namespace zelk
