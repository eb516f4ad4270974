// Building and taking apart the Bullet objects of bodies and colliders.
#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace zelk {

using detail::BodyEntry;
using detail::ColliderState;
using detail::PhysicsOwner;
using detail::StandaloneEntry;
using detail::StandalonePoll;

namespace {
// Bullet's damping is the fraction of velocity lost per second; drag is a rate per second.
float dampingOf(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }
}  // namespace

BodyEntry* PhysicsWorld::bodyFor(const Rigidbody& rb) const { return rb.entry_; }

btRigidBody* PhysicsWorld::builtBody(const Rigidbody& rb) const {
  return rb.entry_ && rb.entry_->inWorld ? rb.entry_->body.get() : nullptr;
}

btRigidBody* PhysicsWorld::bulletBody(const Rigidbody& rb) {
  flushStructure();
  return builtBody(rb);
}

BodyEntry* PhysicsWorld::ownerBodyOf(const Collider& c) const {
  for (const SceneObject* o = &c.object(); o; o = o->parent())
    for (Component* comp : o->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp); rb && rb->entry_) return rb->entry_;
  return nullptr;
}

Rigidbody* PhysicsWorld::bodyAbove(const Collider& c) const {
  BodyEntry* b = ownerBodyOf(c);
  return b ? b->rb : nullptr;
}

// ----- Colliders -----

void PhysicsWorld::colliderEnabled(Collider& c) {
  if (c.state_) return;
  auto s = std::make_unique<ColliderState>();
  s->collider = &c;
  s->handle = c.handle();
  s->id = nextId_++;
  c.state_ = s.get();
  c.world_ = this;
  colliders_.push_back(std::move(s));
  structureDirty_ = true;
}

void PhysicsWorld::colliderDisabled(Collider& c, bool quiet) {
  ColliderState* s = c.state_;
  if (!s) return;
  ++removing_;
  detachCollider(*s, quiet);
  --removing_;
  c.state_ = nullptr;
  colliders_.erase(std::find_if(colliders_.begin(), colliders_.end(), [&](auto& p) { return p.get() == s; }));
}

void PhysicsWorld::colliderShapeChanged(Collider& c) {
  if (!c.state_) return;
  ++removing_;
  detachCollider(*c.state_, false);
  --removing_;
  c.state_->dirty = true;
  structureDirty_ = true;
}

void PhysicsWorld::detachColliders(const std::function<bool(const ColliderState&)>& which, bool quiet) {
  // Exit events run game code, which may enable or disable colliders: pick first, then recheck.
  std::vector<Handle> picked;
  for (auto& s : colliders_)
    if (which(*s)) picked.push_back(s->handle);
  for (Handle h : picked) {
    auto* c = static_cast<Collider*>(engine_.resolveComponent(h));
    if (c && c->state_ && which(*c->state_)) detachCollider(*c->state_, quiet);
  }
}

void PhysicsWorld::detachCollider(ColliderState& s, bool quiet) {
  contacts_->drop(s, quiet);
  releaseShape(s);
}

void PhysicsWorld::releaseShape(ColliderState& s) {
  if (s.standalone) {
    StandaloneEntry* e = s.standalone;
    if (e->watched) wakeBodiesNear(*e->object);
    world_->removeCollisionObject(e->object.get());
    auto& polls = e->watched ? staticPolls_ : followerPolls_;
    polls.erase(std::find_if(polls.begin(), polls.end(), [&](const StandalonePoll& p) { return p.entry == e; }));
    if (e->watched) s.collider->object().watchMoves(false);
    standalones_.erase(std::find_if(standalones_.begin(), standalones_.end(), [&](auto& p) { return p.get() == e; }));
    s.standalone = nullptr;
  }
  if (s.body && s.childIndex >= 0) {
    s.body->children[size_t(s.childIndex)] = nullptr;
    s.body->shapeDirty = true;
    structureDirty_ = true;
  }
  s.body = nullptr;
  s.part = nullptr;
  s.childIndex = -1;
  s.dirty = true;
}

