#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"

namespace zelk {
namespace {

// Fixed solver iterations keep every run of a scene identical.
constexpr int kSolverIterations = 10;
// Module order among the registered modules (lower runs earlier in each phase).
constexpr int kModuleOrder = 100;

using detail::BodyEntry;
using detail::ColliderState;
using detail::PhysicsOwner;
using detail::StandaloneEntry;
using detail::StandalonePoll;

BodyEntry* followedBody(PhysicsOwner* o) {
  if (o->kind == PhysicsOwner::Kind::Body) return static_cast<BodyEntry*>(o);
  return static_cast<StandaloneEntry*>(o)->state->body;
}

// Bullet flags a kinematic body static as well (it has no mass), and a shape that follows a body
// too. Neither is fixed in place when the body it belongs to is kinematic: a trigger must still
// meet a kinematic body, and a trigger riding on one (a crane's hook) must meet scenery and
// other kinematic bodies. Shapes following a dynamic body keep the old rule.
bool fixedInPlace(const btCollisionObject* o, const BodyEntry* body) {
  return o->isStaticObject() && !(body && body->appliedKinematic);
}

// Which pairs Bullet looks at: layers, triggers and query-only shapes, no self-contacts.
class LayerFilter : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const PhysicsWorld& w) : w_(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto* a = static_cast<PhysicsOwner*>(o0->getUserPointer());
    auto* b = static_cast<PhysicsOwner*>(o1->getUserPointer());
    if (!a || !b) return true;
    BodyEntry* ba = followedBody(a);
    BodyEntry* bb = followedBody(b);
    if (ba && ba == bb) return false;
    const bool ta = a->kind == PhysicsOwner::Kind::Standalone && static_cast<StandaloneEntry*>(a)->trigger;
    const bool tb = b->kind == PhysicsOwner::Kind::Standalone && static_cast<StandaloneEntry*>(b)->trigger;
    const bool qa = a->kind == PhysicsOwner::Kind::Standalone && static_cast<StandaloneEntry*>(a)->queryOnly;
    const bool qb = b->kind == PhysicsOwner::Kind::Standalone && static_cast<StandaloneEntry*>(b)->queryOnly;
    if (ta && tb) return false;
    if ((qa && !tb) || (qb && !ta)) return false;
    if (o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject() && !ta && !tb) return false;
    if (fixedInPlace(o0, ba) && fixedInPlace(o1, bb)) return false;
    if (!((a->mask >> b->layer) & 1) || !((b->mask >> a->layer) & 1)) return false;
    return w_.layersCollide(a->layer, b->layer);
  }

 private:
  const PhysicsWorld& w_;
};

// Two touching surfaces use the mean of their friction and of their bounciness, so a bouncy ball
// bounces on plain ground (Bullet's own rule multiplies them: 0.8 bounciness on 0 gives 0).
btScalar meanFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar meanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Bodies whose colliders differ in friction or bounciness ask for this on each new contact
// point: the touching collider's own values are meaned instead of the body's averages.
bool colliderMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                       const btCollisionObjectWrapper* w1, int, int index1) {
  const Collider* a = PhysicsWorld::colliderAt(w0->getCollisionObject(), index0);
  const Collider* b = PhysicsWorld::colliderAt(w1->getCollisionObject(), index1);
  const float fa = a ? a->friction : w0->getCollisionObject()->getFriction();
  const float fb = b ? b->friction : w1->getCollisionObject()->getFriction();
  const float ra = a ? a->bounciness : w0->getCollisionObject()->getRestitution();
  const float rb = b ? b->bounciness : w1->getCollisionObject()->getRestitution();
  cp.m_combinedFriction = (fa + fb) * 0.5f;
  cp.m_combinedRestitution = (ra + rb) * 0.5f;
  return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& e) : engine_(e) {
  gCalculateCombinedFrictionCallback = &meanFriction;
  gCalculateCombinedRestitutionCallback = &meanRestitution;
  gContactAddedCallback = &colliderMaterials;
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(toBt(gravity_));
  // Static scenery keeps its bounds until we move it (updateSingleAabb on moved objects only).
  world_->setForceUpdateAllAabbs(false);
  btContactSolverInfo& info = world_->getSolverInfo();
  info.m_numIterations = kSolverIterations;
  info.m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
  filter_ = std::make_unique<LayerFilter>(*this);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  contacts_ = std::make_unique<ContactTracker>(*this);
}

