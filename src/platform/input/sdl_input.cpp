#include "platform/input/sdl_input.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/input/control_bindings.h"
#include "platform/input/sdl_event_hook.h"

namespace zelk {

using namespace input_names;

namespace {
constexpr float kMouseUnitPixels = 10.0f;  // "Mouse X" grows by 1 per 10 pixels of movement
constexpr float kWheelPerNotch = 0.1f;
constexpr float kAxisMax = 32767.0f;       // SDL's axis range is -32768..32767

// A real window system runs (not tests, not offscreen renders): there are devices to open.
bool realVideoDriver() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const char* d = SDL_GetCurrentVideoDriver();
  return d && std::strcmp(d, "offscreen") != 0 && std::strcmp(d, "dummy") != 0;
}
}  // namespace

Key keyFromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return Key(size_t(Key::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return Key(size_t(Key::Num1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return Key(size_t(Key::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_AC_BACK: return Key::Back;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    default: return Key::None;
  }
}

Vec3 accelerationOnScreen(Vec3 d, SDL_DisplayOrientation o) {
  switch (o) {
    case SDL_ORIENTATION_LANDSCAPE: return {-d.y, d.x, d.z};          // turned a quarter left
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return {d.y, -d.x, d.z};  // turned a quarter right
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return {-d.x, -d.y, d.z};
    default: return d;
  }
}

SdlInput::SdlInput(Engine& e, GamepadBindings bindings) : engine_(e), bindings_(std::move(bindings)) {}

SdlInput::~SdlInput() { closeDevices(); }

SdlInput& SdlInput::install(Engine& e) {
  if (auto* m = e.module<SdlInput>()) return *m;
  // Set before the window starts SDL's video: touches arrive once, as touches; the accelerometer
  // is a sensor, not a joystick; Android's back button comes to the game as a key instead of
  // closing it.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  auto m = std::make_shared<SdlInput>(e);
  installDefaultBindings(e.input());
  e.addModule(m);
  e.addModule(std::make_shared<ControlBindings>(e));
  // The window's event pump hands every event here; a handler left behind by an engine that is
  // gone does nothing.
  std::weak_ptr<SdlInput> weak = m;
  setSdlEventHandler([weak](const SDL_Event& ev) {
    if (auto input = weak.lock()) input->handleEvent(ev);
  });
  return *m;
}

void SdlInput::openDevices() {
  devicesTried_ = true;
  for (uint32_t flag : {uint32_t(SDL_INIT_GAMECONTROLLER), uint32_t(SDL_INIT_SENSOR), uint32_t(SDL_INIT_HAPTIC)}) {
    if (SDL_WasInit(flag)) continue;
    if (SDL_InitSubSystem(flag) == 0) subsystems_ |= flag;
    else logInfo("Input: SDL subsystem ", flag, " unavailable: ", SDL_GetError());
  }
  // Controllers attached at start arrive as SDL_CONTROLLERDEVICEADDED events as well; opening
  // them here too is harmless (addController skips duplicates) and works without an event pump.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_IsGameController(i)) addController(i);
  if (SDL_WasInit(SDL_INIT_SENSOR) && !accelerometer_)
    for (int i = 0; i < SDL_NumSensors(); ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
        accelerometer_ = SDL_SensorOpen(i);
        if (accelerometer_) {
          logInfo("Input: accelerometer \"", SDL_SensorGetName(accelerometer_), "\" opened");
          break;
        }
      }
}

void SdlInput::closeDevices() {
  for (auto& [id, pad] : pads_)
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  pads_.clear();
  if (accelerometer_) SDL_SensorClose(accelerometer_);
  accelerometer_ = nullptr;
  if (haptic_) SDL_HapticClose(haptic_);
  haptic_ = nullptr;
  if (subsystems_) SDL_QuitSubSystem(subsystems_);
  subsystems_ = 0;
}

void SdlInput::queueKeyBoth(Key k, bool down) {
  if (k == Key::None || keysHeld_[size_t(k)] == down) return;  // key repeat, or a duplicate
  keysHeld_[size_t(k)] = down;
  engine_.input().queueKey(k, down);
}

void SdlInput::queuePointer(PointerEvent p) {
  // Several moves of one pointer in a row collapse to the last: the UI only needs where it is.
  if (p.kind == PointerEvent::Kind::Move && !pending_.empty() && pending_.back().kind == PointerEvent::Kind::Move &&
      pending_.back().pointerId == p.pointerId) {
    pending_.back() = std::move(p);
    return;
  }
  pending_.push_back(std::move(p));
}

Vec2 SdlInput::windowToScreen(uint32_t windowId, float x, float y) const {
  float scaleX = 1, scaleY = 1;
  if (SDL_Window* w = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(windowId) : nullptr) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww > 0 && wh > 0) {
      scaleX = float(Screen::width()) / float(ww);
      scaleY = float(Screen::height()) / float(wh);
    }
  }
  return {x * scaleX, float(Screen::height()) - y * scaleY};
}

int SdlInput::touchPointer(SDL_FingerID finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  int id = 0;
  for (bool taken = true; taken; ) {
    taken = false;
    for (auto& [f, used] : fingers_)
      if (used == id) { taken = true; ++id; break; }
  }
  fingers_[finger] = id;
  return id;
}

void SdlInput::addController(int deviceIndex) {
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id >= 0 && pads_.count(id) && pads_[id].controller) return;
  SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
  if (!gc) {
    logWarning("Input: cannot open game controller ", deviceIndex, ": ", SDL_GetError());
    return;
  }
  id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
  pads_[id].controller = gc;
  const char* name = SDL_GameControllerName(gc);
  logInfo("Input: game controller connected: ", name ? name : "unnamed");
}

void SdlInput::removeController(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  if (it->second.controller) SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);  // the next poll releases what it held
  logInfo("Input: game controller disconnected");
}

