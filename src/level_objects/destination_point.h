#pragma once
// The destination of a stunt level: the first "PlayerCar" shape to enter completes the level at
// once through the stunt controller (on the object tagged "GameController"); later arrivals,
// also other shapes of the same car in the same physics step, do nothing.
#include "platform/core/component.h"

namespace zelk {

class DestinationPoint : public Component {
  ZELK_COMPONENT(DestinationPoint)
 public:
  bool flag = true;  // armed; cleared on the first valid arrival

  void onTriggerEnter(const Contact& c) override;
  static void bind(TypeBuilder<DestinationPoint>& b) { b.field("flag", &DestinationPoint::flag, true); }
};

}  // namespace zelk
