/*
 * Turns presses on screen elements into virtual button states, decides per frame which touch
 * controls are visible, and writes the dashboard values into labels. Hiding a control and
 * releasing its button are linked: disabling an element runs onDisable(), which lets go of what it
 * held.
 */
#include "vehicle/drive_hud.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/vehicle/steering_settings.h"

namespace zelk {

void OnScreenButton::bind(TypeBuilder<OnScreenButton>& b) { b.field("button", &OnScreenButton::button, std::string()); }

// Just the first pointer sets the button and the last one clears it: with two fingers the count
// goes 1, 2, 1, 0 and the input changes at the first and last step.
void OnScreenButton::onPointerDown(const UiPointer&) {
  if (pressed_++ == 0 && !button.empty()) engine().input().setButton(button, true);
}

void OnScreenButton::onPointerUp(const UiPointer&) {
  if (pressed_ > 0 && --pressed_ == 0 && !button.empty()) engine().input().setButton(button, false);
}

void OnScreenButton::onDisable() {
  if (pressed_ > 0 && !button.empty()) engine().input().setButton(button, false);
  // With the count at zero, a pointer-up arriving after the disable is ignored.
  pressed_ = 0;
}

void TouchControls::bind(TypeBuilder<TouchControls>& b) {
  b.field("buttonsOnly", &TouchControls::buttonsOnly).field("wheelOnly", &TouchControls::wheelOnly);
}

void TouchControls::apply() {
  const bool touch = engine().input().touchSeen();
  const MobileController scheme = SteeringSettings::shared().mobileController;
  auto listed = [](const std::vector<ObjectRef>& list, const SceneObject* o) {
    for (const ObjectRef& r : list)
      if (r.get() == o) return true;
    return false;
  };
  for (SceneObject* child : object().children()) {
    // A child in neither list depends on touch alone. One in both follows the buttonsOnly rule,
    // which is tested first.
    bool show = touch;
    if (listed(buttonsOnly, child)) show = show && scheme == MobileController::TouchButtons;
    else if (listed(wheelOnly, child)) show = show && scheme == MobileController::SteeringWheel;
    if (child->activeSelf() != show) child->setActive(show);
  }
}

void DashboardPanel::bind(TypeBuilder<DashboardPanel>& b) {
  b.field("speedText", &DashboardPanel::speedText)
      .field("gearText", &DashboardPanel::gearText)
      .field("dashboard", &DashboardPanel::dashboard);
}

void DashboardPanel::start() {
  // An assigned dashboard is kept; otherwise one already on this object is reused before a new one
  // is added.
  if (!dashboard) {
    VehicleDashboard* own = getComponent<VehicleDashboard>();
    dashboard = own ? own : object().addComponent<VehicleDashboard>();
  }
}

void DashboardPanel::lateUpdate() {
  VehicleDashboard* d = dashboard.get();
  if (!d) return;
  // Rounds to nearest: 49.6 shows as 50, where a plain int cast would give 49.
  if (Text* t = speedText.get()) t->SetText(std::to_string(int(std::lround(d->speed))) + " km/h");
  if (Text* t = gearText.get()) t->SetText(d->gear);
}

}  // namespace zelk
