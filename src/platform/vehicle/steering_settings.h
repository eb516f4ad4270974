#pragma once
// How the player steers on a phone, shared by every car of the run (kept across scenes). The main
// menu writes them when a control scheme is chosen; car controllers read them every step.
#include <array>

#include "platform/core/field_codec.h"

namespace zelk {

enum class MobileController { TouchButtons, SteeringWheel, TiltSensor };
ZELK_ENUM_NAMES(MobileController, "TouchButtons", "SteeringWheel", "TiltSensor");

struct SteeringSettings {
  bool useTiltSteering = false;           // the device tilt ("Acceleration X" axis) steers
  bool useSteeringWheelSteering = false;  // the on-screen wheel's "SteeringWheel" axis steers
  MobileController mobileController = MobileController::TouchButtons;

  // The one instance of the run.
  static SteeringSettings& shared();

  // The main menu's control schemes ("Controls"): 0 on-screen buttons, 1 on-screen steering
  // wheel, 2 tilt. Any other value is taken as 0.
  void applyControlScheme(int scheme);
};

}  // namespace zelk
