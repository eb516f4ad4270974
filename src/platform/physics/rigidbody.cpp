/*
 * Passes a body component's calls on to its Bullet body and keeps its fields in step with it.
 * Enabling registers the component with the physics world, which sets entry_ at once but builds
 * the Bullet body at a later flush. Force and sleep calls reach that body through built(), so
 * pending field writes go in first and cannot undo them afterwards. Moves only store a target in
 * entry_ for the world to use.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"

namespace zelk {
namespace {

// The built body with the component's field writes applied (null before the world builds it).
btRigidBody* built(PhysicsWorld* w, const Rigidbody& rb) { return w ? w->syncedBody(rb) : nullptr; }

}  // namespace

// A normal disable has already cleared entry_, so this acts only on a component destroyed while
// registered. The quiet flag marks its scene object as possibly gone.
Rigidbody::~Rigidbody() {
  if (world_ && entry_) world_->bodyDisabled(*this, true);
}

void Rigidbody::awake() { world_ = &PhysicsWorld::of(engine()); }

void Rigidbody::onEnable() {
  if (!world_) world_ = &PhysicsWorld::of(engine());
  world_->bodyEnabled(*this);
}

void Rigidbody::onDisable() {
  if (world_) world_->bodyDisabled(*this, false);
}

bool Rigidbody::isSleeping() const {
  // Reads the body without building it or applying fields, so a body not yet built counts as
  // awake.
  const btRigidBody* b = world_ ? world_->builtBody(*this) : nullptr;
  return b && !isKinematic && !b->isActive();
}

void Rigidbody::wakeUp() {
  if (btRigidBody* b = built(world_, *this); b && !fellOutOfWorld()) b->activate(true);
}

void Rigidbody::sleep() {
  btRigidBody* b = built(world_, *this);
  if (!b || isKinematic) return;
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  velocity = {};
  angularVelocity = {};
  // Zeroing the applied copies too keeps the next field pass from seeing a velocity write, which
  // would wake the body again.
  entry_->appliedVelocity = {};
  entry_->appliedAngularVelocity = {};
  b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  btRigidBody* b = built(world_, *this);
  if (!b || isKinematic || fellOutOfWorld()) return;
  // The mass Bullet holds, with joint scaling and riding parts, not the field: at 2 kg a
  // VelocityChange of 3 m/s becomes an impulse of 6 N*s.
  const float m = b->getInvMass() > 0 ? 1.0f / b->getInvMass() : 0.0f;
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(toBt(force)); break;
    case ForceMode::Acceleration: b->applyCentralForce(toBt(force * m)); break;
    case ForceMode::Impulse: b->applyCentralImpulse(toBt(force)); break;
    case ForceMode::VelocityChange: b->applyCentralImpulse(toBt(force * m)); break;
  }
  b->activate(true);
  // Impulses change Bullet's velocity at once. If only the applied copy were updated, the old
  // field value would look like a game write and cancel the impulse.
  velocity = entry_->appliedVelocity = fromBt(b->getLinearVelocity());
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  btRigidBody* b = built(world_, *this);
  if (!b || isKinematic || fellOutOfWorld()) return;
  const btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    // Per unit of inertia: scaled by the body's inertia tensor in world space.
    case ForceMode::Acceleration: b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::VelocityChange: b->applyTorqueImpulse(b->getInvInertiaTensorWorld().inverse() * t); break;
  }
  b->activate(true);
  angularVelocity = entry_->appliedAngularVelocity = fromBt(b->getAngularVelocity()) * kRadToDeg;
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  btRigidBody* b = built(world_, *this);
  if (!b || isKinematic || fellOutOfWorld()) return;
  // Bullet takes the lever arm from the centre of mass, not the object's origin: 10 N along y, 2 m
  // out along x, adds 20 N*m about z.
  const btVector3 rel = toBt(worldPoint) - b->getCenterOfMassPosition();
  const float m = b->getInvMass() > 0 ? 1.0f / b->getInvMass() : 0.0f;
  switch (mode) {
    case ForceMode::Force: b->applyForce(toBt(force), rel); break;
    case ForceMode::Acceleration: b->applyForce(toBt(force * m), rel); break;
    case ForceMode::Impulse: b->applyImpulse(toBt(force), rel); break;
    case ForceMode::VelocityChange: b->applyImpulse(toBt(force * m), rel); break;
  }
  b->activate(true);
  velocity = entry_->appliedVelocity = fromBt(b->getLinearVelocity());
  angularVelocity = entry_->appliedAngularVelocity = fromBt(b->getAngularVelocity()) * kRadToDeg;
}

void Rigidbody::MovePosition(Vec3 p) {
  if (!entry_) {
    object().setPosition(p);
    return;
  }
  // Starting from a target already pending lets MovePosition and MoveRotation combine in one step;
  // otherwise the second call would undo the first.
  const btTransform base = entry_->pendingMove ? entry_->moveTarget : toBt(object().position(), object().rotation());
  entry_->moveTarget = btTransform(base.getRotation(), toBt(p));
  entry_->pendingMove = true;
}

void Rigidbody::MoveRotation(Quat q) {
  if (!entry_) {
    object().setRotation(q);
    return;
  }
  const btTransform base = entry_->pendingMove ? entry_->moveTarget : toBt(object().position(), object().rotation());
  entry_->moveTarget = btTransform(toBt(q.normalized()), base.getOrigin());
  entry_->pendingMove = true;
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
  const btRigidBody* b = world_ ? world_->builtBody(*this) : nullptr;
  if (!b) return velocity;
  // Linear velocity plus spin: 2 rad/s about y adds 6 m/s along -z at a point 3 m out along x.
  return fromBt(b->getVelocityInLocalPoint(toBt(worldPoint) - b->getCenterOfMassPosition()));
}

// Enabling makes a fresh entry, so the flag starts clear after a disable.
bool Rigidbody::fellOutOfWorld() const { return entry_ && entry_->fellOut; }

btRigidBody* Rigidbody::bulletBody() { return built(world_, *this); }

void Rigidbody::bind(TypeBuilder<Rigidbody>& b) {
  b.field("mass", &Rigidbody::mass, 1.0f)
      .field("velocity", &Rigidbody::velocity)
      .field("angularVelocity", &Rigidbody::angularVelocity)
      .field("useGravity", &Rigidbody::useGravity, true)
      .field("isKinematic", &Rigidbody::isKinematic, false)
      .field("drag", &Rigidbody::drag, 0.0f)
      .field("angularDrag", &Rigidbody::angularDrag, 0.05f)
      .field("freezeRotation", &Rigidbody::freezeRotation, false)
      .field("centerOfMass", &Rigidbody::centerOfMass)
      .method("wakeUp", &Rigidbody::wakeUp)
      .method("sleep", &Rigidbody::sleep)
      .check([](const Rigidbody& r, const std::vector<const TypeInfo*>&, std::vector<FieldProblem>& problems) {
        // Written as a negated test so that NaN fails too.
        if (!(r.mass > 0) || !std::isfinite(r.mass))
          problems.push_back({"mass", "must be above 0, got " + std::to_string(r.mass)});
        if (r.drag < 0) problems.push_back({"drag", "must be 0 or above, got " + std::to_string(r.drag)});
        if (r.angularDrag < 0)
          problems.push_back({"angularDrag", "must be 0 or above, got " + std::to_string(r.angularDrag)});
      });
}

}  // namespace zelk
