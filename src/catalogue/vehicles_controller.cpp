/*
 * Runs the garage: browsing, showing figures, locking and buying. The methods share
 * SelectedVehicle, the browsed index, which is separate from the stored index that NextBtnPressed
 * writes. Browsing changes SelectedVehicle and calls ShowVehicles, which shows one model and
 * refreshes its lock widgets and labels; update then eases the sliders toward its figures frame by
 * frame. Buying goes through the vehicle's own lock record, after which the widgets are refreshed.
 */
#include "catalogue/vehicles_controller.h"

#include <algorithm>

#include "catalogue/vehicle_lock_controller.h"
#include "catalogue/vehicle_specifications.h"
#include "level/level_flow.h"
#include "level/progress_keys.h"
#include "level_objects/required_refs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"

namespace zelk {

namespace {
// An unset label is skipped, so a scene may leave out the optional texts.
void setText(const Ref<Text>& label, const std::string& s) {
  if (Text* t = label.get()) t->text = s;
}
// One step of a display slider toward its figure: the share of the remaining distance covered
// grows with the frame's game time, so the approach looks the same at any frame rate.
void ease(const Ref<Slider>& slider, float target, float share) {
  Slider* s = slider.get();
  if (!s) return;
  // From 50 toward 100 with a share of 0.08, the slider moves to 54; a share of 1 lands on the
  // target.
  s->setValue(s->value + (target - s->value) * share, false);
}
}  // namespace

void VehiclesController::bind(TypeBuilder<VehiclesController>& b) {
  using V = VehiclesController;
  b.field("Vehicles", &V::Vehicles).required()
      .field("LockIcon", &V::LockIcon).required()
      .field("VehiclePrice", &V::VehiclePrice).required()
      .field("CarMenu", &V::CarMenu).required()
      .field("PurchaseButton", &V::PurchaseButton).required()
      .field("NotEnoughCoinsDialog", &V::NotEnoughCoinsDialog).required()
      .field("SelectedVehicle", &V::SelectedVehicle, 0)
      .field("Speed", &V::Speed)
      .field("Brakes", &V::Brakes)
      .field("Acceleration", &V::Acceleration)
      .field("Power", &V::Power)
      .field("Nos", &V::Nos)
      .field("DriveTrain", &V::DriveTrain)
      .field("Name", &V::Name)
      .field("TotalPointsText", &V::TotalPointsText)
      .field("NameGlobal", &V::NameGlobal)
      .field("TotalPointsTextGlobal", &V::TotalPointsTextGlobal)
      .field("NextBtn", &V::NextBtn)
      .field("PrevBtn", &V::PrevBtn)
      .method("SelectVehicle", &V::SelectVehicle)
      .method("NextVehicle", &V::NextVehicle)
      .method("PreviousVehicle", &V::PreviousVehicle)
      .method("SelectOrBuy", &V::SelectOrBuy)
      .method("PurchaseVehicle", &V::PurchaseVehicle)
      .method("Ok_NotEnoughCoins", &V::Ok_NotEnoughCoins)
      .method("CancelBtnPressed", &V::CancelBtnPressed)
      .method("NextBtnPressed", &V::NextBtnPressed)
      .method("ShowVehicles", &V::ShowVehicles)
      .method("VehiclesLockController", &V::VehiclesLockController)
      .method("VehicleSpecifications", &V::VehicleSpecifications);
}

// Null stands for an index outside the list, an empty entry or a model without the component, so
// callers need one test for all three.
zelk::VehicleLockController* VehiclesController::lockOf(int i) const {
  if (i < 0 || i >= count()) return nullptr;
  SceneObject* v = Vehicles[size_t(i)].get();
  return v ? v->getComponent<zelk::VehicleLockController>() : nullptr;
}

// The zelk:: prefix is required: inside this class the plain name VehicleSpecifications means the
// method, not the component type.
zelk::VehicleSpecifications* VehiclesController::specificationsOf(int i) const {
  if (i < 0 || i >= count()) return nullptr;
  SceneObject* v = Vehicles[size_t(i)].get();
  return v ? v->getComponent<zelk::VehicleSpecifications>() : nullptr;
}

zelk::VehicleSpecifications* VehiclesController::GetSeletedVehicleSpecifications() const {
  return specificationsOf(SelectedVehicle);
}

bool VehiclesController::locked(int i) const {
  zelk::VehicleLockController* lock = lockOf(i);
  if (!lock) return false;
  // A model that has never been shown has not refreshed its lock yet.
  lock->Unlock();
  return lock->islocked;
}

// The in-level picker writes its tile ids under the same key, so the number need not be an index
// here. With 5 vehicles, 4 is kept, while 5 and -1 give 0.
int VehiclesController::storedVehicle() const {
  const int stored = prefs().getInt(keys::SelectedVehicleNum, 0);
  return stored >= 0 && stored < count() ? stored : 0;
}

void VehiclesController::start() {
  requireRef(*this, "LockIcon", bool(LockIcon));
  requireRef(*this, "VehiclePrice", bool(VehiclePrice));
  requireRef(*this, "CarMenu", bool(CarMenu));
  requireRef(*this, "PurchaseButton", bool(PurchaseButton));
  requireRef(*this, "NotEnoughCoinsDialog", bool(NotEnoughCoinsDialog));
  if (Vehicles.empty()) logError("VehiclesController on ", object().path(), ": Vehicles is empty; the garage shows nothing");
  // The tests are chained, so a vehicle reports just the first problem found.
  for (int i = 0; i < count(); ++i) {
    SceneObject* v = Vehicles[size_t(i)].get();
    if (!v) logError("VehiclesController: vehicle ", i, " names no object");
    else if (!lockOf(i)) logError("VehiclesController: vehicle ", i, " (", v->path(), ") has no VehicleLockController; it counts as owned");
    else if (!specificationsOf(i)) logError("VehiclesController: vehicle ", i, " (", v->path(), ") has no VehicleSpecifications; its figures stay blank");
  }

  // Read raw as well, so that a fallback to vehicle 0 can be told from a stored 0 and logged.
  const int stored = prefs().getInt(keys::SelectedVehicleNum, 0);
  SelectedVehicle = storedVehicle();
  if (stored != SelectedVehicle && count() > 0)
    logError("VehiclesController: stored \"", keys::SelectedVehicleNum, "\" ", stored, " is not a garage vehicle (0..",
             count() - 1, "); showing vehicle 0");
  ShowVehicles();
}

void VehiclesController::update() {
  // A frame of 0.02 s gives a share of 0.08. From 0.25 s up the share is capped at 1, so a long
  // frame cannot push a slider past its figure.
  const float share = std::min(1.0f, engine().time().deltaTime() * kSliderRate);
  if (zelk::VehicleSpecifications* s = GetSeletedVehicleSpecifications()) {
    ease(Speed, s->Speed, share);
    ease(Brakes, s->Brakes, share);
    ease(Acceleration, s->Acceleration, share);
    ease(Power, s->Power, share);
    ease(Nos, s->Nos, share);
    setText(TotalPointsText, std::to_string(s->points()));
  }
  // Looked up afresh each frame, so a newly stored vehicle reaches the headline without any call
  // from the code that stored it.
  if (zelk::VehicleSpecifications* owned = specificationsOf(storedVehicle())) {
    setText(NameGlobal, owned->Name);
    setText(TotalPointsTextGlobal, std::to_string(owned->points()));
  }
}

void VehiclesController::ShowVehicles() {
  setShown(NextBtn, true);
  setShown(PrevBtn, true);
  for (int i = 0; i < count(); ++i) {
    // The lock widgets and labels are set for the browsed entry alone; the other models are just
    // hidden.
    if (i == SelectedVehicle) {
      VehiclesLockController(i);
      setShown(Vehicles[size_t(i)], true);
      VehicleSpecifications(i);
    } else {
      setShown(Vehicles[size_t(i)], false);
    }
  }
}

void VehiclesController::VehiclesLockController(int i) {
  if (i < 0 || i >= count()) return;
  if (locked(i)) {
    setShown(LockIcon, true);
    setShown(CarMenu, false);
    setShown(PurchaseButton, true);
    // lockOf cannot give null here, because locked returns true only for a vehicle that has a lock
    // record.
    setText(VehiclePrice, std::to_string(lockOf(i)->price));
  } else {
    setShown(LockIcon, false);
    setShown(CarMenu, true);
    setShown(PurchaseButton, false);
  }
}

void VehiclesController::VehicleSpecifications(int i) {
  if (i < 0 || i >= count()) return;
  // Set before the lookup, so a vehicle without specifications still becomes the browsed one.
  SelectedVehicle = i;
  zelk::VehicleSpecifications* s = specificationsOf(i);
  if (!s) return;
  setText(DriveTrain, s->DriveTerrain);
  setText(Name, s->Name);
  setText(NameGlobal, s->Name);
}

void VehiclesController::SelectVehicle(int v) {
  if (v < 0 || v >= count()) return;
  SelectedVehicle = v;
  ShowVehicles();
}

void VehiclesController::NextVehicle() {
  if (count() == 0) return;
  // An index outside the list is brought back in as well. With 4 vehicles, 2 goes to 3, while 3, 9
  // and -1 all go to 0.
  SelectedVehicle = SelectedVehicle >= count() - 1 || SelectedVehicle < 0 ? 0 : SelectedVehicle + 1;
  ShowVehicles();
}

void VehiclesController::PreviousVehicle() {
  if (count() == 0) return;
  // The mirror of NextVehicle: with 4 vehicles, 2 goes to 1, while 0, -1 and 9 all go to 3.
  SelectedVehicle = SelectedVehicle <= 0 || SelectedVehicle > count() - 1 ? count() - 1 : SelectedVehicle - 1;
  ShowVehicles();
}

// Does nothing for an owned vehicle; storing the choice is left to NextBtnPressed.
void VehiclesController::SelectOrBuy() {
  if (locked(SelectedVehicle)) PurchaseVehicle();
}

void VehiclesController::PurchaseVehicle() {
  zelk::VehicleLockController* lock = lockOf(SelectedVehicle);
  if (!lock) {
    logError("VehiclesController: vehicle ", SelectedVehicle, " has no VehicleLockController; nothing to buy");
    return;
  }
  // Purchase makes the same balance check but merely logs a refusal, so the test is needed here to
  // show the player the dialogue.
  if (prefs().getInt(keys::TotalCoins, 0) < lock->price) {
    setShown(NotEnoughCoinsDialog, true);
    return;
  }
  lock->Purchase();
  // Reads the lock state again, so the lock icon and purchase button go away only if the purchase
  // went through.
  VehiclesLockController(SelectedVehicle);
}

void VehiclesController::Ok_NotEnoughCoins() { setShown(NotEnoughCoinsDialog, false); }

void VehiclesController::CancelBtnPressed() {
  // Backing out matters only while a locked vehicle is on view: the garage then returns to the
  // stored one. An owned vehicle stays where it is.
  if (!locked(SelectedVehicle)) return;
  SelectedVehicle = storedVehicle();
  ShowVehicles();
}

void VehiclesController::NextBtnPressed() {
  // The range tests are needed because locked returns false for an index outside the list, which
  // would otherwise be stored as if it were an owned vehicle.
  if (SelectedVehicle < 0 || SelectedVehicle >= count() || locked(SelectedVehicle)) return;
  prefs().setInt(keys::SelectedVehicleNum, SelectedVehicle);
}

}  // namespace zelk
