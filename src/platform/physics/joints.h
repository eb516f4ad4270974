#pragma once
// Joints hold the Rigidbody on their own object to `connectedBody` (another Rigidbody) or, when
// that is empty, to its place in the world.
//
// Breaking: after every step the joint's constraint force (N) and torque (N*m, about the anchor)
// are read back from the solver; when the force exceeds `breakForce` or the torque exceeds
// `breakTorque`, the constraint is removed, the named message "OnJointBreak" (float: the force
// or torque that broke it) goes to the components of the joint's object, and the joint component
// is destroyed at once, so every Ref to it reads as absent from then on.
//
// Rigid parts: a joint that allows no motion (a FixedJoint, a HingeJoint limited to at most a
// degree) holding a dynamic body below its dynamic connected body's object (a car's bumper, door
// or mirror), alone and at mass scale 1, costs no solver rows and no body while it holds: the
// part's colliders are solid members of the connected body's compound (their contacts still name
// the part's colliders and body) and its mass and inertia join that body's. Its force is taken
// each step from the part's own acceleration against gravity and the contacts on its shapes,
// averaged over the joint's give of 0.08 s, and breaks it at the same thresholds; then, or when
// the joint goes, the part is its own body again, moving as it moved, and the host keeps only
// what the joint could carry of the push that broke it.
//
// Mass scales: Bullet solves each constraint with the bodies' true masses and has no
// per-constraint mass scale. The scales are emulated on the bodies themselves: while a joint is
// alive, its connected body is simulated with mass and inertia times `connectedMassScale`, and
// its own body times `massScale` (with several joints on one body, the smallest scale wins). The
// effect on the joint is the intended one (a tenth-mass load barely drags the vehicle that tows
// it), but the scaled mass also counts in that body's other contacts. Gravity is unaffected
// (it accelerates every mass alike). The original masses return when the joint goes.
#include <limits>

#include "platform/core/component.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace zelk {

class PhysicsWorld;
class Rigidbody;
namespace detail { struct JointState; }

class Joint : public Component {
  ZELK_COMPONENT(Joint)
 public:
  ~Joint() override;

  Ref<Rigidbody> connectedBody;  // empty: the world
  Vec3 anchor;                   // local to the own object, metres
  Vec3 axis{1, 0, 0};            // local to the own object
  float breakForce = std::numeric_limits<float>::infinity();   // N
  float breakTorque = std::numeric_limits<float>::infinity();  // N*m
  float massScale = 1;
  float connectedMassScale = 1;
  bool enableCollision = false;  // the two bodies collide with each other

  // Force and torque the joint applied in the last step.
  float currentForce() const;
  float currentTorque() const;
  // Call after changing anchor, axis, limits or the connected body at run time.
  void refresh();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  // ----- For the physics world -----
  // Builds the constraint between `a` (own) and `b` (connected, or null for the world); frames
  // are given in each body's centre-of-mass space.
  virtual btTypedConstraint* createConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                              const btTransform& frameB) const = 0;
  // True when the joint allows its bodies no motion relative to each other.
  virtual bool holdsRigidly() const { return false; }
  static void bind(TypeBuilder<Joint>& b);

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  detail::JointState* state_ = nullptr;
};

class FixedJoint : public Joint {
  ZELK_COMPONENT(FixedJoint)
 public:
  btTypedConstraint* createConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                      const btTransform& frameB) const override;
  bool holdsRigidly() const override { return true; }
  static void bind(TypeBuilder<FixedJoint>& b);
};

// Rotation about `axis`, optionally limited to minAngle..maxAngle degrees.
class HingeJoint : public Joint {
  ZELK_COMPONENT(HingeJoint)
 public:
  bool useLimits = false;
  float minAngle = -45;
  float maxAngle = 45;
  btTypedConstraint* createConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                      const btTransform& frameB) const override;
  // A hinge limited to a degree of travel or less is a rattle, not a hinge.
  bool holdsRigidly() const override { return useLimits && maxAngle - minAngle <= 1.0f; }
  static void bind(TypeBuilder<HingeJoint>& b);
};

// Ball joint with a cone: `axis` is the twist axis; swings around it are limited to
// swingLimit1 / swingLimit2 degrees and the twist about it to twistLimit degrees.
class CharacterJoint : public Joint {
  ZELK_COMPONENT(CharacterJoint)
 public:
  float swingLimit1 = 40;
  float swingLimit2 = 40;
  float twistLimit = 20;
  btTypedConstraint* createConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                      const btTransform& frameB) const override;
  static void bind(TypeBuilder<CharacterJoint>& b);
};

}  // namespace zelk
