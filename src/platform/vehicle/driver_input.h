#pragma once
// What the driver asks of a car this frame, gathered from the virtual inputs: the keyboard and
// gamepad axes, the on-screen driving buttons, and the on-screen wheel or device tilt when the
// shared steering settings choose them. While the last device used is a keyboard or a gamepad
// (Input::lastDevice), the wheel and tilt are ignored; a touch on the screen brings them back.
#include "platform/core/input.h"
#include "platform/vehicle/steering_settings.h"

namespace zelk {

// Names of the virtual inputs cars read. On-screen controls press these buttons and set these
// axes; key bindings press the same ones.
namespace driving_inputs {
inline constexpr const char* kSteerAxis = "Horizontal";      // -1 left .. 1 right
inline constexpr const char* kPedalAxis = "Vertical";        // 1 throttle .. -1 brake / reverse
inline constexpr const char* kThrottle = "Throttle";         // on-screen pedal buttons
inline constexpr const char* kBrake = "Brake";
inline constexpr const char* kSteerLeft = "SteerLeft";
inline constexpr const char* kSteerRight = "SteerRight";
inline constexpr const char* kHandbrake = "Handbrake";       // Space and the on-screen button
inline constexpr const char* kSteeringWheelAxis = "SteeringWheel";  // on-screen wheel, -1..1
inline constexpr const char* kTiltAxis = "Acceleration X";  // device tilt sideways, in g
inline constexpr float kTiltSteerPerG = 2.0f;  // steering at a sideways pull of 1 g (half lock at 15 degrees)
}  // namespace driving_inputs

struct DriverInput {
  float throttle = 0;  // 0..1, the upper pedal
  float brake = 0;     // 0..1, the lower pedal (reverses once stopped)
  float steer = 0;     // -1..1
  bool handbrake = false;
};

// The strongest of every source for each control.
DriverInput readDriverInput(const Input& input, const SteeringSettings& settings);

}  // namespace zelk
