#include "vehicle/drive_hud.h"

#include <cmath>

#include "platform/core/engine.h"

namespace zelk {

void OnScreenButton::bind(TypeBuilder<OnScreenButton>& b) { b.field("button", &OnScreenButton::button, std::string()); }

void OnScreenButton::onPointerDown(const UiPointer&) {
  if (pressed_++ == 0 && !button.empty()) engine().input().setButton(button, true);
}

void OnScreenButton::onPointerUp(const UiPointer&) {
  if (pressed_ > 0 && --pressed_ == 0 && !button.empty()) engine().input().setButton(button, false);
}

void OnScreenButton::onDisable() {
  if (pressed_ > 0 && !button.empty()) engine().input().setButton(button, false);
  pressed_ = 0;
}

void TouchControls::apply() {
  const bool show = engine().input().touchSeen();
  for (SceneObject* child : object().children())
    if (child->activeSelf() != show) child->setActive(show);
}

void DashboardPanel::bind(TypeBuilder<DashboardPanel>& b) {
  b.field("speedText", &DashboardPanel::speedText)
      .field("gearText", &DashboardPanel::gearText)
      .field("dashboard", &DashboardPanel::dashboard);
}

void DashboardPanel::start() {
  if (!dashboard) {
    VehicleDashboard* own = getComponent<VehicleDashboard>();
    dashboard = own ? own : object().addComponent<VehicleDashboard>();
  }
}

void DashboardPanel::lateUpdate() {
  VehicleDashboard* d = dashboard.get();
  if (!d) return;
  if (Text* t = speedText.get()) t->SetText(std::to_string(int(std::lround(d->speed))) + " km/h");
  if (Text* t = gearText.get()) t->SetText(d->gear);
}

}  // namespace zelk
