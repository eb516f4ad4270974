#pragma once
// Device input on SDL: the window's event pump hands every SDL_Event (through the handler of
// platform/input/sdl_event_hook.h, installed with the module) to `SdlInput::handleEvent`, which
// queues it into the engine's one Input state (keys at once; pointer moves, mouse movement and
// gamepad values are gathered and queued in phase 1 of the next frame, see engine.h).
//
//   keyboard       physical keys (scancodes) -> Key; Escape and the Android back key (AC_BACK)
//                  both queue Key::Escape and Key::Back, so either test sees the back key;
//                  auto-repeat is typing only (Input::typed), never a new key press; SDL text
//                  events -> Input::queueText
//   mouse          left button -> PointerEvent (pointer 0); wheel -> Scroll event; movement ->
//                  axes "Mouse X" / "Mouse Y" (10 pixels = 1 unit, y up), wheel -> "Mouse ScrollWheel"
//                  (0.1 per notch); touch-synthesised mouse events are ignored
//   touch          every finger -> PointerEvent (touch = true) with its own pointerId (lowest
//                  free id from 0)
//   game pads      SDL game controllers, hot-plugged; buttons go to Input as gamepad buttons
//                  (its rebindable bindings press virtual buttons, default_bindings.h), sticks
//                  and triggers set the axes of GamepadBindings; a stick or trigger moved marks
//                  the gamepad as the device in use (Input::lastDevice)
//   accelerometer  the device sensor where present -> axes "Acceleration X/Y/Z" in g, in the
//                  screen's axes (see accelerationOnScreen); Input::hasAccelerometer says whether
//                  there is one
//
// Pointer positions are screen pixels with the origin at the bottom-left (the window's drawable
// size; Screen::width/height), like the rest of the UI.
#include <SDL.h>

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/default_bindings.h"

namespace zelk {

Key keyFromScancode(SDL_Scancode sc);
// Device acceleration (g, the device's own portrait axes) in the axes of the screen as the
// player holds it: x to the screen's right, y to its top. A phone held sideways for driving
// steers with x.
Vec3 accelerationOnScreen(Vec3 device, SDL_DisplayOrientation o);

class SdlInput : public EngineModule {
 public:
  static constexpr int kOrder = 10;  // before the other modules: input comes first

  explicit SdlInput(Engine& e, GamepadBindings bindings = defaultGamepadBindings());
  ~SdlInput() override;

  // Adds the module to `e` (once) with the default bindings; returns it.
  static SdlInput& install(Engine& e);

  // Windowed runs: starts SDL's game-controller, sensor and haptic subsystems and opens the
  // controllers and accelerometer that are attached. Absent devices are no error. Runs by
  // itself on the first frame with a real video driver.
  void openDevices();
  void closeDevices();

  void handleEvent(const SDL_Event& ev);
  void pollInput(Engine& e) override;

  // ----- Device state beyond the Input of the core -----
  bool mouseButton(int index) const;  // 0 left, 1 right, 2 middle
  Vec2 mousePosition() const { return mousePosition_; }
  bool hasAccelerometer() const { return accelerometer_ != nullptr || accelSeen_; }
  Vec3 acceleration() const { return acceleration_; }  // g, screen axes; flat face up reads (0, 0, -1)
  int gamepadCount() const { return int(pads_.size()); }

  // Rumbles every open controller, else the first haptic device. False when nothing can.
  bool rumble(float strength01, int milliseconds);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;  // null for state that only events created
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};          // -1..1, triggers 0..1
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
  };
  void queueKeyBoth(Key k, bool down);
  void queuePointer(PointerEvent p);
  Vec2 windowToScreen(uint32_t windowId, float x, float y) const;
  int touchPointer(SDL_FingerID finger, bool create);
  void addController(int deviceIndex);
  void removeController(SDL_JoystickID id);
  void releaseAllKeys();
  void flushGamepads();
  float stickValue(float raw) const;

  Engine& engine_;
  GamepadBindings bindings_;
  std::array<bool, size_t(Key::Count)> keysHeld_{};
  std::vector<PointerEvent> pending_;
  Vec2 mouseDelta_, mousePosition_;
  float wheel_ = 0;
  bool mouseAxesNonZero_ = false;
  uint32_t mouseButtons_ = 0;
  std::unordered_map<SDL_FingerID, int> fingers_;
  std::unordered_map<SDL_JoystickID, Pad> pads_;
  std::unordered_map<std::string, float> padAxesQueued_;
  std::array<bool, SDL_CONTROLLER_BUTTON_MAX> padButtonsQueued_{};
  bool padBackHeld_ = false;
  bool padsIdle_ = false;  // no pad, and the releases of the last one are queued
  SDL_Sensor* accelerometer_ = nullptr;
  bool accelSeen_ = false;
  Vec3 acceleration_;
  bool accelChanged_ = false;
  SDL_Haptic* haptic_ = nullptr;
  bool hapticTried_ = false;
  uint32_t subsystems_ = 0;
  bool devicesTried_ = false;
};

}  // namespace zelk