void PhysicsWorld::assignCollider(ColliderState& s) {
  s.dirty = false;
  Collider& c = *s.collider;
  std::string field, problem;
  if (!c.validate(field, problem)) {
    logError(describe(c), ": field \"", field, "\" ", problem, "; the collider takes no part in physics");
    return;
  }
  BodyEntry* body = ownerBodyOf(c);
  if (body && body->weldedTo) {
    // A rigid part's colliders are solid members of its host, triggers follow the host.
    s.part = body;
    body = body->weldedTo;
  }
  if (body && !c.isTrigger && !c.queryOnly() && !c.staticOnly()) {
    s.body = body;
    body->shapeDirty = true;
    return;
  }
  makeStandalone(s, body);
}

void PhysicsWorld::makeStandalone(ColliderState& s, BodyEntry* follow) {
  Collider& c = *s.collider;
  SceneObject& o = c.object();
  btCollisionShape* shape = c.createShape(absScale(o.lossyScale()));
  if (!shape) return;
  auto e = std::make_unique<StandaloneEntry>();
  e->state = &s;
  e->shape.reset(shape);
  e->trigger = c.isTrigger;
  e->queryOnly = c.queryOnly();
  e->layer = std::clamp(c.layer, 0, 31);
  e->mask = c.collisionMask;
  e->object = std::make_unique<btCollisionObject>();
  btCollisionObject& obj = *e->object;
  obj.setCollisionShape(shape);
  obj.setWorldTransform(toBt(o.transformPoint(c.center), o.rotation()));
  obj.setInterpolationWorldTransform(obj.getWorldTransform());
  obj.setFriction(c.friction);
  obj.setRestitution(c.bounciness);
  obj.setUserPointer(static_cast<PhysicsOwner*>(e.get()));
  int flags = obj.getCollisionFlags();
  if (e->trigger || e->queryOnly) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (follow) {
    // Moves with its rigidbody: kinematic so Bullet tests it against resting scenery too.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    obj.setActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    // Inactive like Bullet's own static bodies: with setForceUpdateAllAabbs(false) the step then
    // leaves its bounds alone until game code moves it.
    obj.setActivationState(ISLAND_SLEEPING);
  }
  obj.setCollisionFlags(flags);
  s.standalone = e.get();
  s.body = follow;
  const bool moving = follow != nullptr;
  world_->addCollisionObject(&obj, moving ? int(btBroadphaseProxy::KinematicFilter) : int(btBroadphaseProxy::StaticFilter),
                             int(btBroadphaseProxy::AllFilter));
  e->watched = !follow;
  if (e->watched) o.watchMoves(true);
  (follow ? followerPolls_ : staticPolls_).push_back({&o, o.transformVersion(), e.get()});
  standalones_.push_back(std::move(e));
}

// ----- Bodies -----

void PhysicsWorld::bodyEnabled(Rigidbody& rb) {
  if (rb.entry_) return;
  auto b = std::make_unique<BodyEntry>();
  b->rb = &rb;
  b->id = nextId_++;
  rb.entry_ = b.get();
  rb.world_ = this;
  bodies_.push_back(std::move(b));
  // Colliders below it now move with it.
  ++removing_;
  detachColliders([&](const ColliderState& s) { return s.collider->object().isChildOf(&rb.object()) && !s.dirty; },
                  false);
  --removing_;
  // Joints waiting for a body (their own or their connected one) try again.
  for (auto& j : joints_)
    if (!j->constraint) j->dirty = true;
  structureDirty_ = true;
}

