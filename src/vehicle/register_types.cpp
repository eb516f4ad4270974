#include "vehicle/drive_hud.h"
#include "vehicle/scene_helpers.h"

namespace zelk {

void registerVehicleControlTypes() { registerTypes<WASD, destroyAfter, SkyboxRotation, OnScreenButton, TouchControls, DashboardPanel>(); }

}  // namespace zelk
