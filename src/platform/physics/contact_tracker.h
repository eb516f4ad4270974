#pragma once
// Contacts of one physics world: collected from Bullet's manifolds after each step, merged per
// pair of colliders, diffed with the previous step into enter / stay / exit, and dispatched to
// the object of each collider and, when different, the object of its rigidbody.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <LinearMath/btVector3.h>

#include "platform/core/component.h"

class btCollisionObject;

namespace zelk {

class PhysicsWorld;
namespace detail { struct ColliderState; }

class ContactTracker {
 public:
  explicit ContactTracker(PhysicsWorld& w) : world_(w) {}
  // After a step: reads the manifolds and dispatches every event of the step.
  void update();
  // A collider leaves the world: its ongoing contacts end now (exit dispatched unless quiet).
  void drop(detail::ColliderState& s, bool quiet);
  size_t pairCount() const { return pairs_.size(); }
  // A rigid part rides in its host's shape (joints.h), so Bullet's impulse on the part's shape is
  // what stopped the whole host there. Held by its joint as a body of its own, the part met the
  // other side at the same closing speed with its own mass: the fraction of the impulse that is
  // its own (at most 1; 1 for any other collider).
  static float partShare(const detail::ColliderState& s, const btCollisionObject* host, const btCollisionObject* other,
                         const btVector3& at, const btVector3& normal);

 private:
  struct Side {
    Vec3 point, normal, relativeVelocity;
    float impulse = 0;
    float depth = 0;
  };
  struct Pair {
    detail::ColliderState* a = nullptr;  // lower id
    detail::ColliderState* b = nullptr;
    Handle ha, hb;
    bool trigger = false;
    bool entered = false;              // the pair's enter went out
    bool enteredA = false, enteredB = false;  // each side heard it (stays and exits follow)
    bool seen = false;
    Side info;  // as seen from a (normal points from b towards a)
  };
  using Key = std::pair<uint64_t, uint64_t>;
  // Handlers run game code that may remove either collider (and so the pair): `p` is a copy.
  void dispatch(const Key& key, Pair p, int phase);  // 0 enter, 1 stay, 2 exit
  void dispatchSide(Handle self, Handle other, const Contact& c, int phase, bool trigger);
  bool alive(const detail::ColliderState* s, Handle h) const;
  float partImpulseShare(const detail::ColliderState& s, const btCollisionObject* host, const btCollisionObject* other,
                         const btVector3& at, const btVector3& normal) const;

  PhysicsWorld& world_;
  std::map<Key, Pair> pairs_;
  std::vector<Key> keys_;  // update's scratch: the pairs in dispatch order
};

}  // namespace zelk
