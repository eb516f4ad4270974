// Joints of the physics world: building their constraints, mass-scale emulation and breaking.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace zelk {

using detail::BodyEntry;
using detail::JointState;

namespace {

// A rotation whose X axis is `axis` (unit).
btQuaternion frameWithX(const btVector3& axis) {
  const btVector3 x(1, 0, 0);
  const btScalar d = x.dot(axis);
  if (d > 1 - 1e-6f) return btQuaternion::getIdentity();
  if (d < -1 + 1e-6f) return btQuaternion(btVector3(0, 1, 0), SIMD_PI);
  return btQuaternion(x.cross(axis).normalized(), std::acos(std::clamp<btScalar>(d, -1, 1)));
}

// Mass scales below this would make the solver divide by almost nothing.
constexpr float kMinMassScale = 1e-3f;

}  // namespace

void PhysicsWorld::jointEnabled(Joint& j) {
  if (j.state_) return;
  auto s = std::make_unique<JointState>();
  s->joint = &j;
  s->id = nextId_++;
  j.state_ = s.get();
  j.world_ = this;
  joints_.push_back(std::move(s));
  structureDirty_ = true;
}

void PhysicsWorld::jointDisabled(Joint& j) {
  JointState* s = j.state_;
  if (!s) return;
  dropJointConstraint(*s);
  j.state_ = nullptr;
  joints_.erase(std::find_if(joints_.begin(), joints_.end(), [&](auto& p) { return p.get() == s; }));
}

void PhysicsWorld::jointChanged(Joint& j) {
  if (!j.state_) return;
  dropJointConstraint(*j.state_);
  j.state_->dirty = true;
  structureDirty_ = true;
}

void PhysicsWorld::dropJointConstraint(JointState& j) {
  if (j.constraint) {
    world_->removeConstraint(j.constraint.get());
    j.constraint.reset();
  }
  j.a = j.b = nullptr;
  j.force = j.torque = 0;
}

void PhysicsWorld::buildJoint(JointState& j) {
  j.dirty = false;
  dropJointConstraint(j);
  Joint& jt = *j.joint;
  Rigidbody* own = jt.object().getComponent<Rigidbody>();
  BodyEntry* a = own ? own->entry_ : nullptr;
  if (!a || !a->inWorld) {
    if (!j.reportedMissing)
      logError(describe(jt), ": needs an enabled Rigidbody on the same object; the joint holds nothing");
    j.reportedMissing = true;
    return;
  }
  j.builtConnected = jt.connectedBody.handle();
  BodyEntry* b = nullptr;
  if (jt.connectedBody.handle()) {
    Rigidbody* other = jt.connectedBody.get();
    b = other ? other->entry_ : nullptr;
    // Set but gone or disabled: the joint holds nothing until that body returns.
    if (!b || !b->inWorld) return;
    if (b == a) {
      if (!j.reportedMissing) logError(describe(jt), ": connectedBody is its own body; the joint holds nothing");
      j.reportedMissing = true;
      return;
    }
  }
  j.reportedMissing = false;
  SceneObject& o = jt.object();
  const Vec3 axisWorld = o.transformDirection(jt.axis.lengthSquared() > 0 ? jt.axis.normalized() : Vec3{1, 0, 0});
  // The joint frame in world space: origin at the anchor, X along the axis.
  const btTransform frame(frameWithX(toBt(axisWorld).normalized()), toBt(o.transformPoint(jt.anchor)));
  const btTransform frameA = a->body->getWorldTransform().inverse() * frame;
  const btTransform frameB = b ? b->body->getWorldTransform().inverse() * frame : frame;
  btTypedConstraint* c = jt.createConstraint(*a->body, b ? b->body.get() : nullptr, frameA, frameB);
  if (!c) return;
  j.constraint.reset(c);
  j.a = a;
  j.b = b;
  j.anchorInA = frameA.getOrigin();
  j.feedback = btJointFeedback();
  c->setJointFeedback(&j.feedback);
  c->enableFeedback(true);
  world_->addConstraint(c, !jt.enableCollision);
  a->body->activate(true);
  if (b) b->body->activate(true);
}

// Bullet has no per-constraint mass scale. The scales are emulated on the bodies: while a joint
// holds, its connected body is simulated with mass and inertia times connectedMassScale and its
// own body times massScale; with several joints on one body the smallest scale wins. Gravity
// accelerates every mass alike, so falling is unchanged; the scaled mass also counts in that
// body's other contacts, which is the price of the emulation.
void PhysicsWorld::updateJointMassScales() {
  const float none = std::numeric_limits<float>::infinity();
  for (auto& b : bodies_) b->wantedScale = none;
  for (auto& j : joints_) {
    if (!j->constraint) continue;
    const Joint& jt = *j->joint;
    if (j->a) j->a->wantedScale = std::min(j->a->wantedScale, std::max(jt.massScale, kMinMassScale));
    if (j->b) j->b->wantedScale = std::min(j->b->wantedScale, std::max(jt.connectedMassScale, kMinMassScale));
  }
  for (auto& b : bodies_) b->massScale = b->wantedScale == none ? 1.0f : b->wantedScale;
}

void PhysicsWorld::checkJointBreaks() {
  std::vector<Handle> broken;
  std::vector<std::string> why;
  for (auto& up : joints_) {
    JointState& j = *up;
    if (!j.constraint) continue;
    // Structure moved on since the constraint was built: rebuild it before the next step.
    if (j.joint->connectedBody.handle() != j.builtConnected) {
      j.dirty = true;
      structureDirty_ = true;
      continue;
    }
    const btJointFeedback& f = j.feedback;
    const btVector3 force = f.m_appliedForceBodyA;
    // Bullet reports the torque about body A's centre of mass; about the anchor it loses the
    // moment of the joint force (r x F, r from the centre of mass to the anchor).
    const btVector3 anchor = j.a->body->getWorldTransform() * j.anchorInA;
    const btVector3 r = anchor - j.a->body->getCenterOfMassPosition();
    const btVector3 torque = f.m_appliedTorqueBodyA - r.cross(force);
    j.force = force.length();
    j.torque = torque.length();
    const Joint& jt = *j.joint;
    if (j.force > jt.breakForce) {
      broken.push_back(jt.handle());
      why.push_back("force " + std::to_string(j.force) + " N above its break force " + std::to_string(jt.breakForce) + " N");
    } else if (j.torque > jt.breakTorque) {
      broken.push_back(jt.handle());
      why.push_back("torque " + std::to_string(j.torque) + " N*m above its break torque " +
                    std::to_string(jt.breakTorque) + " N*m");
    }
  }
  for (size_t i = 0; i < broken.size(); ++i) {
    auto* jt = static_cast<Joint*>(engine_.resolveComponent(broken[i]));
    if (!jt || !jt->state_ || !jt->state_->constraint) continue;
    const float amount = jt->state_->force > jt->breakForce ? jt->state_->force : jt->state_->torque;
    dropJointConstraint(*jt->state_);
    logInfo("Joint broke: ", describe(*jt), ", ", why[i]);
    SceneObject& o = jt->object();
    o.sendMessage("OnJointBreak", Variant(amount));
    // From here on every reference to the joint reads as absent.
    if (Component* still = engine_.resolveComponent(broken[i])) engine_.destroyImmediate(still);
  }
}

}  // namespace zelk
