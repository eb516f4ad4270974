#pragma once
// The game's default controls, installed in one place: keyboard keys on virtual buttons and axes,
// and the gamepad buttons and axes that press the same names. The keys and gamepad buttons of
// each action can be changed by the player (control_bindings.h).
//
//   Keyboard                          Gamepad (SDL game controller layout)
//   arrows / WASD   "Horizontal", "Vertical"   left stick, d-pad; right trigger + / left trigger -
//                   (the stick and triggers are fixed; keys and d-pad are rebindable actions)
//   Space           "Handbrake"                X (west)
//   Q               "Nitro"                    right shoulder
//   E               "Enter"                    A (south)
//   F               "Exit"                     B (east)
//   C               "Camera"                   Y (north)
//   Escape, Back    "Back"                     Back (select) — the pad button bound to "Back" also
//                                              queues the Escape and Back keys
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

// One action the player can rebind: a virtual button, or one half of a virtual axis, pressed by
// keys and by gamepad buttons (SDL_GameControllerButton numbering, kept as ints so this header
// needs no SDL). The analogue sticks and triggers stay on their axes (GamepadBindings).
enum class ActionContext { Driving, Menu };  // one physical input serves one action per context

struct ControlAction {
  const char* name;     // "Handbrake": the preference keys and the controls page use it
  const char* label;    // "Handbrake", "Steer left": shown to the player
  ActionContext context;
  const char* target;   // the virtual button or axis it presses
  float axisSign;       // 0: a button; -1 / 1: that half of the axis
  std::vector<Key> defaultKeys;       // empty: not on the keyboard
  std::vector<int> defaultGamepad;    // empty: not on the gamepad
  bool keyboardRebindable = true;
  bool gamepadRebindable = true;
  const char* fixedKeyboardLabel = nullptr;  // what the keyboard does for it when not rebindable
};

// Every action, in the order the controls page lists them.
const std::vector<ControlAction>& controlActions();
const ControlAction* findControlAction(std::string_view name);

// "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder",
// "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight", "Misc", "Paddle1".."Paddle4",
// "Touchpad"; "" / -1 when unknown.
const char* gamepadButtonName(int button);
int gamepadButtonFromName(std::string_view name);

// The analogue gamepad controls, in SDL_GameControllerAxis numbering.
struct GamepadAxisBinding {
  int axis;
  const char* virtualAxis;
  float scale;  // -1 flips the axis (SDL's stick y grows downwards)
};

struct GamepadBindings {
  std::vector<GamepadAxisBinding> axes;  // triggers (0..1) add towards `scale`
  float stickDeadZone = 0.2f;            // fraction of full travel ignored around the centre
};

const GamepadBindings& defaultGamepadBindings();

// Binds one action's keys and gamepad buttons (added to what is bound already).
void bindAction(Input& input, const ControlAction& action, const std::vector<Key>& keys, const std::vector<int>& pads);
// What no player changes: the device back key on "Back", the d-pad on the menu axes, the mouse
// axes unbounded.
void installFixedBindings(Input& input);
// Every action on its defaults, and the fixed bindings.
void installDefaultBindings(Input& input);

inline constexpr const char* kBackActionName = "Back";

}  // namespace zelk
