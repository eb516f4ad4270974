#pragma once
// A breathing scale: every frame the object's local scale becomes (s, s, s) with
// s = targetScale + pingpong(game seconds since start × scalingSpeed, length), where pingpong rises
// from 0 to `length` and back as its input advances by 2 × length. With the defaults the scale
// breathes between 1.0 and 1.1 every 2 seconds. Overwrites any other scale, uniform or not.
#include "platform/core/component.h"

namespace zelk {

class ScaleUpDown : public Component {
  ZELK_COMPONENT(ScaleUpDown)
 public:
  float length = 0.1f;
  float scalingSpeed = 0.1f;
  float targetScale = 1.0f;

  void update() override;

  // L - |(t mod 2L) - L|; 0 for a length of 0 or less.
  static float pingPong(float t, float length);

  static void bind(TypeBuilder<ScaleUpDown>& b) {
    b.field("length", &ScaleUpDown::length, 0.1f)
        .field("scalingSpeed", &ScaleUpDown::scalingSpeed, 0.1f)
        .field("targetScale", &ScaleUpDown::targetScale, 1.0f);
  }

 private:
  float scalingTime = 0;
};

}  // namespace zelk
