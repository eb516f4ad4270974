#pragma once
// Glue between the driving HUD and the vehicle package: on-screen pedals and steering buttons
// that hold the virtual inputs cars read, the rule that shows them only on touch devices, and
// the dashboard labels.
#include <string>
#include <vector>

#include "platform/ui/text.h"
#include "platform/ui/ui_behaviour.h"
#include "platform/vehicle/vehicle_dashboard.h"

namespace zelk {

// Holds the virtual button `button` ("Throttle", "Brake", "SteerLeft", "SteerRight", "Handbrake",
// ...) down while a pointer presses this element. Several fingers may hold different buttons.
class OnScreenButton : public UiBehaviour {
  ZELK_COMPONENT(OnScreenButton)
 public:
  std::string button;

  uint32_t pointerCaps() const override { return kUiPress; }
  void onPointerDown(const UiPointer&) override;
  void onPointerUp(const UiPointer&) override;
  void onDisable() override;  // a hidden control lets go

  static void bind(TypeBuilder<OnScreenButton>& b);

 private:
  int pressed_ = 0;  // pointers holding this control
};

// Keeps its object's children hidden until a finger touches the screen: keyboard and gamepad
// players drive with their devices, touch players get the on-screen controls. The steering
// controls follow the player's scheme (SteeringSettings): `buttonsOnly` children show with the
// on-screen buttons, `wheelOnly` children with the on-screen wheel, neither with tilt.
class TouchControls : public Component {
  ZELK_COMPONENT(TouchControls)
 public:
  std::vector<ObjectRef> buttonsOnly;
  std::vector<ObjectRef> wheelOnly;

  void onEnable() override { apply(); }
  void update() override { apply(); }
  static void bind(TypeBuilder<TouchControls>& b);

 private:
  void apply();
};

// Shows the current car's speed (whole km/h) and gear in two labels.
class DashboardPanel : public Component {
  ZELK_COMPONENT(DashboardPanel)
 public:
  Ref<Text> speedText, gearText;
  Ref<VehicleDashboard> dashboard;  // optional: its own one is made on the panel's object

  void start() override;
  void lateUpdate() override;
  static void bind(TypeBuilder<DashboardPanel>& b);
};

}  // namespace zelk
