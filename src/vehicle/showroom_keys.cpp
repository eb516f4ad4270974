/*
 * Polls two named buttons and forwards a release to the handler of whatever is on screen. It keeps
 * no state: visibility of the dialogs and buttons decides the action, and each branch ends the
 * update.
 */
#include "vehicle/showroom_keys.h"

#include "level/game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "vehicle/third_person_vehicle_handler.h"

namespace zelk {

namespace {
bool onScreen(const ObjectRef& o) {
  SceneObject* s = o.get();
  return s && s->activeInHierarchy();
}
}  // namespace

void ShowroomKeys::update() {
  ThirdPersonVehicleHandler* showroom = ThirdPersonVehicleHandler::Instance.get();
  if (!showroom) return;
  const Input& in = engine().input();
  const bool confirm = in.getButtonUp(confirmButton);
  const bool cancel = in.getButtonUp(cancelButton);
  if (!confirm && !cancel) return;

  GameController* gc = GameController::Instance.get();
  // With this dialog up, either button closes it, and nothing beneath it reacts.
  if (gc && onScreen(gc->lackCoinsDialog)) {
    gc->okBtnLackCoinsDialog();
    return;
  }
  if (onScreen(showroom->purchaseDialog)) {
    // If both buttons are released in one frame, confirm wins.
    if (confirm) showroom->yesBtnPurchaseDialog();
    else showroom->noBtnPurchaseDialog();
    return;
  }
  if (!confirm) return;
  if (onScreen(showroom->purchaseObject)) showroom->showPurchaseDialog();
  else if (onScreen(showroom->selectCarButton)) showroom->selectCar();
}

}  // namespace zelk
