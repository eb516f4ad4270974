/*
 * Carries the showroom from offer to purchase to driving. A display's trigger stores
 * currentVehicleIndex, and the purchase and selection steps then work on that entry through
 * currentEntry. Ownership and balance are read from the preferences at each step instead of being
 * cached, so a purchase counts at once. selectCar makes the hand-over: it places the vehicle,
 * points the level and nitro at it, sets driving_ and starts the clock that lateUpdate had paused.
 */
#include "vehicle/third_person_vehicle_handler.h"

#include "level/game_controller.h"
#include "level/level_flow.h"
#include "level/progress_keys.h"
#include "level/timer.h"
#include "level_objects/nitro_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"
#include "platform/ui/canvas_group.h"

namespace zelk {

// Set in awake and cleared in onDestroy; the display triggers and the showroom keys reach the
// handler through it and check for null.
SceneInstance<ThirdPersonVehicleHandler> ThirdPersonVehicleHandler::Instance;

namespace {
constexpr const char* kPlayerCarTag = "PlayerCar";
// An unset reference is skipped, so a scene may leave out panels and buttons.
void show(const ObjectRef& o, bool on) {
  if (SceneObject* s = o.get()) s->setActive(on);
}
void setText(const Ref<Text>& t, const std::string& s) {
  if (Text* text = t.get()) text->text = s;
}
}  // namespace

// These strings are the names used for calls by name: the delayed "hideBlackOut" in selectCar
// depends on its entry here. showSelectCarButton is bound through a wrapper that takes the enum as
// an int.
void ThirdPersonVehicleHandler::bind(TypeBuilder<ThirdPersonVehicleHandler>& b) {
  b.field("coinsText", &ThirdPersonVehicleHandler::coinsText)
      .field("Timer", &ThirdPersonVehicleHandler::Timer)
      .field("Coins", &ThirdPersonVehicleHandler::Coins)
      .field("Pause", &ThirdPersonVehicleHandler::Pause)
      .field("selectCarButton", &ThirdPersonVehicleHandler::selectCarButton)
      .field("currentVehicle", &ThirdPersonVehicleHandler::currentVehicle)
      .field("playerVehicleArray", &ThirdPersonVehicleHandler::playerVehicleArray)
      .field("DisableObjectsAfterSelection", &ThirdPersonVehicleHandler::DisableObjectsAfterSelection)
      .field("EnableObjectsAfterSelection", &ThirdPersonVehicleHandler::EnableObjectsAfterSelection)
      .field("BlackOut", &ThirdPersonVehicleHandler::BlackOut)
      .field("currentVehicleIndex", &ThirdPersonVehicleHandler::currentVehicleIndex, 0)
      .field("purchaseDialog", &ThirdPersonVehicleHandler::purchaseDialog)
      .field("coinsTextInDialog", &ThirdPersonVehicleHandler::coinsTextInDialog)
      .field("purchaseObject", &ThirdPersonVehicleHandler::purchaseObject)
      .field("coinsTextInPurchaseBtn", &ThirdPersonVehicleHandler::coinsTextInPurchaseBtn)
      .field("VehicleProperties", &ThirdPersonVehicleHandler::VehicleProperties)
      .field("Heading", &ThirdPersonVehicleHandler::Heading)
      .field("carCamera", &ThirdPersonVehicleHandler::carCamera)
      .method("showSelectCarButton", &ThirdPersonVehicleHandler::showSelectCarButtonByValue)
      .method("hideSelectCarButton", &ThirdPersonVehicleHandler::hideSelectCarButton)
      .method("selectCar", &ThirdPersonVehicleHandler::selectCar)
      .method("showPurchaseDialog", &ThirdPersonVehicleHandler::showPurchaseDialog)
      .method("yesBtnPurchaseDialog", &ThirdPersonVehicleHandler::yesBtnPurchaseDialog)
      .method("noBtnPurchaseDialog", &ThirdPersonVehicleHandler::noBtnPurchaseDialog)
      .method("hideBlackOut", &ThirdPersonVehicleHandler::hideBlackOut)
      .method("ResetCarPosition", &ThirdPersonVehicleHandler::ResetCarPosition);
}

void ThirdPersonVehicleHandler::awake() {
  Instance.set(this);
  if (playerVehicleArray.empty())
    logError("ThirdPersonVehicleHandler on \"", object().path(), "\": playerVehicleArray is empty; no display can be offered");
  // A missing vehicle object is only reported; the entry stays in the array, so the indices of the
  // others do not shift.
  for (size_t i = 0; i < playerVehicleArray.size(); ++i)
    if (!playerVehicleArray[i].vehicleObject)
      logError("ThirdPersonVehicleHandler on \"", object().path(), "\": playerVehicleArray[", i,
               "].vehicleObject is not set; that vehicle cannot be selected");
}

void ThirdPersonVehicleHandler::onDestroy() { Instance.clear(this); }

void ThirdPersonVehicleHandler::start() { show(Timer, false); }

void ThirdPersonVehicleHandler::lateUpdate() {
  // The level controller starts its countdown on the first frame; in the showroom the clock
  // waits for the hand-over to driving, so browsing can never run out of time.
  if (!clockChecked_) {
    clockChecked_ = true;
    // If selectCar has already run before the first lateUpdate, pausing now would stop the clock
    // it has just started.
    if (!driving_)
      if (GameController* gc = GameController::Instance.get())
        if (auto* clock = gc->object().getComponent<::zelk::Timer>()) clock->PauseTimer();
  }
  // Refreshed each frame, so a balance changed elsewhere appears without a notification.
  setText(coinsText, std::to_string(prefs().getInt(keys::TotalCoins, 0)));
}

// The first match wins if a name occurs twice. A name that is not found gives 0, as does an empty
// array, so callers go through currentEntry for the bounds check.
int ThirdPersonVehicleHandler::getCarIndex(VEHICLE_LIST name) const {
  for (size_t i = 0; i < playerVehicleArray.size(); ++i)
    if (playerVehicleArray[i].vehicleName == name) return int(i);
  return 0;
}

// Only a stored 1 counts as bought; a vehicle with no entry reads as 0. Free vehicles are handled
// by owned, which does not need a stored value.
bool ThirdPersonVehicleHandler::isPurchased(VEHICLE_LIST name) const {
  return prefs().getInt(vehicleListName(name), 0) == 1;
}

// Returns null for an index outside the array, which covers both an empty catalogue and a bad
// value in the bound index field. The pointer refers into playerVehicleArray, so it holds only
// while that vector is not resized.
const CarInfo* ThirdPersonVehicleHandler::currentEntry() const {
  if (currentVehicleIndex < 0 || size_t(currentVehicleIndex) >= playerVehicleArray.size()) return nullptr;
  return &playerVehicleArray[size_t(currentVehicleIndex)];
}

// Makes the named vehicle the current offer and refreshes all that depends on it. The index is
// stored first, because purchase and selection later read it rather than receiving a name.
void ThirdPersonVehicleHandler::showSelectCarButton(VEHICLE_LIST name) {
  currentVehicleIndex = getCarIndex(name);
  logInfo("current vehicle index ", currentVehicleIndex);
  const CarInfo* e = currentEntry();
  if (!e) return;  // empty catalogue, reported when created
  // Exactly one of the two buttons: overlapping displays must not leave a free select button
  // beside a vehicle that still has to be bought.
  const bool isOwned = owned(*e);
  show(selectCarButton, isOwned);
  show(purchaseObject, !isOwned);
  if (!isOwned) setText(coinsTextInPurchaseBtn, priceText(e->price));
  // Panels pair with vehicles by position: panel 2 belongs to playerVehicleArray[2]. Both lists
  // must keep the same order; the loop also hides the panel of the previous display.
  for (size_t i = 0; i < VehicleProperties.size(); ++i) show(VehicleProperties[i], int(i) == currentVehicleIndex);
  show(Heading, true);
  if (SceneObject* h = Heading.get())
    if (auto* t = h->getComponent<Text>()) t->text = e->Heading;
}

// Clears the display only. currentVehicleIndex keeps its value, so the last offer remains the
// current entry.
void ThirdPersonVehicleHandler::hideSelectCarButton() {
  show(selectCarButton, false);
  show(purchaseObject, false);
  for (const ObjectRef& p : VehicleProperties) show(p, false);
  show(Heading, false);
}

void ThirdPersonVehicleHandler::showPurchaseDialog() {
  const CarInfo* e = currentEntry();
  if (!e) return;
  // A balance equal to the price is enough: with a price of 500, 500 coins open the dialog and 499
  // lead to the lack-coins dialog. Nothing is spent here.
  if (prefs().getInt(keys::TotalCoins, 0) < e->price) {
    if (GameController* gc = GameController::Instance.get()) gc->showLackCoinsDialog();
    else logError("ThirdPersonVehicleHandler: no GameController in the scene to show the lack-coins dialog");
    return;
  }
  show(purchaseDialog, true);
  setText(coinsTextInDialog, priceText(e->price));
}

void ThirdPersonVehicleHandler::yesBtnPurchaseDialog() {
  const CarInfo* e = currentEntry();
  if (!e) return;
  Preferences& store = prefs();
  const int balance = store.getInt(keys::TotalCoins, 0);
  // An owned vehicle skips the payment, so a repeated confirmation does not charge twice; the
  // buttons below are still brought up to date.
  if (!owned(*e)) {
    // The balance may have changed while the dialog was open; coins never go below zero.
    if (balance < e->price) {
      show(purchaseDialog, false);
      if (GameController* gc = GameController::Instance.get()) gc->showLackCoinsDialog();
      return;
    }
    // The new balance comes from the value checked above: 1200 coins less a price of 500 leaves
    // 700.
    store.setInt(vehicleListName(e->vehicleName), 1);
    store.setInt(keys::TotalCoins, balance - e->price);
  }
  setText(coinsText, std::to_string(store.getInt(keys::TotalCoins, 0)));
  show(purchaseDialog, false);
  // Swaps the purchase button for the select button at once, without the player having to leave
  // and re-enter the display.
  show(purchaseObject, false);
  show(selectCarButton, true);
}

void ThirdPersonVehicleHandler::noBtnPurchaseDialog() { show(purchaseDialog, false); }

// Hands the level over from browsing to driving. Without a current entry or ownership it returns
// before changing anything; a missing controller, clock or start point is logged and the remaining
// steps still run.
void ThirdPersonVehicleHandler::selectCar() {
  const CarInfo* e = currentEntry();
  if (!e) return;
  // Checked again here because the method is also bound by name and can be called without the
  // select button showing.
  if (!owned(*e)) {
    logError("ThirdPersonVehicleHandler: ", vehicleListName(e->vehicleName), " is not bought; not selected");
    return;
  }
  GameController* gc = GameController::Instance.get();
  if (!gc) logError("ThirdPersonVehicleHandler: no GameController in the scene; the level clock does not start");
  show(BlackOut, true);
  // Free mode hides the clock display and leaves Pause as it is; the clock itself is still started
  // further down.
  if (gc && gc->isFreeMode) {
    show(Timer, false);
    show(Coins, true);
  } else {
    show(Timer, true);
    show(Coins, true);
    show(Pause, true);
  }

  // Kept as a member because ResetCarPosition later acts on this vehicle.
  currentVehicle = e->vehicleObject;
  show(e->vehicleDummyModel, false);
  if (SceneObject* v = currentVehicle.get()) {
    const LevelInfos* level = gc ? gc->levelAt(gc->currentLevelNo) : nullptr;
    // Moving comes before activation, so a vehicle that was inactive first appears at the start
    // point and not at its old place.
    if (SceneObject* place = level ? level->PlayerPosition.get() : nullptr) moveToPlacement(*v, *place);
    else logError("ThirdPersonVehicleHandler: the level has no start point; the vehicle stays where it stands");
    v->setActive(true);
    // The level's bounds and its reset watch the car being driven.
    if (gc) gc->currentVehicle = currentVehicle;
    // The nitro boosts the car being driven, no longer the one the level started with.
    if (NitroManager* nitro = NitroManager::Instance.get()) nitro->setCurrentCar(v);
  }

  // Disabling runs first, so an object in both lists ends up enabled.
  for (const ObjectRef& o : DisableObjectsAfterSelection) show(o, false);
  for (const ObjectRef& o : EnableObjectsAfterSelection) show(o, true);

  // From here on lateUpdate no longer applies the showroom hold.
  driving_ = true;
  if (gc) {
    if (auto* clock = gc->object().getComponent<::zelk::Timer>()) {
      clock->StartTimer(kDrivingClockStart);
      logInfo("Showroom: driving ", vehicleListName(e->vehicleName), ", level clock from ", clock->CurrentTime);
    } else {
      logError("ThirdPersonVehicleHandler: the level controller has no Timer; the clock does not start");
    }
  }
  show(carCamera, true);
  // The trigger's exit event may not come once the player is driving, so the offer is removed
  // explicitly.
  hideSelectCarButton();
  invoke("hideBlackOut", kBlackOutSeconds);
}

void ThirdPersonVehicleHandler::hideBlackOut() {
  SceneObject* b = BlackOut.get();
  if (!b) return;
  b->setActive(false);
  if (auto* g = b->getComponent<CanvasGroup>()) g->setAlpha(1);  // the next black-out starts opaque
}

// Does nothing while no vehicle is set; otherwise passes the lift of 3 metres to resetVehicle.
void ThirdPersonVehicleHandler::ResetCarPosition() {
  if (SceneObject* v = currentVehicle.get()) resetVehicle(*v, kResetLift);
}

void ThirdPersonCarSelection::bind(TypeBuilder<ThirdPersonCarSelection>& b) {
  b.field("currentCarName", &ThirdPersonCarSelection::currentCarName, VEHICLE_LIST::ElectricSedan);
}

// Other bodies entering the volume are ignored; only the tag decides, so any object carrying it
// can bring up the offer.
void ThirdPersonCarSelection::onTriggerEnter(const Contact& c) {
  if (!c.other || !c.other->compareTag(kPlayerCarTag)) return;
  if (ThirdPersonVehicleHandler* h = ThirdPersonVehicleHandler::Instance.get()) h->showSelectCarButton(currentCarName);
  else logError("ThirdPersonCarSelection on \"", object().path(), "\": no ThirdPersonVehicleHandler in the scene");
}

void ThirdPersonCarSelection::onTriggerExit(const Contact& c) {
  if (!c.other || !c.other->compareTag(kPlayerCarTag)) return;
  if (ThirdPersonVehicleHandler* h = ThirdPersonVehicleHandler::Instance.get()) h->hideSelectCarButton();
}

}  // namespace zelk
