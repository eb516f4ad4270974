/*
 * Registers joints with the physics world and builds the Bullet constraint for each joint type.
 * Enabling, disabling and refreshing are passed to the world, while createConstraint turns two
 * ready-made frames into a new constraint. The frames carry the joint axis as X, so each type
 * either uses them as they come or turns them to suit Bullet. Angles are kept in degrees in the
 * fields and become radians only when the constraint is built.
 */
#include "platform/physics/joints.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace zelk {
namespace {

// Frames arrive with the joint axis as their X axis; Bullet's hinge turns about Z.
btTransform xToZ(const btTransform& f) { return f * btTransform(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI)); }

// A joint without a connected body is attached to Bullet's shared fixed body, which has no mass
// and never moves, so the constraint constructors always get two bodies.
btRigidBody& other(btRigidBody* b) { return b ? *b : btTypedConstraint::getFixedBody(); }

}  // namespace

// ----- Joint -----

Joint::~Joint() {
  // Covers destruction while the joint is still registered, so the world keeps no pointer to it.
  if (world_ && state_) world_->jointDisabled(*this);
}

// With no state the joint is not in the world and reads as zero force.
float Joint::currentForce() const { return state_ ? state_->force : 0.0f; }
float Joint::currentTorque() const { return state_ ? state_->torque : 0.0f; }

void Joint::refresh() {
  // Without a world there is no constraint to rebuild.
  if (world_) world_->jointChanged(*this);
}

void Joint::awake() { world_ = &PhysicsWorld::of(engine()); }

void Joint::onEnable() {
  if (!world_) world_ = &PhysicsWorld::of(engine());
  world_->jointEnabled(*this);
}

void Joint::onDisable() {
  if (world_) world_->jointDisabled(*this);
}

void Joint::bind(TypeBuilder<Joint>& b) {
  // Infinity as the default threshold means no finite force or torque breaks the joint.
  const float inf = std::numeric_limits<float>::infinity();
  b.field("connectedBody", &Joint::connectedBody)
      .field("anchor", &Joint::anchor)
      .field("axis", &Joint::axis, Vec3{1, 0, 0})
      .field("breakForce", &Joint::breakForce, inf)
      .field("breakTorque", &Joint::breakTorque, inf)
      .field("massScale", &Joint::massScale, 1.0f)
      .field("connectedMassScale", &Joint::connectedMassScale, 1.0f)
      .field("enableCollision", &Joint::enableCollision, false)
      .method("refresh", &Joint::refresh)
      .check([](const Joint& j, const std::vector<const TypeInfo*>& siblings, std::vector<FieldProblem>& problems) {
        bool hasBody = false;
        // isA also accepts types derived from Rigidbody.
        for (const TypeInfo* t : siblings) hasBody |= t->isA(Rigidbody::staticType());
        if (!hasBody) problems.push_back({"", "needs a Rigidbody on the same object (the body it holds)"});
        // A zero axis has no direction to build the frames from; its length is otherwise free.
        if (j.axis.lengthSquared() == 0) problems.push_back({"axis", "must not be [0, 0, 0]"});
        // Zero and NaN fail this test while infinity passes, since it stands for an unbreakable
        // joint.
        if (!(j.breakForce > 0)) problems.push_back({"breakForce", "must be above 0, got " + std::to_string(j.breakForce)});
        if (!(j.breakTorque > 0))
          problems.push_back({"breakTorque", "must be above 0, got " + std::to_string(j.breakTorque)});
        // Unlike the break thresholds, a mass scale must be finite because masses are multiplied
        // by it.
        if (!(j.massScale > 0) || !std::isfinite(j.massScale))
          problems.push_back({"massScale", "must be above 0, got " + std::to_string(j.massScale)});
        if (!(j.connectedMassScale > 0) || !std::isfinite(j.connectedMassScale))
          problems.push_back({"connectedMassScale", "must be above 0, got " + std::to_string(j.connectedMassScale)});
      });
}

// ----- Fixed -----

btTypedConstraint* FixedJoint::createConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                const btTransform& frameB) const {
  // All relative motion is locked, so the frames need no turn to a particular axis.
  return new btFixedConstraint(a, other(b), frameA, frameB);
}

void FixedJoint::bind(TypeBuilder<FixedJoint>& b) { b.base<Joint>(); }

// ----- Hinge -----

btTypedConstraint* HingeJoint::createConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                const btTransform& frameB) const {
  // Both frames get the same quarter turn about Y, which puts their new Z on the old X, the joint
  // axis. Turning just one would leave the bodies 90 degrees apart at rest.
  auto* h = new btHingeConstraint(a, other(b), xToZ(frameA), xToZ(frameB));
  // Without this call Bullet's hinge turns freely. The defaults of -45 and 45 degrees become about
  // -0.785 and 0.785 radians.
  if (useLimits) h->setLimit(minAngle * SIMD_RADS_PER_DEG, maxAngle * SIMD_RADS_PER_DEG);
  return h;
}

void HingeJoint::bind(TypeBuilder<HingeJoint>& b) {
  b.base<Joint>()
      .field("useLimits", &HingeJoint::useLimits, false)
      .field("minAngle", &HingeJoint::minAngle, -45.0f)
      .field("maxAngle", &HingeJoint::maxAngle, 45.0f)
      .check([](const HingeJoint& j, const std::vector<const TypeInfo*>& siblings, std::vector<FieldProblem>& problems) {
        // The Joint rules are called explicitly so a hinge reports their problems along with its
        // own.
        typeOf<Joint>().check(j, siblings, problems);
        // Equal limits are allowed: 0 and 0 lock the hinge, and holdsRigidly then returns true.
        // The order is ignored while useLimits is off.
        if (j.useLimits && j.minAngle > j.maxAngle)
          problems.push_back({"minAngle", "must not be above maxAngle (" + std::to_string(j.maxAngle) + ")"});
      });
}

// ----- Character (cone twist) -----

btTypedConstraint* CharacterJoint::createConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                    const btTransform& frameB) const {
  auto* c = new btConeTwistConstraint(a, other(b), frameA, frameB);
  // Bullet's cone twist already twists about X, so the frames are used unturned. Each value is a
  // span to either side of rest: 40 degrees becomes about 0.698 radians and 20 about 0.349.
  c->setLimit(swingLimit1 * SIMD_RADS_PER_DEG, swingLimit2 * SIMD_RADS_PER_DEG, twistLimit * SIMD_RADS_PER_DEG);
  return c;
}

void CharacterJoint::bind(TypeBuilder<CharacterJoint>& b) {
  b.base<Joint>()
      .field("swingLimit1", &CharacterJoint::swingLimit1, 40.0f)
      .field("swingLimit2", &CharacterJoint::swingLimit2, 40.0f)
      .field("twistLimit", &CharacterJoint::twistLimit, 20.0f);
}

}  // namespace zelk
