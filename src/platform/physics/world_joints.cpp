// Joints of the physics world: building their constraints, mass-scale emulation and breaking.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace zelk {

using detail::BodyEntry;
using detail::ColliderState;
using detail::JointState;
using detail::PhysicsOwner;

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
  if (j.welded) unweld(j);
  if (j.constraint) {
    world_->removeConstraint(j.constraint.get());
    j.constraint.reset();
  }
  j.a = j.b = nullptr;
  j.force = j.torque = 0;
}

void PhysicsWorld::buildJoint(JointState& j) {
  j.dirty = false;
  Joint& jt = *j.joint;
  Rigidbody* own = jt.object().getComponent<Rigidbody>();
  if (j.welded && own && own->entry_ == j.a && jt.connectedBody.get() && jt.connectedBody.get()->entry_ == j.b &&
      jt.connectedBody.handle() == j.builtConnected && canWeld(j, j.a, j.b))
    return;  // still holds its part
  dropJointConstraint(j);
  BodyEntry* a = own ? own->entry_ : nullptr;
  // A part just let go of (a rebuilt joint) is its own body again before its joint is made.
  if (a && !a->inWorld && a->shapeDirty && !a->weldedTo) rebuildBody(*a);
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
  if (canWeld(j, a, b)) {
    weld(j, *a, *b);
    return;
  }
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

void PhysicsWorld::checkJointBreaks(float dt) {
  std::vector<Handle> broken;
  std::vector<std::string> why;
  for (auto& up : joints_) {
    JointState& j = *up;
    if (!j.constraint && !j.welded) continue;
    // Structure moved on since the constraint was built: rebuild it before the next step.
    if (j.joint->connectedBody.handle() != j.builtConnected) {
      j.dirty = true;
      structureDirty_ = true;
      continue;
    }
    const Joint& jt = *j.joint;
    if (j.constraint) {  // a welded joint's force and torque come from measureWeldedLoads
      const btJointFeedback& f = j.feedback;
      const btVector3 force = f.m_appliedForceBodyA;
      // Bullet reports the torque about body A's centre of mass; about the anchor it loses the
      // moment of the joint force (r x F, r from the centre of mass to the anchor).
      const btVector3 anchor = j.a->body->getWorldTransform() * j.anchorInA;
      const btVector3 r = anchor - j.a->body->getCenterOfMassPosition();
      const btVector3 torque = f.m_appliedTorqueBodyA - r.cross(force);
      j.force = force.length();
      j.torque = torque.length();
    }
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
    if (!jt || !jt->state_ || !(jt->state_->constraint || jt->state_->welded)) continue;
    const float amount = jt->state_->force > jt->breakForce ? jt->state_->force : jt->state_->torque;
    refundBrokenWeld(*jt->state_, dt);
    dropJointConstraint(*jt->state_);
    logInfo("Joint broke: ", describe(*jt), ", ", why[i]);
    SceneObject& o = jt->object();
    o.sendMessage("OnJointBreak", Variant(amount));
    // From here on every reference to the joint reads as absent.
    if (Component* still = engine_.resolveComponent(broken[i])) engine_.destroyImmediate(still);
  }
}

// ----- Rigid parts (see joints.h) -----

bool PhysicsWorld::canWeld(const JointState& j, const BodyEntry* a, const BodyEntry* b) const {
  const Joint& jt = *j.joint;
  if (!a || !b || a == b || !a->body || !b->body || !jt.holdsRigidly() || jt.enableCollision) return false;
  if (jt.massScale != 1 || jt.connectedMassScale != 1) return false;
  const Rigidbody& part = *a->rb;
  const Rigidbody& host = *b->rb;
  if (part.isKinematic || host.isKinematic || a->fellOut || b->fellOut || b->weldedTo || !a->weldedParts.empty())
    return false;
  if (&part.object() == &host.object() || !part.object().isChildOf(&host.object())) return false;
  // Only a part held by this one joint alone, carrying nothing of its own.
  for (const auto& other : joints_) {
    if (other.get() == &j) continue;
    const Joint& ot = *other->joint;
    if (&ot.object() == &part.object() || ot.connectedBody.get() == &part) return false;
  }
  return true;
}

void PhysicsWorld::weld(JointState& j, BodyEntry& part, BodyEntry& host) {
  j.welded = true;
  j.a = &part;
  j.b = &host;
  j.force = j.torque = 0;
  j.builtConnected = j.joint->connectedBody.handle();
  part.weldPose = host.body->getWorldTransform().inverse() * part.body->getWorldTransform();
  part.weldLoad = part.weldLoadTorque = btVector3(0, 0, 0);
  removeBodyFromWorld(part);
  unwelded_.erase(std::remove(unwelded_.begin(), unwelded_.end(), &part), unwelded_.end());
  part.weldedTo = &host;
  host.weldedParts.push_back(&part);
  // Its colliders join the host's compound in the next pass; their contacts carry on.
  for (auto& s : colliders_)
    if (s->body == &part || s->part == &part) releaseShape(*s);
  part.children.clear();
  structureDirty_ = true;
  host.body->activate(true);
}

void PhysicsWorld::unweld(JointState& j) {
  j.welded = false;
  BodyEntry* part = j.a;
  BodyEntry* host = j.b;
  if (!part || !host || part->weldedTo != host) return;
  part->weldedTo = nullptr;
  host->weldedParts.erase(std::remove(host->weldedParts.begin(), host->weldedParts.end(), part), host->weldedParts.end());
  unwelded_.push_back(part);
  part->shapeDirty = true;
  structureDirty_ = true;
  if (!part->body || !host->body || destroying_ > 0) return;
  // It goes on as it moved, with the host's motion at its place.
  const btRigidBody& h = *host->body;
  const btTransform t = h.getWorldTransform() * part->weldPose;
  const btVector3 v = h.getVelocityInLocalPoint(t.getOrigin() - h.getCenterOfMassPosition());
  const btVector3 w = h.getAngularVelocity();
  part->body->setWorldTransform(t);
  part->body->setInterpolationWorldTransform(t);
  part->body->setLinearVelocity(v);
  part->body->setAngularVelocity(w);
  Rigidbody& rb = *part->rb;
  rb.velocity = part->appliedVelocity = fromBt(v);
  rb.angularVelocity = part->appliedAngularVelocity = fromBt(w) * kRadToDeg;
  part->syncedVersion = rb.object().transformVersion();
}

// The shapes of parts let go of leave their host's compound; each becomes its own body's again.
void PhysicsWorld::releaseUnweldedShapes() {
  if (unwelded_.empty()) return;
  for (auto& s : colliders_)
    if (s->part && !s->part->weldedTo &&
        std::find(unwelded_.begin(), unwelded_.end(), s->part) != unwelded_.end())
      releaseShape(*s);
  unwelded_.clear();
  structureDirty_ = true;
}

// The host's own inertia (what its own colliders give it, as Bullet would) plus each part's about
// the host's centre of mass. Bullet takes principal moments only: the products of inertia the
// parts add are left out (a car's parts sit nearly symmetric, so they are small).
btVector3 PhysicsWorld::weldedInertia(const BodyEntry& host, float hostMass) const {
  btVector3 inertia = btVector3(1, 1, 1) * (0.1f * hostMass);
  const btCompoundShape* compound = host.compound.get();
  int own = 0, lastOwn = -1;
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (size_t i = 0; compound && i < host.children.size(); ++i) {
    const ColliderState* s = host.children[i];
    if (!s || s->part) continue;
    btVector3 clo, chi;
    compound->getChildShape(int(i))->getAabb(compound->getChildTransform(int(i)), clo, chi);
    lo.setMin(clo);
    hi.setMax(chi);
    ++own;
    lastOwn = int(i);
  }
  if (own == 1 && compound->getChildTransform(lastOwn).getOrigin().length2() < 1e-10f &&
      compound->getChildShape(lastOwn)->isConvex()) {
    compound->getChildShape(lastOwn)->calculateLocalInertia(hostMass, inertia);
  } else if (own > 0) {
    const btVector3 l = hi - lo;  // the box rule of btCompoundShape
    inertia = btVector3(l.y() * l.y() + l.z() * l.z(), l.x() * l.x() + l.z() * l.z(), l.x() * l.x() + l.y() * l.y()) *
              (hostMass / 12.0f);
  }
  for (const BodyEntry* part : host.weldedParts) {
    const float m = std::max(part->rb->mass, 1e-4f);
    const btVector3 local = part->body->getLocalInertia();
    const btMatrix3x3& r = part->weldPose.getBasis();
    for (int k = 0; k < 3; ++k)
      inertia[k] += r[k][0] * r[k][0] * local[0] + r[k][1] * r[k][1] * local[1] + r[k][2] * r[k][2] * local[2];
    const btVector3 d = part->weldPose.getOrigin();
    inertia += btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(), d.x() * d.x() + d.y() * d.y()) * m;
  }
  return inertia;
}

