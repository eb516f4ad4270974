/*
 * Gathers the vehicle component types into one registration function, which passes them to
 * registerTypes in seven batches. The batches differ only in the types they carry.
 */
#include "vehicle/drive_hud.h"
#include "vehicle/vehicle_sounds.h"
#include "vehicle/engine_start.h"
#include "vehicle/enter_exit_car.h"
#include "vehicle/enter_exit_player.h"
#include "vehicle/gear_settings.h"
#include "vehicle/on_foot_rig.h"
#include "vehicle/scene_helpers.h"
#include "vehicle/showroom_keys.h"
#include "vehicle/sound_controllers.h"
#include "vehicle/steering_wheel_rotation.h"
#include "vehicle/tag_on_start.h"
#include "vehicle/third_person_vehicle_handler.h"
#include "vehicle/vehicle_effect.h"
#include "vehicle/vehicle_effect_lights.h"
#include "vehicle/vehicle_effect_trails.h"

namespace zelk {

// Each type stands in exactly one batch, so a new component goes into a single list, with its
// header included above. Declaring a class with ZELK_COMPONENT does not by itself add it here.
void registerVehicleControlTypes() {
  registerTypes<WASD, destroyAfter, SkyboxRotation, OnScreenButton, TouchControls, DashboardPanel, VehicleSounds>();
  registerTypes<EngineStart, GearSettings, SteeringWheelRotation, VehicleEffect, BusSoundController, SoundController>();
  registerTypes<VehicleLights, VehicleTrails>();
  registerTypes<EnterExitCar, EnterExitPlayer, thirdPersonInput, EnterExitCharacter>();
  registerTypes<OnFootRig, OnFootStart>();
  registerTypes<ThirdPersonVehicleHandler, ThirdPersonCarSelection>();
  registerTypes<ShowroomKeys, TagOnStart>();
}

}  // namespace zelk
