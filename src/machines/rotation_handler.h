#pragma once
// A spinner: every frame it turns about its own axes by (x, y, z) × speed × frame time × speed
// degrees. The speed enters squared: axis (0, 0, 1) and speed 50 turn 2500 degrees per second.
#include "platform/core/component.h"

namespace zelk {

class RotationHandler : public Component {
  ZELK_COMPONENT(RotationHandler)
 public:
  float speed = 50;
  float x = 0, y = 0, z = 1;  // axis weights, local axes

  void update() override;

  static void bind(TypeBuilder<RotationHandler>& b) {
    b.field("speed", &RotationHandler::speed, 50.0f)
        .field("x", &RotationHandler::x, 0.0f)
        .field("y", &RotationHandler::y, 0.0f)
        .field("z", &RotationHandler::z, 1.0f);
  }
};

}  // namespace zelk
