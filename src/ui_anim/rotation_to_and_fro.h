#pragma once
// Swings its object forever between its initial local rotation and `Rotation` (Euler degrees),
// `AnimationTime` seconds each way with a cubic in-out curve: one ping-pong rotate tween started
// on the first frame.
#include "platform/core/component.h"
#include "platform/tween/tween_args.h"

namespace zelk {

class RotationToandFro : public Component {
  ZELK_COMPONENT(RotationToandFro)
 public:
  Vec3 Rotation;              // degrees
  float AnimationTime = 0;    // seconds per swing

  void start() override;

  static void bind(TypeBuilder<RotationToandFro>& b) {
    b.field("Rotation", &RotationToandFro::Rotation, Vec3{})
        .field("AnimationTime", &RotationToandFro::AnimationTime, 0.0f);
  }

 private:
  TweenArgs tweenArgs;
};

}  // namespace zelk
