#include "catalogue/character_selection.h"
#include "catalogue/coming_soon_vehicle.h"

namespace zelk {

void registerCatalogueTypes() { registerTypes<ComingSoonVehicle, CharacterSelection>(); }

}  // namespace zelk
