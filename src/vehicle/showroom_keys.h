#pragma once
// Keyboard and gamepad for the showroom, whose offer and dialog are otherwise buttons for touch
// and mouse. A release of `confirmButton` ("Enter": E, gamepad A) answers what is on screen, the
// open dialog first: it closes the lack-coins dialog, confirms the purchase dialog, opens the
// purchase dialog of the offered vehicle or selects it. `cancelButton` ("Exit": F, gamepad B)
// closes either dialog. One action per release, so a single press never buys and drives at once.
#include <string>

#include "platform/core/component.h"

namespace zelk {

class ShowroomKeys : public Component {
  ZELK_COMPONENT(ShowroomKeys)
 public:
  std::string confirmButton = "Enter";
  std::string cancelButton = "Exit";

  void update() override;
  static void bind(TypeBuilder<ShowroomKeys>& b) {
    b.field("confirmButton", &ShowroomKeys::confirmButton, std::string("Enter"))
        .field("cancelButton", &ShowroomKeys::cancelButton, std::string("Exit"));
  }
};

}  // namespace zelk
