/*
 * Invokes a button's click listeners unless it is inactive, disabled or non-interactable.
 */
#include "platform/ui/button.h"

#include "platform/core/engine.h"

namespace zelk {

void Button::Press() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

}  // namespace zelk
