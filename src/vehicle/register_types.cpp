#include "vehicle/scene_helpers.h"

namespace zelk {

void registerVehicleTypes() { registerTypes<WASD, destroyAfter, SkyboxRotation>(); }

}  // namespace zelk
