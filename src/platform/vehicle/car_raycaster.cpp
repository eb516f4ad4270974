#include "platform/vehicle/car_raycaster.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace zelk {

namespace {
// Bullet's convex ray cast finds nothing on a box this large (half extent, m; the 2 km ground
// plane): such boxes keep Bullet's answer, so what the wheels meet stays as it was.
constexpr btScalar kExactBoxLimit = 100;

enum class BoxEntry { Miss, Enters, StartsInside };

// Where the ray from `a` along `d` (box space; fraction of d) enters a box of half extents `half`.
BoxEntry enterBox(const btVector3& half, const btVector3& a, const btVector3& d, btScalar& fraction,
                  btVector3& normal) {
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar side = 0;
  for (int k = 0; k < 3; ++k) {
    if (btFabs(d[k]) < btScalar(1e-12)) {
      if (a[k] < -half[k] || a[k] > half[k]) return BoxEntry::Miss;  // parallel, outside
      continue;
    }
    btScalar t1 = (-half[k] - a[k]) / d[k], t2 = (half[k] - a[k]) / d[k];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      axis = k;
      side = d[k] > 0 ? -1 : 1;
    }
    leave = std::min(leave, t2);
    if (enter > leave) return BoxEntry::Miss;
  }
  if (axis < 0) return BoxEntry::StartsInside;
  fraction = enter;
  normal.setZero();
  normal[axis] = side;
  return BoxEntry::Enters;
}

// The closest hit of Bullet's ray tests, boxes corrected to their exact entry.
class ExactRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  using ClosestRayResultCallback::ClosestRayResultCallback;

  // Boxes (ground slabs, ramps) get an exact slab test: Bullet's convex ray cast strays by
  // centimetres on large boxes, which a stiff suspension turns into chatter.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const btCollisionShape* shape = r.m_collisionObject->getCollisionShape();
    btTransform t = r.m_collisionObject->getWorldTransform();
    if (shape->isCompound() && r.m_localShapeInfo) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      const int child = r.m_localShapeInfo->m_triangleIndex;
      if (child >= 0 && child < compound->getNumChildShapes()) {
        t = t * compound->getChildTransform(child);
        shape = compound->getChildShape(child);
      }
    }
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      const btVector3 a = t.invXform(m_rayFromWorld), d = t.invXform(m_rayToWorld) - a;
      btScalar enter;
      btVector3 n;
      const BoxEntry e = enterBox(half, a, d, enter, n);
      if (e == BoxEntry::Miss) return m_closestHitFraction;  // Bullet's hit was a near miss
      if (e == BoxEntry::Enters) {  // started outside: the exact entry point
        if (enter > m_closestHitFraction) return m_closestHitFraction;
        r.m_hitFraction = enter;
        r.m_hitNormalLocal = t.getBasis() * n;
        normalInWorldSpace = true;
      }
    }
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

// One suspension ray walked through the broadphase: the car's own body (with the parts riding in
// it), triggers and query shapes are passed over by a pointer and a flag before any shape test;
// only bodies of their own are looked up for belonging to the car. The rest meets Bullet's ray
// test of that one object. Nothing is allocated.
class GroundRay : public btBroadphaseRayCallback {
 public:
  GroundRay(const btVector3& from, const btVector3& to, PhysicsWorld& w, const btCollisionObject* chassis,
            const SceneObject& car)
      : exact(from, to), w_(w), chassis_(chassis), car_(car) {
    btVector3 dir = to - from;
    const btScalar length = dir.length();
    dir /= length > 0 ? length : 1;
    for (int k = 0; k < 3; ++k) {
      m_rayDirectionInverse[k] = dir[k] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[k];
      m_signs[k] = m_rayDirectionInverse[k] < 0;
    }
    m_lambda_max = length;
    from_.setIdentity();
    from_.setOrigin(from);
    to_.setIdentity();
    to_.setOrigin(to);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o == chassis_ || !o->hasContactResponse()) return true;  // its own body, triggers, wheels
    if (!o->isStaticOrKinematicObject())
      if (Rigidbody* rb = w_.rigidbodyOf(o); rb && rb->object().isChildOf(&car_)) return true;
    // A box (nearly all ground) entered from outside is met by the exact slab test alone, which
    // is what Bullet's hit is corrected to anyway: no convex cast.
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      if (half[half.maxAxis()] <= kExactBoxLimit) {
        const btTransform& t = o->getWorldTransform();
        const btVector3 a = t.invXform(exact.m_rayFromWorld), d = t.invXform(exact.m_rayToWorld) - a;
        btScalar enter;
        btVector3 n;
        const BoxEntry e = enterBox(half, a, d, enter, n);
        if (e == BoxEntry::Miss) return true;
        if (e == BoxEntry::Enters) {
          if (enter < exact.m_closestHitFraction) {
            exact.m_closestHitFraction = enter;
            exact.m_collisionObject = o;
            exact.m_hitNormalWorld = t.getBasis() * n;
            exact.m_hitPointWorld.setInterpolate3(exact.m_rayFromWorld, exact.m_rayToWorld, enter);
          }
          return true;
        }
      }
    }
    btCollisionWorld::rayTestSingle(from_, to_, o, o->getCollisionShape(), o->getWorldTransform(), exact);
    return true;
  }

  ExactRay exact;

 private:
  btTransform from_, to_;
  PhysicsWorld& w_;
  const btCollisionObject* chassis_;
  const SceneObject& car_;
};
}  // namespace

void* CarRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  GroundRay walk(from, to, world_, chassis_, car_);
  world_.bulletWorld().getBroadphase()->rayTest(from, to, walk);
  const ExactRay& ray = walk.exact;
  if (!ray.hasHit() || !ray.m_collisionObject) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  // Only tested for null: the raycast vehicle treats every ground as fixed.
  return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace zelk
