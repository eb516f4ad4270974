#pragma once
// Small independent helpers that scenes place where needed: a six-key keyboard mover, a timed
// self-destruction, and a slowly turning sky.
#include "platform/core/component.h"

namespace zelk {

// Moves its object along its own axes while D/A (x), Q/E (y), W/S (z) are held.
class WASD : public Component {
  ZELK_COMPONENT(WASD)
 public:
  float speed = 5;  // units per second
  void update() override;
  static void bind(TypeBuilder<WASD>& b) { b.field("speed", &WASD::speed, 5.0f); }
};

// Destroys its object `destroyTime` seconds of game time after its first frame.
class destroyAfter : public Component {
  ZELK_COMPONENT(destroyAfter)
 public:
  float destroyTime = 5;  // seconds
  float timer = 0;        // seconds elapsed
  void update() override;
  static void bind(TypeBuilder<destroyAfter>& b) {
    b.field("destroyTime", &destroyAfter::destroyTime, 5.0f).field("timer", &destroyAfter::timer, 0.0f);
  }
};

// Turns the sky about the vertical axis through the sky material's "_Rotation" angle.
class SkyboxRotation : public Component {
  ZELK_COMPONENT(SkyboxRotation)
 public:
  float RotationSpeed = 1;     // degrees per second
  float StartingRotation = 0;  // current sky angle, degrees; grows without bound
  void start() override;
  void update() override;
  static void bind(TypeBuilder<SkyboxRotation>& b) {
    b.field("RotationSpeed", &SkyboxRotation::RotationSpeed, 1.0f)
        .field("StartingRotation", &SkyboxRotation::StartingRotation, 0.0f);
  }
};

}  // namespace zelk
