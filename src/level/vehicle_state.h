#pragma once
// What the level controllers read of the driven vehicle.
#include <optional>

namespace zelk {

class SceneObject;

// Current speed of the vehicle's car controller, km/h; none when the object has no car controller.
std::optional<float> vehicleSpeedKmh(const SceneObject& vehicle);

}  // namespace zelk
