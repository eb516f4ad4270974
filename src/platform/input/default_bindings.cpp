/*
 * Holds the table of actions with their default inputs, the gamepad button names, and the code
 * that binds both to an Input. Installing the defaults walks the table directly, while
 * ControlBindings calls bindAction() with the player's lists in place of the defaults. The tables
 * are built on first use and then stay unchanged until the program ends, so pointers and
 * references into them can be kept.
 */
#include "platform/input/default_bindings.h"

#include <SDL_gamecontroller.h>

namespace zelk {

using namespace input_names;

namespace {
// The position is the SDL button number, from 0 for "A" to 20 for "Touchpad", so the order must
// follow SDL's. The names are also what the preferences store.
constexpr const char* kPadButtonNames[] = {"A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick",
                                           "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft",
                                           "DPadRight", "Misc", "Paddle1", "Paddle2", "Paddle3", "Paddle4",
                                           "Touchpad"};
constexpr int kPadButtonNameCount = int(sizeof(kPadButtonNames) / sizeof(kPadButtonNames[0]));
}  // namespace

// Gives "" rather than null for a number out of range, so callers can test the first character or
// append the result.
const char* gamepadButtonName(int button) {
  return button >= 0 && button < kPadButtonNameCount ? kPadButtonNames[button] : "";
}

// The match is exact, including case: "DPadUp" gives 11, "dpadup" gives -1.
int gamepadButtonFromName(std::string_view name) {
  for (int i = 0; i < kPadButtonNameCount; ++i)
    if (name == kPadButtonNames[i]) return i;
  return -1;
}

const std::vector<ControlAction>& controlActions() {
  using C = ActionContext;
  // Two rows with opposite signs make up one axis, as "SteerLeft" and "SteerRight" do for
  // kHorizontal. No key or button may appear twice within a context, because the defaults are
  // installed without a conflict check.
  static const std::vector<ControlAction> actions = {
      {"SteerLeft", "Steer left", C::Driving, kHorizontal, -1, {Key::Left, Key::A}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT}},
      {"SteerRight", "Steer right", C::Driving, kHorizontal, 1, {Key::Right, Key::D}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT}},
      {"Accelerate", "Accelerate", C::Driving, kVertical, 1, {Key::Up, Key::W}, {SDL_CONTROLLER_BUTTON_DPAD_UP}},
      {"Brake", "Brake / reverse", C::Driving, kVertical, -1, {Key::Down, Key::S}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN}},
      {"Handbrake", "Handbrake", C::Driving, kHandbrake, 0, {Key::Space}, {SDL_CONTROLLER_BUTTON_X}},
      {"Nitro", "Nitro", C::Driving, kNitro, 0, {Key::Q}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}},
      {"Enter", "Get in", C::Driving, kEnter, 0, {Key::E}, {SDL_CONTROLLER_BUTTON_A}},
      {"Exit", "Get out", C::Driving, kExit, 0, {Key::F}, {SDL_CONTROLLER_BUTTON_B}},
      {"Camera", "Camera", C::Driving, kCamera, 0, {Key::C}, {SDL_CONTROLLER_BUTTON_Y}},
      {"Pause", "Pause", C::Driving, kPause, 0, {Key::P}, {SDL_CONTROLLER_BUTTON_START}},
      {"Reset", "Reset car", C::Driving, kReset, 0, {Key::R}, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER}},
      // The menus move with the arrows / WASD, the stick and the d-pad, and Return always submits
      // (ui_navigation.cpp); these are the menu actions that are virtual buttons.
      {"Back", "Back", C::Menu, kBack, 0, {Key::Escape}, {SDL_CONTROLLER_BUTTON_BACK}},
      {"Submit", "Confirm", C::Menu, kSubmit, 0, {}, {SDL_CONTROLLER_BUTTON_A}, false, true, "Return"},
      {"Cancel", "Cancel", C::Menu, kCancel, 0, {}, {SDL_CONTROLLER_BUTTON_B}, false, true, "Escape"},
  };
  return actions;
}

// The result points into the table itself, which lets ControlBindings compare actions by address.
const ControlAction* findControlAction(std::string_view name) {
  for (const ControlAction& a : controlActions())
    if (name == a.name) return &a;
  return nullptr;
}

const GamepadBindings& defaultGamepadBindings() {
  static const GamepadBindings b = [] {
    GamepadBindings g;
    // Entries with the same virtual axis add up: right trigger at 1.0 and left at 0.4, with the
    // stick centred, give kVertical 0.6. The left stick is listed twice so that it also moves the
    // menus, which leave the triggers out.
    g.axes = {
        {SDL_CONTROLLER_AXIS_LEFTX, kHorizontal, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, kVertical, -1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kVertical, 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, kVertical, -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, kUiHorizontal, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, kUiVertical, -1.0f},
    };
    return g;
  }();
  return b;
}

// The sign picks the kind of binding: 0 presses a button, anything else pushes the axis that way,
// so Left on "SteerLeft" pulls kHorizontal towards -1. An empty list binds nothing.
void bindAction(Input& in, const ControlAction& a, const std::vector<Key>& keys, const std::vector<int>& pads) {
  for (Key k : keys) {
    if (a.axisSign != 0) in.bindAxisKey(a.target, k, a.axisSign);
    else in.bindKey(a.target, k);
  }
  for (int p : pads) {
    if (a.axisSign != 0) in.bindAxisGamepadButton(a.target, p, a.axisSign);
    else in.bindGamepadButton(a.target, p);
  }
}

void installDefaultBindings(Input& in) {
  for (const ControlAction& a : controlActions()) bindAction(in, a, a.defaultKeys, a.defaultGamepad);
  installFixedBindings(in);
}

void installFixedBindings(Input& in) {
  // Comes on top of the key chosen for "Back", so the device's own back key still works after a
  // rebind.
  in.bindKey(kBack, Key::Back);
  // The menus' d-pad moves: always on, beside the stick.
  in.bindAxisGamepadButton(kUiHorizontal, SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1);
  in.bindAxisGamepadButton(kUiHorizontal, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
  in.bindAxisGamepadButton(kUiVertical, SDL_CONTROLLER_BUTTON_DPAD_DOWN, -1);
  in.bindAxisGamepadButton(kUiVertical, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
  // Mouse axes carry movement per frame, not a position between -1 and 1: 25 pixels arrive as 2.5.
  in.setAxisUnbounded(kMouseX);
  in.setAxisUnbounded(kMouseY);
  in.setAxisUnbounded(kMouseScrollWheel);
}

}  // namespace zelk
