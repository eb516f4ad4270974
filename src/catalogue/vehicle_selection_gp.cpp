/*
 * Runs the in-level picker from tile click to confirmed purchase. VehicleLockController remembers
 * the clicked tile and its parent, then stores an unlocked tile's id or opens one of two
 * dialogues. YES works on that remembered pair, so a click has to come first: it buys through the
 * tile's lock, then lets the parent's ContentHandler refresh. selectVehicle is a separate route
 * that loads the level at once.
 */
#include "catalogue/vehicle_selection_gp.h"

#include "app/zelk_application.h"
#include "catalogue/content_handler.h"
#include "catalogue/lock_controller_gp.h"
#include "catalogue/vehicle_ownership.h"
#include "level/level_flow.h"
#include "level/progress_keys.h"
#include "level_objects/required_refs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"

namespace zelk {

void VehicleSelectionGP::bind(TypeBuilder<VehicleSelectionGP>& b) {
  using V = VehicleSelectionGP;
  b.field("PurchaseDialogue", &V::PurchaseDialogue).required()
      .field("NotEnoughCoinsDialogue", &V::NotEnoughCoinsDialogue).required()
      .field("SelectedObj", &V::SelectedObj)
      .field("SelectedObjContent", &V::SelectedObjContent)
      .method("VehicleLockController", &V::VehicleLockController)
      .method("YES", &V::YES)
      .method("closeDailogue", &V::closeDailogue)
      .method("selectVehicle", &V::selectVehicle);
}

void VehicleSelectionGP::start() {
  requireRef(*this, "PurchaseDialogue", bool(PurchaseDialogue));
  requireRef(*this, "NotEnoughCoinsDialogue", bool(NotEnoughCoinsDialogue));
  // The grid normally sits inside the panel; a scene may keep it elsewhere.
  ContentHandler* content = object().getComponentInChildren<ContentHandler>(true);
  if (!content) content = engine().findObjectOfType<ContentHandler>(true);
  if (content) content->InitContent();
}

void VehicleSelectionGP::VehicleLockController(SceneObject* tile) {
  if (!tile) {
    logError("VehicleSelectionGP: a tile click named no object");
    return;
  }
  LockControllerGP* lock = tile->getComponent<LockControllerGP>();
  if (!lock) {
    logError("VehicleSelectionGP: tile ", tile->path(), " has no LockControllerGP; nothing picked");
    return;
  }
  // Set before the lock test, because YES runs later and has just these two fields to tell it
  // which tile was picked. A click refused above leaves the previous pick in place.
  SelectedObj = tile;
  SelectedObjContent = tile->parent();
  if (!lock->isLock) {
    prefs().setInt(keys::SelectedVehicleNum, lock->id);
    return;
  }
  // A balance equal to the price is enough: with 500 coins, a price of 500 opens the purchase
  // dialogue and 501 the other one.
  const bool cannotPay = prefs().getInt(keys::TotalCoins, 0) < lock->price;
  setShown(cannotPay ? NotEnoughCoinsDialogue : PurchaseDialogue, true);
}

void VehicleSelectionGP::YES() {
  SceneObject* tile = SelectedObj.get();
  if (!tile) {
    logError("VehicleSelectionGP: YES with no tile picked; closing the purchase dialogue");
    setShown(PurchaseDialogue, false);
    return;
  }
  // The purchase has to come before the refresh, since VehicleContentHandlerGP answers the refresh
  // by restarting the level.
  if (LockControllerGP* lock = tile->getComponent<LockControllerGP>()) lock->Purchased();
  SceneObject* parent = SelectedObjContent.get();
  ContentHandler* content = parent ? parent->getComponent<ContentHandler>() : nullptr;
  if (!content) {
    // Bought, but nobody restarts the level: close the dialogue so the grid is usable again.
    logError("VehicleSelectionGP: the parent of tile ", tile->path(),
             " has no ContentHandler; the purchase is stored, the level goes on");
    setShown(PurchaseDialogue, false);
    return;
  }
  content->RefreshAfterPurchase(tile);
  content->RefreshIgnorePurchase();
}

// Hides both dialogues, so it needs no record of which one is open.
void VehicleSelectionGP::closeDailogue() {
  setShown(PurchaseDialogue, false);
  setShown(NotEnoughCoinsDialogue, false);
}

void VehicleSelectionGP::selectVehicle(int v) {
  // This key is not the SelectedVehicleNum that tile clicks write.
  prefs().setInt(kSelectedCarKey, v);
  ZELKApplication::LoadLevel(kGamePlayScene);
}

}  // namespace zelk
