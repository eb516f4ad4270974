#include "level/vehicle_state.h"

#include "platform/core/scene_object.h"
#include "platform/vehicle/car_controller.h"

namespace zelk {

std::optional<float> vehicleSpeedKmh(const SceneObject& vehicle) {
  // The controller sits on the vehicle's root or, in some templates, on a child body.
  const CarController* car = vehicle.getComponent<CarController>();
  if (!car) car = vehicle.getComponentInChildren<CarController>();
  if (!car) return std::nullopt;
  return car->currentSpeed;
}

}  // namespace zelk