PhysicsWorld::~PhysicsWorld() {
  // Components unregister when they go; whatever is still listed belongs to live components,
  // which must not reach this world afterwards.
  for (auto& c : colliders_) {
    if (c->standalone && c->standalone->watched) c->collider->object().watchMoves(false);
    c->collider->state_ = nullptr;
    c->collider->world_ = nullptr;
  }
  for (auto& b : bodies_) {
    b->rb->entry_ = nullptr;
    b->rb->world_ = nullptr;
  }
  for (auto& j : joints_) {
    j->joint->state_ = nullptr;
    j->joint->world_ = nullptr;
  }
  for (auto& j : joints_)
    if (j->constraint) world_->removeConstraint(j->constraint.get());
  for (auto& s : standalones_) world_->removeCollisionObject(s->object.get());
  for (auto& b : bodies_)
    if (b->inWorld) world_->removeRigidBody(b->body.get());
  joints_.clear();
  followerPolls_.clear();
  staticPolls_.clear();
  standalones_.clear();
  bodies_.clear();
  colliders_.clear();
}

PhysicsWorld& PhysicsWorld::of(Engine& e) {
  if (PhysicsWorld* w = e.module<PhysicsWorld>()) return *w;
  auto w = std::make_shared<PhysicsWorld>(e);
  PhysicsWorld& ref = *w;
  e.addModule(std::move(w));
  return ref;
}

void registerPhysicsModule() {
  static bool done = false;
  if (done) return;
  done = true;
  Engine::registerModuleFactory(kModuleOrder, [](Engine& e) { PhysicsWorld::of(e); });
}

void PhysicsWorld::setGravity(Vec3 g) {
  gravity_ = g;
  world_->setGravity(toBt(g));
  for (auto& b : bodies_)
    if (b->body && b->appliedGravity && !b->appliedKinematic) {
      b->body->setGravity(toBt(g));
      b->body->activate(true);
    }
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    logError("Physics.ignoreLayerCollision: layers must be 0..31, got ", a, " and ", b);
    return;
  }
  const uint32_t before = ignoredLayers_[a];
  if (ignore) {
    ignoredLayers_[a] |= 1u << b;
    ignoredLayers_[b] |= 1u << a;
  } else {
    ignoredLayers_[a] &= ~(1u << b);
    ignoredLayers_[b] &= ~(1u << a);
  }
  if (ignoredLayers_[a] == before) return;
  // Bullet filters pairs only when they start to overlap: the objects on these layers re-enter
  // the broadphase, so pairs that now collide start and pairs that no longer do end.
  for (auto& bp : bodies_) {
    if (!bp->inWorld || (bp->layer != a && bp->layer != b)) continue;
    world_->removeRigidBody(bp->body.get());
    world_->addRigidBody(bp->body.get(), int(btBroadphaseProxy::DefaultFilter), int(btBroadphaseProxy::AllFilter));
    if (!bp->appliedKinematic && !bp->fellOut) bp->body->activate(true);
  }
  for (auto& sp : standalones_) {
    if (sp->layer != a && sp->layer != b) continue;
    btCollisionObject* o = sp->object.get();
    const int group = o->getBroadphaseHandle()->m_collisionFilterGroup;
    world_->removeCollisionObject(o);
    world_->addCollisionObject(o, group, int(btBroadphaseProxy::AllFilter));
    wakeBodiesNear(*o);
  }
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return (ignoredLayers_[a] & (1u << b)) == 0;
}

