#pragma once
// A display spot that is not yet for sale: shows its coming-soon label while the player's vehicle
// (a body tagged "PlayerCar") is inside the spot's trigger volume.
#include "platform/core/component.h"

namespace zelk {

class ComingSoonVehicle : public Component {
  ZELK_COMPONENT(ComingSoonVehicle)
 public:
  ObjectRef ComingSoonText;

  void awake() override;
  void onTriggerEnter(const Contact& c) override;
  void onTriggerExit(const Contact& c) override;

  static void bind(TypeBuilder<ComingSoonVehicle>& b);
};

}  // namespace zelk
