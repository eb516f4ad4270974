/*
 * Drives a plain picker panel: one method switches which info object is visible, another loads the
 * level scene and a third hides the panel. None of them writes the choice to the store.
 */
#include "catalogue/vehicle_selection.h"

#include "app/zelk_application.h"
#include "catalogue/vehicle_ownership.h"
#include "level/level_flow.h"
#include "platform/core/log.h"

namespace zelk {

void VehicleSelection::bind(TypeBuilder<VehicleSelection>& b) {
  using V = VehicleSelection;
  b.field("VehicleInfo", &V::VehicleInfo).required()
      .field("VehicleSelectionScreen", &V::VehicleSelectionScreen).required()
      .method("vehicleSelection", &V::vehicleSelection)
      .method("RestartFromVS", &V::RestartFromVS)
      .method("BackFromVS", &V::BackFromVS);
}

void VehicleSelection::vehicleSelection(int i) {
  // Checked before activateOnly, so a bad number leaves the present entry on screen. With three
  // entries, 0 to 2 pass and 3 is refused.
  if (i < 0 || size_t(i) >= VehicleInfo.size()) {
    logError("VehicleSelection: vehicle ", i, " has no info entry (", VehicleInfo.size(), " entries); nothing changes");
    return;
  }
  activateOnly(VehicleInfo, i);
}

void VehicleSelection::RestartFromVS() { ZELKApplication::LoadLevel(kGamePlayScene); }

void VehicleSelection::BackFromVS() { setShown(VehicleSelectionScreen, false); }

}  // namespace zelk
