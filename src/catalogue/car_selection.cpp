/*
 * Opens and closes the picker window by switching its own object, and stores the picked number.
 */
#include "catalogue/car_selection.h"

#include "catalogue/vehicle_ownership.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"

namespace zelk {

void CarSelection::bind(TypeBuilder<CarSelection>& b) {
  b.method("selectCar", &CarSelection::selectCar)
      .method("showSelectCarWindow", &CarSelection::showSelectCarWindow)
      .method("backFromSelection", &CarSelection::backFromSelection);
}

void CarSelection::start() {
  // Opening sets opened_ before activating the object, so this test already sees it when the first
  // frame comes.
  if (!opened_) object().setActive(false);
}

// Only stores the number; the window stays open until backFromSelection.
void CarSelection::selectCar(int i) { prefs().setInt(kSelectedCarKey, i); }

void CarSelection::showSelectCarWindow() {
  opened_ = true;
  object().setActive(true);
}

void CarSelection::backFromSelection() { object().setActive(false); }

}  // namespace zelk
