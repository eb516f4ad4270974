/*
 * Registers the level object component types with the platform's type registry, in one function
 * made of five grouped calls.
 */
#include "level_objects/air_help_trigger.h"
#include "level_objects/coins_collect.h"
#include "level_objects/collision_and_trigger_handler.h"
#include "level_objects/destination_point.h"
#include "level_objects/fail_hazards.h"
#include "level_objects/fuel_consumption.h"
#include "level_objects/help_manager.h"
#include "level_objects/info_triggers.h"
#include "level_objects/nitro_manager.h"
#include "level_objects/object_enabling.h"
#include "level_objects/parking_spot_light.h"
#include "level_objects/perfect_parking.h"
#include "level_objects/star_manager.h"
#include "level_objects/stunt_markers.h"
#include "level_objects/stunt_start.h"
#include "level_objects/trigger_lock.h"
#include "level_objects/tutorial_manager.h"

namespace zelk {

// A new component needs its header included above and its class name in one of these lists;
// including the header alone registers nothing.
void registerLevelObjectTypes() {
  registerTypes<DestinationPoint, PerfectParking, StuntSuccessful, StuntCamChange, CoinsCollect, StarManager>();
  registerTypes<GameFail, GameFailForPlayer, DesertCollision, Warning, UnderwaterCol, Barrier, ActiveTrigger,
                SetFarTrigger, AirHelpTrigger, CollisionAndTriggerHandler, TriggerLock, HelpManager>();
  registerTypes<FuelConsumption, NitroManager, ParkingSpotLight>();
  // One header can supply several types, so compare class names rather than includes: the seven
  // names after StuntStart all come from object_enabling.h.
  registerTypes<StuntStart, EnvChanger, RandomTextures, EnableRocks, DistanceBasedObjectEnabler, EnableWhenAllEnable,
                SplashOn, RefreshLevelNoOnStart>();
  registerTypes<TutorialManager, TutorialCompleteTests>();
}

}  // namespace zelk