void PhysicsWorld::bodyDisabled(Rigidbody& rb, bool quiet) {
  BodyEntry* b = rb.entry_;
  if (!b) return;
  ++removing_;
  if (quiet) ++destroying_;
  for (auto* l : listeners_)
    if (l) l->bodyRemoving(rb);
  for (auto& j : joints_)
    if (j->a == b || j->b == b) {
      dropJointConstraint(*j);
      j->dirty = true;
    }
  detachColliders([&](const ColliderState& s) { return s.body == b || s.part == b; }, quiet);
  removeBodyFromWorld(*b);
  unwelded_.erase(std::remove(unwelded_.begin(), unwelded_.end(), b), unwelded_.end());
  if (quiet) --destroying_;
  --removing_;
  rb.entry_ = nullptr;
  bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [&](auto& p) { return p.get() == b; }));
  structureDirty_ = true;
}

void PhysicsWorld::removeBodyFromWorld(BodyEntry& b) {
  if (b.inWorld) {
    wakeBodiesNear(*b.body);
    world_->removeRigidBody(b.body.get());
  }
  b.inWorld = false;
}

// Bullet leaves sleeping bodies asleep when what they rest on moves or goes away; they would
// hang in the air. The broadphase names the candidates near the bounds (its boxes hold each
// body's own), so the cost follows what is near, not how many bodies the world has.
namespace {
class WakeNear : public btBroadphaseAabbCallback {
 public:
  WakeNear(const btCollisionObject& moved, const btVector3& lo, const btVector3& hi)
      : moved_(moved), lo_(lo), hi_(hi) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* owner = static_cast<PhysicsOwner*>(o->getUserPointer());
    if (!owner || owner->kind != PhysicsOwner::Kind::Body || o == &moved_) return true;
    auto* b = static_cast<BodyEntry*>(owner);
    btRigidBody* body = b->body.get();
    if (!b->inWorld || b->appliedKinematic || b->fellOut || body->isActive()) return true;
    btVector3 blo, bhi;
    body->getAabb(blo, bhi);
    if (TestAabbAgainstAabb2(lo_, hi_, blo, bhi)) body->activate(true);
    return true;
  }

 private:
  const btCollisionObject& moved_;
  btVector3 lo_, hi_;
};
}  // namespace

void PhysicsWorld::wakeBodiesNear(const btCollisionObject& o) {
  if (!o.getCollisionShape()) return;
  const btVector3 margin(0.05f, 0.05f, 0.05f);
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  lo -= margin;
  hi += margin;
  WakeNear wake(o, lo, hi);
  broadphase_->aabbTest(lo, hi, wake);
}

void PhysicsWorld::flushStructure() {
  if (!structureDirty_ || removing_ > 0) return;
  releaseUnweldedShapes();
  // Taking a rigid part into its host, or letting one go, asks for another pass.
  for (int pass = 0; pass < 4 && structureDirty_; ++pass) {
    structureDirty_ = false;
    for (auto& s : colliders_)
      if (s->dirty) assignCollider(*s);
    for (auto& b : bodies_)
      if (b->shapeDirty) rebuildBody(*b);
    for (auto& j : joints_)
      if (j->dirty) buildJoint(*j);
  }
  updateJointMassScales();
}