void PhysicsWorld::addStepListener(PhysicsStepListener* l) {
  if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void PhysicsWorld::removeStepListener(PhysicsStepListener* l) {
  auto it = std::find(listeners_.begin(), listeners_.end(), l);
  if (it != listeners_.end()) *it = nullptr;  // compacted between steps
}

// ===== The step =====

void PhysicsWorld::physicsStep(Engine&, float dt) {
  if (!(dt > 0)) return;
  stepping_ = true;
  for (auto& j : joints_)
    if ((j->constraint || j->welded) && j->joint->connectedBody.handle() != j->builtConnected) {
      dropJointConstraint(*j);
      j->dirty = true;
      structureDirty_ = true;
    }
  // A new centre of mass moves the body's frame: rebuilt before this step.
  for (auto& b : bodies_)
    if (b->inWorld && !(b->rb->centerOfMass == b->builtCenterOfMass)) {
      b->shapeDirty = true;
      structureDirty_ = true;
    }
  flushStructure();
  syncTransformsIn(true);
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
  for (size_t i = 0; i < listeners_.size(); ++i)
    if (listeners_[i]) listeners_[i]->beforePhysicsStep(dt);
  noteWeldedVelocities();
  // maxSubSteps 0: exactly one step of dt, no interpolation, no clock of Bullet's own.
  world_->stepSimulation(dt, 0, dt);
  ++steps_;
  syncTransformsOut();
  measureWeldedLoads(dt);
  checkJointBreaks(dt);
  for (size_t i = 0; i < listeners_.size(); ++i)
    if (listeners_[i]) listeners_[i]->afterPhysicsStep(dt);
  contacts_->update();
  stepping_ = false;
}

void PhysicsWorld::flush() {
  flushStructure();
  syncTransformsIn(false);
}

btRigidBody* PhysicsWorld::syncedBody(const Rigidbody& rb) {
  flushStructure();
  BodyEntry* b = rb.entry_;
  if (!b || !b->inWorld) return nullptr;
  applyBodyFields(*b);
  return b->body.get();
}

void PhysicsWorld::syncTransformsIn(bool stepping) {
  if (stepping) updateJointMassScales();
  for (auto& up : bodies_) {
    BodyEntry& b = *up;
    if (!b.inWorld) continue;
    applyBodyFields(b);
    SceneObject& o = b.rb->object();
    btRigidBody& body = *b.body;
    const btTransform com = btTransform(btQuaternion::getIdentity(), toBt(b.builtCenterOfMass));
    if (b.pendingMove) {
      b.pendingMove = false;
      // A kinematic body sweeps to the target (Bullet derives its velocity from the move); a
      // dynamic one is placed there.
      o.setPositionAndRotation(fromBt(b.moveTarget.getOrigin()), fromBt(b.moveTarget.getRotation()));
    }
    if (o.transformVersion() == b.syncedVersion) continue;
    b.syncedVersion = o.transformVersion();
    const btTransform t = toBt(o.position(), o.rotation()) * com;
    body.setWorldTransform(t);
    if (!b.appliedKinematic) {
      // A teleport: no velocity from the jump. Kinematic bodies keep the pose of the last step
      // as Bullet's interpolation pose, so the step turns the move into a velocity.
      body.setInterpolationWorldTransform(t);
      body.activate(true);
    }
    if (b.fellOut && o.position().y > Physics::kWorldFloor) {
      b.fellOut = false;  // put back by game code: simulate again
      body.forceActivationState(b.appliedKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
      body.activate(true);
    }
    world_->updateSingleAabb(&body);
  }
  for (StandalonePoll& poll : followerPolls_) syncStandalone(poll);
  if (SceneObject::watchedMoves() != seenWatchedMoves_) {
    seenWatchedMoves_ = SceneObject::watchedMoves();
    for (StandalonePoll& poll : staticPolls_) syncStandalone(poll);
  }
}

void PhysicsWorld::syncStandalone(StandalonePoll& poll) {
  const SceneObject& o = *poll.object;
  if (o.transformVersion() == poll.syncedVersion) return;
  poll.syncedVersion = o.transformVersion();
  StandaloneEntry& s = *poll.entry;
  const Collider& c = *s.state->collider;
  // Only scenery that bodies can rest on wakes them: nothing rests on a trigger, so a spinning
  // coin costs no broadphase queries and leaves a sleeping crate beside it asleep.
  const bool holds = s.watched && !s.trigger && !s.queryOnly;
  if (holds) wakeBodiesNear(*s.object);  // what rested on it at the old place
  s.object->setWorldTransform(toBt(o.transformPoint(c.center), o.rotation()));
  s.object->setInterpolationWorldTransform(s.object->getWorldTransform());
  // Always: the broadphase also counts the call to keep a moving object among its moving ones.
  world_->updateSingleAabb(s.object.get());
  if (holds) wakeBodiesNear(*s.object);
}

namespace {
bool finite(const btTransform& t) {
  const btVector3& p = t.getOrigin();
  return std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z());
}
}  // namespace

void PhysicsWorld::writeBodyPose(BodyEntry& b) {
  Rigidbody& rb = *b.rb;
  const btTransform t =
      b.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), toBt(b.builtCenterOfMass)).inverse();
  SceneObject& o = rb.object();
  o.setPositionAndRotation(fromBt(t.getOrigin()), fromBt(t.getRotation()));
  b.syncedVersion = o.transformVersion();
}

