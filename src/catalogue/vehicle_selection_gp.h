#pragma once
// The vehicle picker panel inside a level: a grid of tiles (each a LockControllerGP, all
// children of one object carrying the grid's ContentHandler). Picking an owned tile stores its
// vehicle under "SelectedVehicleNum"; picking a locked one opens the purchase dialogue, or the
// not-enough-coins dialogue when the balance is short. Confirming buys the tile's vehicle and
// hands over to the content handler, which restarts the level with it.
#include "platform/core/component.h"

namespace zelk {

class VehicleSelectionGP : public Component {
  ZELK_COMPONENT(VehicleSelectionGP)
 public:
  ObjectRef PurchaseDialogue, NotEnoughCoinsDialogue;
  ObjectRef SelectedObj;         // the tile last clicked
  ObjectRef SelectedObjContent;  // its parent, carrying the content handler

  void start() override;

  // A tile was clicked (forwarded by the content handler's VehicleSelect).
  void VehicleLockController(SceneObject* tile);
  void YES();  // the purchase dialogue's confirm
  void closeDailogue();
  void selectVehicle(int v);  // stores "SelectedCar" and restarts the level

  static void bind(TypeBuilder<VehicleSelectionGP>& b);
};

}  // namespace zelk