void SdlInput::releaseAllKeys() {
  for (size_t i = 1; i < keysHeld_.size(); ++i)
    if (keysHeld_[i]) queueKeyBoth(Key(i), false);
}

void SdlInput::handleEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = ev.type == SDL_KEYDOWN;
      Key k = keyFromScancode(ev.key.keysym.scancode);
      if (down && ev.key.repeat) {
        // Auto-repeat is no new press, but text fields take it as typing (held Backspace).
        if (k != Key::None && keysHeld_[size_t(k)]) engine_.input().queueKey(k, true);
        return;
      }
      if (k == Key::Escape || k == Key::Back) {
        queueKeyBoth(Key::Escape, down);
        queueKeyBoth(Key::Back, down);
      } else {
        queueKeyBoth(k, down);
      }
      break;
    }
    case SDL_TEXTINPUT: engine_.input().queueText(ev.text.text); break;
    case SDL_WINDOWEVENT:
      // Keys let go while another window has the focus never send their release here.
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAllKeys();
      break;
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
      mouseDelta_.x += float(ev.motion.xrel) / kMouseUnitPixels;
      mouseDelta_.y -= float(ev.motion.yrel) / kMouseUnitPixels;
      mousePosition_ = windowToScreen(ev.motion.windowID, float(ev.motion.x), float(ev.motion.y));
      PointerEvent p;
      p.kind = PointerEvent::Kind::Move;
      p.position = mousePosition_;
      queuePointer(p);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) return;
      bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      int index = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1
                : ev.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (index < 0) return;
      if (down) mouseButtons_ |= 1u << index;
      else mouseButtons_ &= ~(1u << index);
      mousePosition_ = windowToScreen(ev.button.windowID, float(ev.button.x), float(ev.button.y));
      if (index != 0) return;  // the UI is pressed with the primary button only
      PointerEvent p;
      p.kind = down ? PointerEvent::Kind::Press : PointerEvent::Kind::Release;
      p.position = mousePosition_;
      queuePointer(p);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) return;
      float dir = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
#if SDL_VERSION_ATLEAST(2, 0, 18)
      // Touchpads scroll in fractions of a notch.
      const float wx = ev.wheel.preciseX != 0 ? ev.wheel.preciseX : float(ev.wheel.x);
      const float wy = ev.wheel.preciseY != 0 ? ev.wheel.preciseY : float(ev.wheel.y);
#else
      const float wx = float(ev.wheel.x), wy = float(ev.wheel.y);