void PhysicsWorld::syncTransformsOut() {
  for (auto& up : bodies_) {
    BodyEntry& b = *up;
    if (!b.inWorld || b.appliedKinematic || b.fellOut) continue;
    btRigidBody& body = *b.body;
    Rigidbody& rb = *b.rb;
    if (body.isActive()) {
      const btTransform& t = body.getWorldTransform();
      if (!finite(t) || t.getOrigin().y() < Physics::kWorldFloor) {
        b.fellOut = true;
        logWarning("Rigidbody \"", rb.object().path(), "\" fell out of the world (below y = ", Physics::kWorldFloor,
                   "); it no longer simulates");
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_SIMULATION);
        if (finite(t)) writeBodyPose(b);
        rb.velocity = b.appliedVelocity = {};
        rb.angularVelocity = b.appliedAngularVelocity = {};
        continue;
      }
      writeBodyPose(b);
    }
    rb.velocity = b.appliedVelocity = fromBt(body.getLinearVelocity());
    rb.angularVelocity = b.appliedAngularVelocity = fromBt(body.getAngularVelocity()) * kRadToDeg;
    for (BodyEntry* part : b.weldedParts) {
      // A rigid part moves with its host: the host's motion at the part's place.
      const btVector3 at = body.getWorldTransform() * part->weldPose.getOrigin();
      part->rb->velocity = part->appliedVelocity = fromBt(body.getVelocityInLocalPoint(at - body.getCenterOfMassPosition()));
      part->rb->angularVelocity = part->appliedAngularVelocity = rb.angularVelocity;
    }
  }
  // A body below another body's object (a car's door) was just carried along by its ancestor's
  // new placement; physics, not the hierarchy, decides where it is. Repeated for deeper nesting.
  if (bodies_.size() < 2) return;
  for (int pass = 0; pass < 8; ++pass) {
    bool again = false;
    for (auto& up : bodies_) {
      BodyEntry& b = *up;
      if (!b.inWorld || b.appliedKinematic || b.fellOut) continue;
      if (b.rb->object().transformVersion() == b.syncedVersion) continue;
      writeBodyPose(b);
      again = true;
    }
    if (!again) break;
  }
}

// ===== Queries =====

namespace {
class FilteredRay : public btCollisionWorld::RayResultCallback {
 public:
  FilteredRay(const PhysicsWorld& w, const btVector3& from, const btVector3& to, int mask, bool triggers,
              const btRigidBody* ignore, bool all, const SceneObject* ignoreTree = nullptr)
      : w_(w), from_(from), to_(to), mask_(mask), triggers_(triggers), ignore_(ignore), all_(all),
        ignoreTree_(ignoreTree) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* owner = static_cast<PhysicsOwner*>(o->getUserPointer());
    if (!owner) return false;
    if (ignore_ && (o == ignore_ || followedBody(owner) == ignoredEntry())) return false;
    if (owner->kind == PhysicsOwner::Kind::Standalone) {
      auto* s = static_cast<StandaloneEntry*>(owner);
      if (s->trigger && !triggers_) return false;
      if (!((mask_ >> owner->layer) & 1)) return false;
    }
    // Rejected here, before the narrow phase: a ray that starts inside a car never tests the
    // car's own shapes.
    if (ignoreTree_ && inIgnoredTree(owner)) return false;
    return true;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = w_.colliderOf(r.m_collisionObject, child);
    if (!c || !((mask_ >> c->layer) & 1) || (c->isTrigger && !triggers_)) return m_closestHitFraction;
    RaycastHit h;
    h.collider = c;
    h.object = &c->object();
    h.rigidbody = c->attachedRigidbody();
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    h.normal = fromBt(n.normalized());
    btVector3 p;
    p.setInterpolate3(from_, to_, r.m_hitFraction);
    h.point = fromBt(p);
    h.distance = (to_ - from_).length() * r.m_hitFraction;
    hits.push_back(h);
    m_collisionObject = r.m_collisionObject;
    if (all_) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  std::vector<RaycastHit> hits;