void PhysicsWorld::rebuildBody(BodyEntry& b) {
  b.shapeDirty = false;
  if (b.weldedTo) return;  // a rigid part: its colliders ride with its host (see assignCollider)
  Rigidbody& rb = *b.rb;
  SceneObject& o = rb.object();
  const bool wasInWorld = b.inWorld;
  removeBodyFromWorld(b);
  // Compound in centre-of-mass space: each member placed by its world pose relative to the body.
  const Vec3 bodyPos = o.position();
  const Quat bodyRot = o.rotation();
  const Quat inv = bodyRot.inverse();
  const Vec3 com = rb.centerOfMass;
  const bool comMoved = b.body && !(com == b.builtCenterOfMass);
  b.builtCenterOfMass = com;
  auto compound = std::make_unique<btCompoundShape>(false, 4);
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<ColliderState*> members;
  float friction = 0, bounce = 0;
  PhysicsOwner layerSource(PhysicsOwner::Kind::Body);
  bool first = true;
  for (auto& s : colliders_) {
    if (s->body != &b || s->standalone) continue;
    Collider& c = *s->collider;
    SceneObject& co = c.object();
    btCollisionShape* shape = c.createShape(absScale(co.lossyScale()));
    s->childIndex = -1;
    if (!shape) continue;
    const Vec3 worldCenter = co.transformPoint(c.center);
    const Vec3 local = inv * (worldCenter - bodyPos) - com;
    const Quat localRot = inv * co.rotation();
    s->childIndex = int(members.size());
    compound->addChildShape(toBt(local, localRot), shape);
    shapes.emplace_back(shape);
    members.push_back(s.get());
    friction += c.friction;
    bounce += c.bounciness;
    if (first) {
      layerSource.layer = std::clamp(c.layer, 0, 31);
      layerSource.mask = c.collisionMask;
      first = false;
    }
  }
  b.layer = layerSource.layer;
  b.mask = layerSource.mask;
  // One collider centred on the body is used as the body's shape itself: Bullet sweeps only
  // convex shapes against fast motion (continuous collision) and gives them exact inertia.
  btCollisionShape* bodyShape = compound.get();
  if (shapes.size() == 1) {
    const btTransform& t = compound->getChildTransform(0);
    if (t.getOrigin().length2() < 1e-10f && std::fabs(std::fabs(t.getRotation().w()) - 1) < 1e-6f &&
        shapes[0]->isConvex())
      bodyShape = shapes[0].get();
  }
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, bodyShape);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(static_cast<PhysicsOwner*>(&b));
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setWorldTransform(toBt(bodyPos, bodyRot) * btTransform(btQuaternion::getIdentity(), toBt(com)));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.body->setLinearVelocity(toBt(rb.velocity));
    b.body->setAngularVelocity(toBt(rb.angularVelocity * kDegToRad));
    b.appliedVelocity = rb.velocity;
    b.appliedAngularVelocity = rb.angularVelocity;
    b.syncedVersion = o.transformVersion();
  } else {
    b.body->setCollisionShape(bodyShape);
    if (comMoved) {
      // The object stays where it is; the body's frame moves to the new centre of mass, and
      // the joints on it are remade in that frame.
      b.body->setWorldTransform(toBt(bodyPos, bodyRot) * btTransform(btQuaternion::getIdentity(), toBt(com)));
      b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
      for (auto& j : joints_)
        if (j->a == &b || j->b == &b) {
          dropJointConstraint(*j);
          j->dirty = true;
        }
    }
  }
  b.compound = std::move(compound);
  b.childShapes = std::move(shapes);
  b.children = std::move(members);
  const size_t n = b.children.size();
  b.body->setFriction(n ? friction / float(n) : 0.5f);
  b.body->setRestitution(n ? bounce / float(n) : 0.0f);
  bool mixed = false;
  for (const ColliderState* c : b.children)
    mixed |= c->collider->friction != b.children.front()->collider->friction ||
             c->collider->bounciness != b.children.front()->collider->bounciness;
  const int materialFlag = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  b.body->setCollisionFlags(mixed ? b.body->getCollisionFlags() | materialFlag
                                  : b.body->getCollisionFlags() & ~materialFlag);
  // Continuous collision: a single-shape body that moves more than half its thinnest size in
  // one step (100 m/s is 2 m per 0.02 s step) is swept, so it cannot pass through walls.
  // Bullet sweeps no compound shapes: bodies of several colliders (cars) rely on their size.
  if (n) {
    btVector3 lo, hi;
    bodyShape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    const float thinnest = std::max(std::min({size.x(), size.y(), size.z()}), 0.01f);
    b.body->setCcdMotionThreshold(thinnest * 0.5f);
    b.body->setCcdSweptSphereRadius(thinnest * 0.4f);
  }
  b.appliedMass = -1;  // re-weigh with the new shape
  applyBodyFields(b);
  world_->addRigidBody(b.body.get(), int(btBroadphaseProxy::DefaultFilter), int(btBroadphaseProxy::AllFilter));
  b.inWorld = true;
  if (!wasInWorld) b.body->activate(true);
}

