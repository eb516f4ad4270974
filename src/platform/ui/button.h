#pragma once
// Button: runs its click event list when a pointer is pressed and released on it while it is
// interactable (and every enclosing panel group lets it be used).
#include <string>

#include "platform/core/event_list.h"
#include "platform/ui/selectable.h"

namespace zelk {

class Button : public Selectable {
  ZELK_COMPONENT(Button)
 public:
  EventList onClick;
  // A virtual button ("Pause") that presses this button from the keyboard or a gamepad while
  // no menu covers it: a HUD button a keyboard-only player can still reach.
  std::string shortcut;

  void onPointerClick(const UiPointer&) override { Press(); }
  // Return on the focused button (and Space or gamepad A while a menu is navigated) presses it;
  // the UI module decides which keys submit.
  void onSubmit() override { Press(); }
  // Clicks the button from code or a key (ignored while not interactable).
  void Press();

  static void bind(TypeBuilder<Button>& b) {
    b.base<Selectable>()
        .field("onClick", &Button::onClick)
        .field("shortcut", &Button::shortcut, std::string())
        .method("Press", &Button::Press);
  }
};

}  // namespace zelk
