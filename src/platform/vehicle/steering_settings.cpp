/*
 * Holds the run's single settings object and maps a menu choice onto it.
 */
#include "platform/vehicle/steering_settings.h"

namespace zelk {

SteeringSettings& SteeringSettings::shared() {
  static SteeringSettings s;
  return s;
}

void SteeringSettings::applyControlScheme(int scheme) {
  // All three fields are rewritten together, so at most one flag ends up set.
  useTiltSteering = scheme == 2;
  useSteeringWheelSteering = scheme == 1;
  mobileController = scheme == 1   ? MobileController::SteeringWheel
                     : scheme == 2 ? MobileController::TiltSensor
                                   : MobileController::TouchButtons;
}

}  // namespace zelk
