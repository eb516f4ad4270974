/*
 * Registers the component types for driving and walking in one call; a new component joins them
 * only once it is added to the template list and its header included here.
 */
#include "platform/vehicle/breakable_part.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/character_follow_camera.h"
#include "platform/vehicle/third_person_character.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_dashboard.h"
#include "platform/vehicle/wheel_collider.h"

namespace zelk {

void registerVehicleTypes() {
  registerTypes<WheelCollider, CarController, BreakablePart, VehicleCamera, VehicleDashboard, ThirdPersonUserControl,
                ThirdPersonCharacter, CharacterFollowCamera>();
}

}  // namespace zelk
