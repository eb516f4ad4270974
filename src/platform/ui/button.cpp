#include "platform/ui/button.h"

#include "platform/core/engine.h"

namespace zelk {

void Button::Press() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

void Button::onKeys(Engine& e) {
  if (e.input().getKeyDown(Key::Return)) Press();
}

}  // namespace zelk
