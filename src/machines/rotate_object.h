#pragma once
// A random turner: at the scene start it turns about its local vertical axis by a uniform random
// angle in [0, 360] degrees, then keeps turning about that axis by `speed` degrees per second.
#include "platform/core/component.h"

namespace zelk {

class Rotateobject : public Component {
  ZELK_COMPONENT(Rotateobject)
 public:
  float speed = 0;  // degrees per second

  void start() override;
  void update() override;

  static void bind(TypeBuilder<Rotateobject>& b) { b.field("speed", &Rotateobject::speed, 0.0f); }
};

}  // namespace zelk
