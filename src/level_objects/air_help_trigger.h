#pragma once
// The first "PlayerCar" shape entering asks the scene's `HelpManager` for the air-control help,
// then the component removes itself, so the help is asked for once per scene.
#include "platform/core/component.h"

namespace zelk {

class AirHelpTrigger : public Component {
  ZELK_COMPONENT(AirHelpTrigger)
 public:
  void onTriggerEnter(const Contact& c) override;
  static void bind(TypeBuilder<AirHelpTrigger>&) {}

 private:
  bool fired_ = false;  // removal takes effect at the end of the frame; later shapes are ignored
};

}  // namespace zelk