namespace {
btVector3 weldedPartCentre(const BodyEntry& part) {
  return part.weldedTo->body->getWorldTransform() * part.weldPose.getOrigin();
}
btVector3 weldedPartVelocity(const BodyEntry& part) {
  const btRigidBody& h = *part.weldedTo->body;
  return h.getVelocityInLocalPoint(weldedPartCentre(part) - h.getCenterOfMassPosition());
}
btVector3 gravityOf(const Rigidbody& rb, const btVector3& g) { return rb.useGravity ? g : btVector3(0, 0, 0); }
}  // namespace

// Before the step: each part's velocity, to tell its acceleration in the step. (The parts'
// weight is the host's: its mass holds theirs, and all of it falls together.)
void PhysicsWorld::noteWeldedVelocities() {
  for (auto& j : joints_)
    if (j->welded) j->a->weldVelocityBefore = weldedPartVelocity(*j->a);
}

bool PhysicsWorld::hostTouched(const btCollisionObject* host, const btCollisionObject* other) const {
  return std::find(hostTouches_.begin(), hostTouches_.end(), std::make_pair(host, other)) != hostTouches_.end();
}

// The contacts on each rigid part's shapes in the step. Held by its joint as a body of its own, a
// part that meets something alone carries that whole contact to its host through the joint; one
// that touches it beside the host's own shapes is borne by them and takes only what stops its own
// mass (ContactTracker's share).
void PhysicsWorld::collectWeldedContacts() {
  hostTouches_.clear();
  btDispatcher& d = *world_->getDispatcher();
  const int n = d.getNumManifolds();
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
      for (int side = 0; side < 2; ++side) {
        const btCollisionObject* o = side == 0 ? m->getBody0() : m->getBody1();
        const btCollisionObject* other = side == 0 ? m->getBody1() : m->getBody0();
        auto* owner = static_cast<PhysicsOwner*>(o->getUserPointer());
        if (!owner || owner->kind != PhysicsOwner::Kind::Body) continue;
        const auto* host = static_cast<const BodyEntry*>(owner);
        if (host->weldedParts.empty()) continue;
        for (int k = 0, points = m->getNumContacts(); k < points; ++k) {
          const btManifoldPoint& pt = m->getContactPoint(k);
          if (pt.getAppliedImpulse() <= 0) continue;
          const int index = side == 0 ? pt.m_index0 : pt.m_index1;
          if (index < 0 || size_t(index) >= host->children.size()) continue;
          const ColliderState* s = host->children[size_t(index)];
          if (!s) continue;
          if (pass == 0) {  // the host's own shapes first
            if (!s->part && !hostTouched(o, other)) hostTouches_.emplace_back(o, other);
            continue;
          }
          if (!s->part || s->part->weldedTo != host) continue;
          // The solver pushes body 0 along the normal and the friction directions, body 1 back.
          btVector3 impulse = pt.m_normalWorldOnB * pt.getAppliedImpulse() +
                              pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                              pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2;
          if (side == 1) impulse = -impulse;
          const btVector3 at = side == 0 ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB();
          if (hostTouched(o, other)) impulse *= ContactTracker::partShare(*s, o, other, at, pt.m_normalWorldOnB);
          BodyEntry& part = *s->part;
          part.weldContactImpulse += impulse;
          part.weldContactMoment += at.cross(impulse);
        }
      }
    }
}

