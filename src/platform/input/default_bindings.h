#pragma once
// The game's default controls, installed in one place: keyboard keys on virtual buttons and axes,
// and the gamepad buttons and axes that press the same names.
//
//   Keyboard                          Gamepad (SDL game controller layout)
//   arrows / WASD   "Horizontal", "Vertical"   left stick, d-pad; right trigger + / left trigger -
//   Space           "Handbrake"                X (west)
//   Q               "Nitro"                    right shoulder
//   E               "Enter"                    A (south)
//   F               "Exit"                     B (east)
//   C               "Camera"                   Y (north)
//   Escape, Back    "Back"                     Back (select) — also queues the Escape and Back keys
//   P               "Pause"                    Start (the HUD pause button's shortcut)
//   R               "Reset"                    left shoulder (the HUD reset button's shortcut)
//   (read by the UI)  "Submit"                   A (south)
//   (read by the UI)  "Cancel"                   B (east)
//   (read by the UI)  "UIHorizontal", "UIVertical"  left stick, d-pad (no triggers)
// The UI reads the arrows / WASD, Return and Space itself, and only while a menu is shown
// (ui_navigation.cpp), so the same keys keep driving the car.
//   mouse movement  "Mouse X", "Mouse Y", "Mouse ScrollWheel" (unbounded, per frame)
#include <string_view>
#include <vector>

#include "platform/core/input.h"

namespace zelk {

namespace input_names {
inline constexpr const char* kHorizontal = "Horizontal";
inline constexpr const char* kVertical = "Vertical";
inline constexpr const char* kHandbrake = "Handbrake";
inline constexpr const char* kNitro = "Nitro";
inline constexpr const char* kEnter = "Enter";
inline constexpr const char* kExit = "Exit";
inline constexpr const char* kCamera = "Camera";
inline constexpr const char* kBack = "Back";
inline constexpr const char* kPause = "Pause";
inline constexpr const char* kReset = "Reset";
inline constexpr const char* kSubmit = "Submit";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kUiHorizontal = "UIHorizontal";
inline constexpr const char* kUiVertical = "UIVertical";
inline constexpr const char* kMouseX = "Mouse X";
inline constexpr const char* kMouseY = "Mouse Y";
inline constexpr const char* kMouseScrollWheel = "Mouse ScrollWheel";
// Device acceleration in g (1 g = 9.81 m/s^2), device axes: x right, y up, z out of the screen.
inline constexpr const char* kAccelerationX = "Acceleration X";
inline constexpr const char* kAccelerationY = "Acceleration Y";
inline constexpr const char* kAccelerationZ = "Acceleration Z";
}  // namespace input_names

// Gamepad controls, in SDL_GameControllerButton / SDL_GameControllerAxis numbering (kept as ints
// so this header needs no SDL).
struct GamepadButtonBinding {
  int button;
  const char* virtualButton;
};
struct GamepadAxisBinding {
  int axis;
  const char* virtualAxis;
  float scale;  // -1 flips the axis (SDL's stick y grows downwards)
};
struct GamepadDpadBinding {
  int negativeButton, positiveButton;
  const char* virtualAxis;
};

struct GamepadBindings {
  std::vector<GamepadButtonBinding> buttons;
  std::vector<GamepadAxisBinding> axes;  // triggers (0..1) add towards `scale`
  std::vector<GamepadDpadBinding> dpad;
  int backButton = -1;                   // also queues Key::Escape and Key::Back
  float stickDeadZone = 0.2f;            // fraction of full travel ignored around the centre
};

const GamepadBindings& defaultGamepadBindings();

// Binds the keyboard defaults and marks the mouse axes unbounded.
void installDefaultBindings(Input& input);

}  // namespace zelk
