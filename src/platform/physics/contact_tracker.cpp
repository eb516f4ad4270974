#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace zelk {
namespace {
// Manifold points farther apart than this (metres) are near misses kept by Bullet for warm
// starting, not touches.
constexpr float kTouchDistance = 0.01f;

detail::ColliderState* resolve(PhysicsWorld& w, const btCollisionObject* o, int index) {
  auto* owner = static_cast<detail::PhysicsOwner*>(o->getUserPointer());
  if (!owner) return nullptr;
  if (owner->kind == detail::PhysicsOwner::Kind::Standalone)
    return static_cast<detail::StandaloneEntry*>(owner)->state;
  auto* b = static_cast<detail::BodyEntry*>(owner);
  if (index < 0 || size_t(index) >= b->children.size()) index = 0;
  return b->children.empty() ? nullptr : b->children[size_t(index)];
}

// Inverse of the mass a body shows to a push along `n` at `at` (1/kg); 0 for what does not move.
float inverseMassAt(const btCollisionObject* o, const btVector3& at, const btVector3& n) {
  const btRigidBody* b = btRigidBody::upcast(o);
  if (!b || b->getInvMass() <= 0) return 0;
  const btVector3 rn = (at - b->getCenterOfMassPosition()).cross(n);
  return b->getInvMass() + rn.dot(b->getInvInertiaTensorWorld() * rn);
}

Vec3 velocityAt(const btCollisionObject* o, const btVector3& p) {
  if (const btRigidBody* rb = btRigidBody::upcast(o)) return fromBt(rb->getVelocityInLocalPoint(p - rb->getCenterOfMassPosition()));
  return {};
}
}  // namespace

float ContactTracker::partShare(const detail::ColliderState& s, const btCollisionObject* host,
                                const btCollisionObject* other, const btVector3& at, const btVector3& normal) {
  if (!s.part || !s.part->weldedTo) return 1;
  const float own = inverseMassAt(host, at, normal);
  if (own <= 0) return 1;
  // The closing speed is what the impulse took out of the pair's motion.
  const float far = inverseMassAt(other, at, normal);
  const float part = 1.0f / std::max(s.part->rb->mass, 1e-4f);
  return std::min(1.0f, (own + far) / (part + far));
}

// A part that meets something alone carries the whole contact (its joint takes it to the host);
// beside the host's own shapes it takes its share (see PhysicsWorld::collectWeldedContacts).
float ContactTracker::partImpulseShare(const detail::ColliderState& s, const btCollisionObject* host,
                                       const btCollisionObject* other, const btVector3& at,
                                       const btVector3& normal) const {
  if (!s.part || !s.part->weldedTo || !world_.hostTouched(host, other)) return 1;
  return partShare(s, host, other, at, normal);
}

void ContactTracker::update() {
  for (auto& [k, p] : pairs_) p.seen = false;
  btDispatcher& d = *world_.world_->getDispatcher();
  const int n = d.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* oa = m->getBody0();
    const btCollisionObject* ob = m->getBody1();
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > kTouchDistance) continue;
      detail::ColliderState* a = resolve(world_, oa, pt.m_index0);
      detail::ColliderState* b = resolve(world_, ob, pt.m_index1);
      if (!a || !b || a == b) continue;
      // Bullet's normal points from body 1 (b) to body 0 (a).
      btVector3 normal = pt.m_normalWorldOnB;
      const bool swapped = a->id > b->id;
      if (swapped) {
        std::swap(a, b);
        normal = -normal;
      }
      Key key{a->id, b->id};
      auto [it, fresh] = pairs_.try_emplace(key);
      Pair& p = it->second;
      if (fresh) {
        p.a = a;
        p.b = b;
        p.ha = a->handle;
        p.hb = b->handle;
      }
      p.trigger = a->collider->isTrigger || b->collider->isTrigger;
      const btCollisionObject* objA = swapped ? ob : oa;
      const btCollisionObject* objB = swapped ? oa : ob;
      const btVector3 at = swapped ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA();
      if (!p.seen) {
        p.info = Side{};
        p.info.depth = 1e30f;
        p.seen = true;
      }
      const float share =
          std::min(partImpulseShare(*a, objA, objB, at, normal), partImpulseShare(*b, objB, objA, at, normal));
      p.info.impulse += pt.getAppliedImpulse() * share;
      if (pt.getDistance() < p.info.depth) {
        p.info.depth = pt.getDistance();
        p.info.point = fromBt(at);
        p.info.normal = fromBt(normal);
        p.info.relativeVelocity = velocityAt(objA, at) - velocityAt(objB, at);
      }
    }
  }
  // Dispatch in pair order; handlers may remove colliders (and so pairs) as they run.
  // The key list is the tracker's own buffer: a steady step allocates nothing for it.
  keys_.clear();
  for (auto& [k, p] : pairs_) keys_.push_back(k);
  for (const Key& k : keys_) {
    auto it = pairs_.find(k);
    if (it == pairs_.end()) continue;
    Pair& p = it->second;
    if (!p.seen) {
      Pair gone = p;
      pairs_.erase(it);
      if (gone.entered) dispatch(k, gone, 2);
    } else if (!p.entered) {
      p.entered = true;
      dispatch(k, p, 0);
    } else {
      dispatch(k, p, 1);
    }
  }
}

