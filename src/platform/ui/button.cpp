#include "platform/ui/button.h"

namespace zelk {

void Button::Press() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

}  // namespace zelk
