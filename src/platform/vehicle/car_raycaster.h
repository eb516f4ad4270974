#pragma once
// The suspension rays of one car. They see solid ground only: not the car's own bodies (the
// chassis, with the parts that ride in it, and any part below it with a body of its own), not
// triggers, not query-only shapes such as wheels.
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;

namespace zelk {

class PhysicsWorld;
class SceneObject;

class CarRaycaster : public btVehicleRaycaster {
 public:
  CarRaycaster(PhysicsWorld& world, const SceneObject& car, const btCollisionObject* chassis)
      : world_(world), car_(car), chassis_(chassis) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  PhysicsWorld& world_;
  const SceneObject& car_;
  const btCollisionObject* chassis_;
};

}  // namespace zelk
