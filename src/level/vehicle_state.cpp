#include "level/vehicle_state.h"

#include "platform/core/scene_object.h"

namespace zelk {

std::optional<float> vehicleSpeedKmh(const SceneObject& vehicle) { return std::nullopt; }

}  // namespace zelk