void ContactTracker::drop(detail::ColliderState& s, bool quiet) {
  std::vector<std::pair<Key, Pair>> ended;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.a == &s || it->second.b == &s) {
      if (it->second.entered) ended.emplace_back(it->first, it->second);
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  if (!quiet)
    for (auto& [k, p] : ended) dispatch(k, p, 2);
}

void ContactTracker::dispatch(const Key& key, Pair p, int phase) {
  Contact ca;
  ca.point = p.info.point;
  ca.normal = p.info.normal;
  ca.relativeVelocity = p.info.relativeVelocity;
  ca.impulse = p.info.impulse;
  Contact cb = ca;
  cb.normal = -ca.normal;
  cb.relativeVelocity = -ca.relativeVelocity;
  for (int side = 0; side < 2; ++side) {
    // A side hears stays and exits only after its own enter, and only while both colliders are
    // still there (handlers may have disabled or destroyed either).
    if (phase != 0 && !(side == 0 ? p.enteredA : p.enteredB)) continue;
    if (!alive(p.a, p.ha) || !alive(p.b, p.hb)) return;
    if (phase == 0) {
      // Marked before the handler runs: an exit the handler itself causes reaches this side.
      auto it = pairs_.find(key);
      if (it == pairs_.end()) return;
      (side == 0 ? it->second.enteredA : it->second.enteredB) = true;
    }
    if (side == 0) dispatchSide(p.ha, p.hb, ca, phase, p.trigger);
    else dispatchSide(p.hb, p.ha, cb, phase, p.trigger);
  }
}

bool ContactTracker::alive(const detail::ColliderState* s, Handle h) const {
  auto* c = static_cast<Collider*>(world_.engine().resolveComponent(h));
  return c && c->state_ == s;
}

void ContactTracker::dispatchSide(Handle self, Handle other, const Contact& base, int phase, bool trigger) {
  Engine& e = world_.engine();
  auto* sc = static_cast<Collider*>(e.resolveComponent(self));
  auto* oc = static_cast<Collider*>(e.resolveComponent(other));
  if (!sc) return;
  Contact c = base;
  c.other = oc ? &oc->object() : nullptr;
  Rigidbody* ob = oc ? oc->attachedRigidbody() : nullptr;
  c.otherBody = ob ? &ob->object() : nullptr;
  static constexpr Hook kTrigger[3] = {Hook::TriggerEnter, Hook::TriggerStay, Hook::TriggerExit};
  static constexpr Hook kCollision[3] = {Hook::CollisionEnter, Hook::CollisionStay, Hook::CollisionExit};
  const Hook hook = trigger ? kTrigger[phase] : kCollision[phase];
  Rigidbody* sb = sc->attachedRigidbody();
  ObjectRef bodyObject = sb && &sb->object() != &sc->object() ? sb->object().ref() : ObjectRef();
  e.dispatchContact(sc->object(), hook, c);
  if (SceneObject* bo = bodyObject.get()) e.dispatchContact(*bo, hook, c);
}

}  // namespace zelk
