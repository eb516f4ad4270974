#pragma once
// The on-foot character: a capsule body that walks where two input values point, relative to the
// view of the main camera flattened onto the ground (vertical value along the camera's forward,
// horizontal along its right), turns to face its way, steps up small ledges and falls with
// gravity. Its object carries a Rigidbody (rotation frozen) and a CapsuleCollider.
//
// ThirdPersonUserControl holds the two input values: whatever writes `Horizontal` / `Vertical`
// (an on-screen joystick) and, with `readInputAxes`, the "Horizontal" / "Vertical" virtual axes
// (keys, gamepad) - the stronger wins. ThirdPersonCharacter does the moving.
#include "platform/core/component.h"

namespace zelk {

class Animator;
class CapsuleCollider;
class Rigidbody;

class ThirdPersonUserControl : public Component {
  ZELK_COMPONENT(ThirdPersonUserControl)
 public:
  float Horizontal = 0;  // -1..1, along the view's right
  float Vertical = 0;    // -1..1, along the view's forward
  bool readInputAxes = true;
  ObjectRef viewCamera;  // whose view the values are relative to; empty: the main camera

  // The wanted walk in world space, flat, length 0..1.
  Vec3 moveDirection() const;

  static void bind(TypeBuilder<ThirdPersonUserControl>& b);
};

class ThirdPersonCharacter : public Component {
  ZELK_COMPONENT(ThirdPersonCharacter)
 public:
  float moveSpeed = 3.5f;     // m/s at full input
  float turnSpeed = 720;      // degrees per second
  float stepHeight = 0.35f;   // metres: ledges up to this are stepped onto
  float groundCheckDistance = 0.15f;  // metres below the feet that still count as standing
  float airControl = 0.3f;    // share of the walk steering kept in the air
  float walkingSpeed = 0;     // m/s over the ground, read by animation (Animator bool "Walking")
  bool isGrounded = false;

  void fixedUpdate() override;
  static void bind(TypeBuilder<ThirdPersonCharacter>& b);

 private:
  bool stepUp(Rigidbody& rb, Vec3 feet, Vec3 dir, float radius);
  Vec3 alongObstacles(Rigidbody& rb, Vec3 feet, Vec3 want, float radius, float height, float dt);
};

}  // namespace zelk
