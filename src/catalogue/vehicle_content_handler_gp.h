#pragma once
// The content handler of the in-level vehicle picker. Each tile's button calls `VehicleSelect`
// with the tile; once a tile is bought it stores the tile's vehicle under "SelectedVehicleNum",
// switches the level controller's vehicles to it and restarts the level. `GPC` is the object of
// the level controller: the mission controller (GameplayController) or the stunt and free-mode
// controller (GameController), whichever it carries.
#include <vector>

#include "catalogue/content_handler.h"
#include "catalogue/vehicle_selection_gp.h"

namespace zelk {

class VehicleContentHandlerGP : public ContentHandler {
  ZELK_COMPONENT(VehicleContentHandlerGP)
 public:
  Ref<VehicleSelectionGP> VS;
  ObjectRef GPC;

  void start() override;

  void VehicleSelect(SceneObject* tile);  // forwards to VS's VehicleLockController
  void InitContent() override {}
  void RefreshAfterPurchase(SceneObject* tile) override;
  void RefreshIgnorePurchase() override {}

  // The level controller's vehicle list; null when GPC carries neither controller.
  std::vector<ObjectRef>* levelVehicles() const;

  static void bind(TypeBuilder<VehicleContentHandlerGP>& b);
};

}  // namespace zelk
