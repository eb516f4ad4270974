#include "platform/vehicle/driver_input.h"

#include <algorithm>
#include <cmath>

namespace zelk {

namespace {
float stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }
}  // namespace

DriverInput readDriverInput(const Input& input, const SteeringSettings& settings) {
  using namespace driving_inputs;
  DriverInput d;
  const float pedal = input.getAxis(kPedalAxis);
  d.throttle = std::max(pedal, 0.0f);
  d.brake = std::max(-pedal, 0.0f);
  if (input.getButton(kThrottle)) d.throttle = 1;
  if (input.getButton(kBrake)) d.brake = 1;

  d.steer = input.getAxis(kSteerAxis);
  const float buttons = (input.getButton(kSteerRight) ? 1.0f : 0.0f) - (input.getButton(kSteerLeft) ? 1.0f : 0.0f);
  d.steer = stronger(d.steer, buttons);
  // A keyboard or gamepad in use takes over from the phone's own steering: the on-screen wheel
  // and tilt (which never rests) count again once the screen is touched.
  const bool handsOnDevice = input.lastDevice() == InputDevice::Keyboard || input.lastDevice() == InputDevice::Gamepad;
  if (settings.useSteeringWheelSteering && !handsOnDevice)
    d.steer = stronger(d.steer, input.getAxis(kSteeringWheelAxis));
  if (settings.useTiltSteering && !handsOnDevice) d.steer = stronger(d.steer, std::clamp(input.getAxis(kTiltAxis) * kTiltSteerPerG, -1.0f, 1.0f));
  d.steer = std::clamp(d.steer, -1.0f, 1.0f);

  d.handbrake = input.getButton(kHandbrake);
  return d;
}

}  // namespace zelk
