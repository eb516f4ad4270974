#include "platform/input/default_bindings.h"

#include <SDL_gamecontroller.h>

namespace zelk {

using namespace input_names;

const GamepadBindings& defaultGamepadBindings() {
  static const GamepadBindings b = [] {
    GamepadBindings g;
    g.buttons = {
        {SDL_CONTROLLER_BUTTON_A, kEnter},
        {SDL_CONTROLLER_BUTTON_B, kExit},
        {SDL_CONTROLLER_BUTTON_X, kHandbrake},
        {SDL_CONTROLLER_BUTTON_Y, kCamera},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kNitro},
        {SDL_CONTROLLER_BUTTON_BACK, kBack},
        {SDL_CONTROLLER_BUTTON_START, kPause},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kReset},
        {SDL_CONTROLLER_BUTTON_A, kSubmit},
        {SDL_CONTROLLER_BUTTON_B, kCancel},
    };
    g.axes = {
        {SDL_CONTROLLER_AXIS_LEFTX, kHorizontal, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, kVertical, -1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kVertical, 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, kVertical, -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, kUiHorizontal, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, kUiVertical, -1.0f},
    };
    g.dpad = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kHorizontal},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_UP, kVertical},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kUiHorizontal},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_UP, kUiVertical},
    };
    g.backButton = SDL_CONTROLLER_BUTTON_BACK;
    return g;
  }();
  return b;
}

void installDefaultBindings(Input& in) {
  in.bindAxisKeys(kHorizontal, Key::Left, Key::Right);
  in.bindAxisKeys(kHorizontal, Key::A, Key::D);
  in.bindAxisKeys(kVertical, Key::Down, Key::Up);
  in.bindAxisKeys(kVertical, Key::S, Key::W);
  in.bindKey(kHandbrake, Key::Space);
  in.bindKey(kNitro, Key::Q);
  in.bindKey(kEnter, Key::E);
  in.bindKey(kExit, Key::F);
  in.bindKey(kCamera, Key::C);
  in.bindKey(kPause, Key::P);
  in.bindKey(kReset, Key::R);
  in.bindKey(kBack, Key::Escape);
  in.bindKey(kBack, Key::Back);
  in.setAxisUnbounded(kMouseX);
  in.setAxisUnbounded(kMouseY);
  in.setAxisUnbounded(kMouseScrollWheel);
}

}  // namespace zelk
