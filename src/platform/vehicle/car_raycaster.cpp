#include "platform/vehicle/car_raycaster.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace zelk {

namespace {
class GroundRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  GroundRay(const btVector3& from, const btVector3& to, PhysicsWorld& w, const SceneObject& car)
      : ClosestRayResultCallback(from, to), w_(w), car_(car) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!o->hasContactResponse()) return false;  // triggers and wheels
    if (Rigidbody* rb = w_.rigidbodyOf(o); rb && rb->object().isChildOf(&car_)) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }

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
      btScalar enter = 0, leave = 1;
      int axis = -1;
      btScalar side = 0;
      for (int k = 0; k < 3; ++k) {
        if (btFabs(d[k]) < btScalar(1e-12)) {
          if (a[k] < -half[k] || a[k] > half[k]) return m_closestHitFraction;  // parallel, outside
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
        if (enter > leave) return m_closestHitFraction;  // Bullet's hit was a near miss
      }
      if (axis >= 0) {  // started outside: the exact entry point
        if (enter > m_closestHitFraction) return m_closestHitFraction;
        btVector3 n(0, 0, 0);
        n[axis] = side;
        r.m_hitFraction = enter;
        r.m_hitNormalLocal = t.getBasis() * n;
        normalInWorldSpace = true;
      }
    }
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }

 private:
  PhysicsWorld& w_;
  const SceneObject& car_;
};
}  // namespace

void* CarRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  GroundRay ray(from, to, world_, car_);
  world_.bulletWorld().rayTest(from, to, ray);
  if (!ray.hasHit() || !ray.m_collisionObject) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  // Only tested for null: the raycast vehicle treats every ground as fixed.
  return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace zelk