#endif
      wheel_ += dir * wy * kWheelPerNotch;
      PointerEvent p;
      p.kind = PointerEvent::Kind::Scroll;
      p.position = mousePosition_;
      p.scroll = {dir * wx, dir * wy};
      queuePointer(p);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      int id = touchPointer(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
      if (id < 0) return;  // a finger that went down before we listened
      PointerEvent p;
      p.kind = ev.type == SDL_FINGERDOWN ? PointerEvent::Kind::Press
             : ev.type == SDL_FINGERUP   ? PointerEvent::Kind::Release
                                         : PointerEvent::Kind::Move;
      p.pointerId = id;
      p.touch = true;
      p.position = {ev.tfinger.x * float(Screen::width()), (1.0f - ev.tfinger.y) * float(Screen::height())};
      queuePointer(p);
      if (ev.type == SDL_FINGERUP) fingers_.erase(ev.tfinger.fingerId);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: addController(ev.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: removeController(ev.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION:
      if (ev.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
        pads_[ev.caxis.which].axes[ev.caxis.axis] = std::clamp(float(ev.caxis.value) / kAxisMax, -1.0f, 1.0f);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (ev.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
        pads_[ev.cbutton.which].buttons[ev.cbutton.button] = ev.type == SDL_CONTROLLERBUTTONDOWN;
      break;
    case SDL_SENSORUPDATE: {
      if (accelerometer_ && ev.sensor.which != SDL_SensorGetInstanceID(accelerometer_)) return;
      // SDL measures the push that holds the device up (+y upright, in m/s^2); the game reads
      // acceleration towards the ground in g, so an upright phone reads y = -1.
      Vec3 device{-ev.sensor.data[0] / SDL_STANDARD_GRAVITY, -ev.sensor.data[1] / SDL_STANDARD_GRAVITY,
                  -ev.sensor.data[2] / SDL_STANDARD_GRAVITY};
      SDL_DisplayOrientation o = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetDisplayOrientation(0) : SDL_ORIENTATION_UNKNOWN;
      acceleration_ = accelerationOnScreen(device, o);
      accelSeen_ = accelChanged_ = true;
      break;
    }
    default: break;
  }
}

float SdlInput::stickValue(float raw) const {
  float dz = bindings_.stickDeadZone;
  float m = std::fabs(raw);
  if (m <= dz) return 0;
  return std::copysign(std::min(1.0f, (m - dz) / (1.0f - dz)), raw);
}

void SdlInput::flushGamepads() {
  // Without pads, once their last values have been let go, there is nothing to do.
  if (pads_.empty() && padsIdle_) return;
  padsIdle_ = pads_.empty();
  Input& in = engine_.input();
  std::unordered_map<std::string, float> axes;
  for (auto& b : bindings_.axes) axes[b.virtualAxis] = 0;
  std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
  for (auto& [id, pad] : pads_) {
    // Per pad, the bound axes of one name add up (right trigger minus left trigger, plus the
    // stick); across pads the value furthest from 0 wins.
    std::unordered_map<std::string, float> sum;
    for (auto& b : bindings_.axes) {
      bool trigger = b.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || b.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
      float raw = pad.axes[size_t(b.axis)];
      float v = trigger ? std::max(0.0f, raw) : stickValue(raw);
      sum[b.virtualAxis] += v * b.scale;
    }
    for (auto& [name, v] : sum) {
      float c = std::clamp(v, -1.0f, 1.0f);
      if (std::fabs(c) > std::fabs(axes[name])) axes[name] = c;
    }
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i] = buttons[i] || pad.buttons[i];
  }
  // Only changes are queued, so on-screen controls and scripts that set the same names are not
  // overwritten every frame by an idle pad.
  for (auto& [name, v] : axes) {
    auto it = padAxesQueued_.find(name);
    float last = it == padAxesQueued_.end() ? 0.0f : it->second;
    if (v != last) {
      in.queueAxis(name, v);
      if (v != 0) in.noteDeviceUsed(InputDevice::Gamepad);
    }
    padAxesQueued_[name] = v;
  }
  // Buttons go to the Input as they are; its bindings (rebindable) turn them into virtual
  // buttons and axes.
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i] != padButtonsQueued_[i]) {
      in.queueGamepadButton(int(i), buttons[i]);
      padButtonsQueued_[i] = buttons[i];
    }
  // The pad's back button (whichever is bound to "Back") is also the back key, for the
  // components that read the key.
  bool back = false;
  for (int b : in.gamepadButtonsBoundTo(kBack))
    if (b >= 0 && size_t(b) < buttons.size()) back = back || buttons[size_t(b)];
  if (back != padBackHeld_) {
    padBackHeld_ = back;
    queueKeyBoth(Key::Escape, back);
    queueKeyBoth(Key::Back, back);
  }
}

void SdlInput::pollInput(Engine& e) {
  if (!devicesTried_ && realVideoDriver()) openDevices();
  Input& in = e.input();
  for (auto& p : pending_) in.queuePointer(std::move(p));
  pending_.clear();
  // Mouse movement is per frame: this frame's sum, and 0 once it stops.
  bool nonZero = mouseDelta_.x != 0 || mouseDelta_.y != 0 || wheel_ != 0;
  if (nonZero || mouseAxesNonZero_) {
    in.queueAxis(kMouseX, mouseDelta_.x);
    in.queueAxis(kMouseY, mouseDelta_.y);
    in.queueAxis(kMouseScrollWheel, wheel_);
  }
  mouseAxesNonZero_ = nonZero;
  mouseDelta_ = {};
  wheel_ = 0;
  flushGamepads();
  in.setAccelerometerPresent(hasAccelerometer());
  if (accelChanged_) {
    in.queueAxis(kAccelerationX, acceleration_.x);
    in.queueAxis(kAccelerationY, acceleration_.y);
    in.queueAxis(kAccelerationZ, acceleration_.z);
    accelChanged_ = false;
  }
}

bool SdlInput::mouseButton(int index) const { return index >= 0 && index < 3 && (mouseButtons_ >> index) & 1u; }

bool SdlInput::rumble(float strength01, int milliseconds) {
  float s = std::clamp(strength01, 0.0f, 1.0f);
  auto motor = Uint16(s * 65535.0f);
  bool any = false;
  for (auto& [id, pad] : pads_)
    if (pad.controller && SDL_GameControllerRumble(pad.controller, motor, motor, Uint32(std::max(0, milliseconds))) == 0)
      any = true;
  if (any) return true;
  if (!hapticTried_ && SDL_WasInit(SDL_INIT_HAPTIC) && SDL_NumHaptics() > 0) {
    hapticTried_ = true;
    haptic_ = SDL_HapticOpen(0);
    if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
      SDL_HapticClose(haptic_);
      haptic_ = nullptr;
    }
  }
  return haptic_ && SDL_HapticRumblePlay(haptic_, s, Uint32(std::max(0, milliseconds))) == 0;
}

}  // namespace zelk