// What the joint carries: the force that gives its part the acceleration it had in the step
// against gravity and the contacts on the part's own shapes, and the moment of those about the
// anchor (the part's own turning inertia is left out: a few kg). A joint is not rigid: it takes
// a jolt over its give of kJointGiveSeconds, as the parts' solved joints did (a hard landing's
// one-step stop reached them over about four steps), so the load is averaged over that time.
void PhysicsWorld::measureWeldedLoads(float dt) {
  constexpr float kJointGiveSeconds = 0.08f;
  bool any = false;
  for (auto& j : joints_)
    if (j->welded) {
      BodyEntry& part = *j->a;
      part.weldContactImpulse = part.weldContactMoment = btVector3(0, 0, 0);
      any = true;
    }
  if (!any) {
    hostTouches_.clear();
    return;
  }
  collectWeldedContacts();
  const btVector3 g = toBt(gravity_);
  const float blend = std::min(1.0f, dt / kJointGiveSeconds);
  for (auto& up : joints_) {
    JointState& j = *up;
    if (!j.welded) continue;
    BodyEntry& part = *j.a;
    const float mass = std::max(part.rb->mass, 1e-4f);
    const btVector3 acceleration = (weldedPartVelocity(part) - part.weldVelocityBefore) / dt;
    const btVector3 inertial = (acceleration - gravityOf(*part.rb, g)) * mass;
    const btVector3 force = inertial - part.weldContactImpulse / dt;
    const btVector3 anchor = toBt(j.joint->object().transformPoint(j.joint->anchor));
    const btVector3 contactMoment = (part.weldContactMoment - anchor.cross(part.weldContactImpulse)) / dt;
    const btVector3 torque = (weldedPartCentre(part) - anchor).cross(inertial) - contactMoment;
    part.weldLoad += (force - part.weldLoad) * blend;
    part.weldLoadTorque += (torque - part.weldLoadTorque) * blend;
    j.force = part.weldLoad.length();
    j.torque = part.weldLoadTorque.length();
  }
}

// A joint gives way at its break force: of what the part's contacts pushed on the host in the
// step that broke it, the host keeps only what the joint could carry. So a car that loses its
// bumper to a wall or a plank goes on as it did when the bumper was jointed, not stopped by it.
// The excess is taken back through the centre of mass: the step's spin stays as the world left
// it, so a part giving way never turns the car.
void PhysicsWorld::refundBrokenWeld(JointState& j, float dt) {
  if (!j.welded || !j.a || !j.a->weldedTo) return;
  BodyEntry& part = *j.a;
  BodyEntry& host = *part.weldedTo;
  const float pushed = part.weldContactImpulse.length();
  const float carried = j.joint->breakForce * dt;  // N*s
  if (!(pushed > carried)) return;
  btRigidBody& body = *host.body;
  body.applyCentralImpulse(-part.weldContactImpulse * (1 - carried / pushed));
  Rigidbody& rb = *host.rb;
  rb.velocity = host.appliedVelocity = fromBt(body.getLinearVelocity());
  rb.angularVelocity = host.appliedAngularVelocity = fromBt(body.getAngularVelocity()) * kRadToDeg;
}

}  // namespace zelk
