/*
 * Carries a tile click to the picker and turns a confirmed purchase into a level restart with the
 * bought vehicle. Clicks pass through VehicleSelect to the picker in VS; after a purchase the
 * picker calls RefreshAfterPurchase on the handler of the tile's parent. That method stores the
 * tile's id, shows the list entry with that index and loads the level scene, so tile ids and the
 * level controller's list must share one numbering.
 */
#include "catalogue/vehicle_content_handler_gp.h"

#include "app/zelk_application.h"
#include "catalogue/lock_controller_gp.h"
#include "catalogue/vehicle_ownership.h"
#include "level/game_controller.h"
#include "level/gameplay_controller.h"
#include "level/level_flow.h"
#include "level/progress_keys.h"
#include "level_objects/required_refs.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"

namespace zelk {

void VehicleContentHandlerGP::bind(TypeBuilder<VehicleContentHandlerGP>& b) {
  using V = VehicleContentHandlerGP;
  b.base<ContentHandler>()
      .field("VS", &V::VS).required()
      .field("GPC", &V::GPC).required()
      .method("VehicleSelect", &V::VehicleSelect);
}

// The pointer leads to the component's own list, not a copy, so use it at once and do not keep it.
// A GameplayController is tried first and wins if the object carries both.
std::vector<ObjectRef>* VehicleContentHandlerGP::levelVehicles() const {
  SceneObject* controller = GPC.get();
  if (!controller) return nullptr;
  if (auto* mission = controller->getComponent<GameplayController>()) return &mission->Vehicles;
  if (auto* stunt = controller->getComponent<GameController>()) return &stunt->Vehicles;
  return nullptr;
}

void VehicleContentHandlerGP::start() {
  requireRef(*this, "VS", bool(VS));
  if (requireRef(*this, "GPC", bool(GPC)) && !levelVehicles())
    logError("VehicleContentHandlerGP on ", object().path(), ": GPC \"", GPC->path(),
             "\" carries neither a GameplayController nor a GameController; a purchase cannot switch vehicles");
}

void VehicleContentHandlerGP::VehicleSelect(SceneObject* tile) {
  if (VehicleSelectionGP* picker = VS.get()) picker->VehicleLockController(tile);
  else logError("VehicleContentHandlerGP on ", object().path(), ": VS names no VehicleSelectionGP; the tile click is lost");
}

void VehicleContentHandlerGP::RefreshAfterPurchase(SceneObject* tile) {
  logError("Vehicle is Purchased Nowwwwww");
  // VS may be unset, so the dialogue can be null and is tested before each use below.
  SceneObject* dialogue = VS ? VS->PurchaseDialogue.get() : nullptr;
  LockControllerGP* lock = tile ? tile->getComponent<LockControllerGP>() : nullptr;
  if (!lock) {
    logError("VehicleContentHandlerGP: the bought tile has no LockControllerGP; the vehicle stays as it is");
    if (dialogue) dialogue->setActive(false);
    return;
  }
  const int chosen = lock->id;
  // Stored before either LoadLevel call, so the restarted level can find the choice.
  prefs().setInt(keys::SelectedVehicleNum, chosen);
  bool restarted = false;
  if (std::vector<ObjectRef>* vehicles = levelVehicles()) {
    // With chosen = 2 and four vehicles, 0 and 1 are hidden, 2 is shown and the restart requested,
    // and 3 is still hidden because the loop runs on.
    for (size_t i = 0; i < vehicles->size(); ++i) {
      if (int(i) == chosen) {
        setShown((*vehicles)[i], true);
        if (dialogue) dialogue->setActive(false);
        ZELKApplication::LoadLevel(kGamePlayScene);
        restarted = true;
      } else {
        setShown((*vehicles)[i], false);
      }
    }
    if (!restarted)
      logError("VehicleContentHandlerGP: vehicle ", chosen, " is not in the level's ", vehicles->size(),
               " vehicles; the level restarts and its controller picks the vehicle");
  } else {
    logError("VehicleContentHandlerGP: no level controller on GPC; the level restarts with the stored vehicle");
  }
  // A player who has just paid always gets the restart, even when the scene's lists disagree.
  if (!restarted) {
    // Reached when there is no list or no entry for the id; the flag keeps the level from being
    // loaded twice.
    if (dialogue) dialogue->setActive(false);
    ZELKApplication::LoadLevel(kGamePlayScene);
  }
}

}  // namespace zelk
