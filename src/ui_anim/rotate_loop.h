#pragma once
// Turns its object continuously, `Speed` degrees per game second: about its own right axis
// (`RotateX`), the world's up axis (`RotateY`) and the world's forward axis (`RotateZ`), in that
// order each frame.
#include "platform/core/component.h"

namespace zelk {

class RotateLoop : public Component {
  ZELK_COMPONENT(RotateLoop)
 public:
  float Speed = 1;  // degrees per second
  bool RotateX = false;
  bool RotateY = false;
  bool RotateZ = false;

  void update() override;

  static void bind(TypeBuilder<RotateLoop>& b) {
    b.field("Speed", &RotateLoop::Speed, 1.0f)
        .field("RotateX", &RotateLoop::RotateX, false)
        .field("RotateY", &RotateLoop::RotateY, false)
        .field("RotateZ", &RotateLoop::RotateZ, false);
  }
};

}  // namespace zelk