 private:
  const BodyEntry* ignoredEntry() const {
    return ignore_ ? static_cast<const BodyEntry*>(static_cast<PhysicsOwner*>(ignore_->getUserPointer())) : nullptr;
  }
  bool inIgnoredTree(const PhysicsOwner* owner) const {
    if (owner->kind == PhysicsOwner::Kind::Body) {
      const Rigidbody* rb = static_cast<const BodyEntry*>(owner)->rb;
      return rb && rb->object().isChildOf(ignoreTree_);
    }
    const ColliderState* st = static_cast<const StandaloneEntry*>(owner)->state;
    return st && st->collider && st->collider->object().isChildOf(ignoreTree_);
  }
  const PhysicsWorld& w_;
  btVector3 from_, to_;
  int mask_;
  bool triggers_;
  const btRigidBody* ignore_;
  bool all_;
  const SceneObject* ignoreTree_;
};
}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, bool queryTriggers,
                           RaycastHit& hit, const Rigidbody* ignore, const SceneObject* ignoreTree) {
  Vec3 d = direction.normalized();
  if (d.lengthSquared() == 0 || !(maxDistance > 0)) return false;
  flush();
  if (!std::isfinite(maxDistance)) maxDistance = 1e6f;
  const btVector3 from = toBt(origin), to = toBt(origin + d * maxDistance);
  FilteredRay cb(*this, from, to, layerMask, queryTriggers, ignore ? builtBody(*ignore) : nullptr, false, ignoreTree);
  world_->rayTest(from, to, cb);
  if (cb.hits.empty()) return false;
  auto best = std::min_element(cb.hits.begin(), cb.hits.end(),
                               [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  hit = *best;
  return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                                 bool queryTriggers) {
  Vec3 d = direction.normalized();
  if (d.lengthSquared() == 0 || !(maxDistance > 0)) return {};
  flush();
  if (!std::isfinite(maxDistance)) maxDistance = 1e6f;
  const btVector3 from = toBt(origin), to = toBt(origin + d * maxDistance);
  FilteredRay cb(*this, from, to, layerMask, queryTriggers, nullptr, true);
  world_->rayTest(from, to, cb);
  std::stable_sort(cb.hits.begin(), cb.hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return cb.hits;
}

Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) const {
  return colliderAt(o, childIndex);
}

Collider* PhysicsWorld::colliderAt(const btCollisionObject* o, int childIndex) {
  auto* owner = static_cast<PhysicsOwner*>(o->getUserPointer());
  if (!owner) return nullptr;
  if (owner->kind == PhysicsOwner::Kind::Standalone) return static_cast<StandaloneEntry*>(owner)->state->collider;
  auto* b = static_cast<BodyEntry*>(owner);
  if (b->children.empty()) return nullptr;
  if (childIndex < 0 || size_t(childIndex) >= b->children.size()) childIndex = 0;
  ColliderState* s = b->children[size_t(childIndex)];
  return s ? s->collider : nullptr;
}

Rigidbody* PhysicsWorld::rigidbodyOf(const btCollisionObject* o) const {
  auto* owner = static_cast<PhysicsOwner*>(o->getUserPointer());
  if (!owner) return nullptr;
  BodyEntry* b = followedBody(owner);
  return b ? b->rb : nullptr;
}

std::string PhysicsWorld::describe(const Component& c) const {
  return std::string(c.type().name) + " on \"" + c.object().path() + "\"";
}

}  // namespace zelk