void PhysicsWorld::applyBodyFields(BodyEntry& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  bool wake = false;
  const float hostMass = std::max(rb.mass, 1e-4f) * b.massScale;
  float scaledMass = hostMass;  // with the rigid parts riding in it (joints.h)
  for (const BodyEntry* part : b.weldedParts) scaledMass += std::max(part->rb->mass, 1e-4f);
  if (rb.mass != b.appliedMass || rb.isKinematic != b.appliedKinematic || b.massScale != b.appliedScale ||
      rb.freezeRotation != b.appliedFreeze) {
    if (!(rb.mass > 0) && rb.mass != b.appliedMass)
      logError(describe(rb), ": field \"mass\" must be above 0, got ", rb.mass, "; using 0.0001");
    const bool kinematicChanged = rb.isKinematic != b.appliedKinematic || b.appliedMass < 0;
    const bool wasKinematic = b.appliedKinematic;
    b.appliedMass = rb.mass;
    b.appliedScale = b.massScale;
    b.appliedKinematic = rb.isKinematic;
    b.appliedFreeze = rb.freezeRotation;
    int flags = body.getCollisionFlags();
    if (rb.isKinematic) {
      body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(0, btVector3(0, 0, 0));
      body.setActivationState(DISABLE_DEACTIVATION);
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
      body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      // Without colliders: the inertia of a 0.5 m sphere, so the body still turns sensibly.
      btVector3 inertia = btVector3(1, 1, 1) * (0.1f * scaledMass);
      if (!b.weldedParts.empty()) inertia = weldedInertia(b, hostMass);
      else if (!b.children.empty()) body.getCollisionShape()->calculateLocalInertia(scaledMass, inertia);
      if (rb.freezeRotation) inertia.setZero();
      body.setMassProps(scaledMass, inertia);
      body.setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
      if (kinematicChanged) {
        // Kinematic bodies never sleep; a body re-weighed after a rebuild keeps what its owner
        // asked (a car's chassis must never sleep).
        if (rb.isKinematic != wasKinematic || body.getActivationState() != DISABLE_DEACTIVATION)
          body.forceActivationState(ACTIVE_TAG);
        // The velocity Bullet derived from the last kinematic move is not the body's own.
        body.setLinearVelocity(toBt(rb.velocity));
        body.setAngularVelocity(toBt(rb.angularVelocity * kDegToRad));
        b.appliedVelocity = rb.velocity;
        b.appliedAngularVelocity = rb.angularVelocity;
      }
    }
    body.updateInertiaTensor();
    if (b.inWorld && kinematicChanged) {
      // Re-filter the pairs for the new mode.
      world_->removeRigidBody(&body);
      world_->addRigidBody(&body, int(btBroadphaseProxy::DefaultFilter), int(btBroadphaseProxy::AllFilter));
    }
    wake = true;
  }
  if (rb.useGravity != b.appliedGravity || wake) {
    b.appliedGravity = rb.useGravity;
    body.setGravity(rb.useGravity && !rb.isKinematic ? toBt(gravity_) : btVector3(0, 0, 0));
    wake = true;
  }
  if (rb.drag != b.appliedDrag || rb.angularDrag != b.appliedAngularDrag) {
    b.appliedDrag = rb.drag;
    b.appliedAngularDrag = rb.angularDrag;
    body.setDamping(dampingOf(rb.drag), dampingOf(rb.angularDrag));
  }
  if (!rb.isKinematic) {
    if (!(rb.velocity == b.appliedVelocity)) {
      body.setLinearVelocity(toBt(rb.velocity));
      b.appliedVelocity = rb.velocity;
      wake = true;
    }
    if (!(rb.angularVelocity == b.appliedAngularVelocity)) {
      body.setAngularVelocity(toBt(rb.angularVelocity * kDegToRad));
      b.appliedAngularVelocity = rb.angularVelocity;
      wake = true;
    }
  }
  if (wake && !b.fellOut && !rb.isKinematic) body.activate(true);
}

}  // namespace zelk
