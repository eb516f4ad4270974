#pragma once
// The suspension rays of one car. They see solid ground only: not the car's own bodies (chassis
// and the parts still fixed to it), not triggers, not query-only shapes such as wheels.
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

namespace zelk {

class PhysicsWorld;
class SceneObject;

class CarRaycaster : public btVehicleRaycaster {
 public:
  CarRaycaster(PhysicsWorld& world, const SceneObject& car) : world_(world), car_(car) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  PhysicsWorld& world_;
  const SceneObject& car_;
};

}  // namespace zelk
