#include "level_objects/coins_collect.h"
#include "level_objects/destination_point.h"
#include "level_objects/perfect_parking.h"
#include "level_objects/stunt_markers.h"

namespace zelk {

void registerLevelObjectTypes() {
  registerTypes<DestinationPoint, PerfectParking, StuntSuccessful, StuntCamChange, CoinsCollect>();
}

}  // namespace zelk
