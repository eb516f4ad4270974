/*
 * Gathers the catalogue's component classes into one registerTypes call, so a caller needs a
 * single function for the whole group. A new class joins by including its header here and adding
 * its name to the template list.
 */
#include "catalogue/car_selection.h"
#include "catalogue/character_selection.h"
#include "catalogue/coming_soon_vehicle.h"
#include "catalogue/content_handler.h"
#include "catalogue/lock_controller_gp.h"
#include "catalogue/vehicle_content_handler_gp.h"
#include "catalogue/vehicle_lock_controller.h"
#include "catalogue/vehicle_selection.h"
#include "catalogue/vehicle_selection_gp.h"
#include "catalogue/vehicle_specifications.h"
#include "catalogue/vehicles_controller.h"

namespace zelk {

void registerCatalogueTypes() {
  registerTypes<ComingSoonVehicle, CharacterSelection, VehicleLockController, VehicleSpecifications, VehiclesController,
                ContentHandler, LockControllerGP, VehicleSelectionGP, VehicleContentHandlerGP, VehicleSelection,
                CarSelection>();
}

}  // namespace zelk
