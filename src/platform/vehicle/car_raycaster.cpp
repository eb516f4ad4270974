#include "platform/vehicle/car_raycaster.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace zelk {

namespace {
class GroundRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  GroundRay(const btVector3& from, const btVector3& to, PhysicsWorld& w, const SceneObject& car)
      : ClosestRayResultCallback(from, to), w_(w), car_(car) {
    // The default sub-simplex cast misses the surface of large boxes (ground slabs) by centimetres.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!o->hasContactResponse()) return false;  // triggers and wheels
    if (Rigidbody* rb = w_.rigidbodyOf(o); rb && rb->object().isChildOf(&car_)) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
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
