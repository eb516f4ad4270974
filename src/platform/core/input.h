#pragma once
// Input state of the frame. Devices (keyboard, mouse, touch, gamepads) and the headless input
// script queue events; phase 1 of the frame turns the queue into this frame's state, so "down"
// and "up" last exactly one frame. Virtual buttons and axes are named ("Enter", "Horizontal")
// and pressed by keys through bindings, by on-screen controls and by scripts.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

namespace zelk {

enum class Key : uint16_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Return, Escape, Backspace, Tab, LeftShift, RightShift, LeftControl, RightControl,
  LeftAlt, RightAlt, Up, Down, Left, Right, Delete, Home, End, PageUp, PageDown,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Back,  // the device back key (Android); Escape is bound to the same virtual button
  Count
};

const char* keyName(Key k);
Key keyFromName(std::string_view name);  // "W", "Space", "Escape", ...; Key::None when unknown

struct PointerEvent {
  enum class Kind { Press, Release, Move, Scroll };
  Kind kind = Kind::Press;
  int pointerId = 0;      // 0 = mouse / first touch
  Vec2 position;          // screen pixels, origin bottom-left
  Vec2 scroll;
  std::string targetPath; // when set, the UI aims at the centre of this object instead
  bool touch = false;     // from a finger on a touchscreen rather than a mouse
};

// One entry of the frame's typing, in the order it happened: text (UTF-8, from the keyboard's
// text events or an on-screen keyboard) or a key that went down (editing keys: Backspace,
// arrows, Return).
struct TypedInput {
  std::string text;
  Key key = Key::None;
};

// The kind of device a player drives with. The last one that produced input wins: a key or a
// gamepad button going down, a stick or trigger leaving its dead zone (reported by the device
// layer), a finger touching the screen. Device tilt never counts: it is always "in use", so it
// only steers while no keyboard or gamepad has been used since the last touch.
enum class InputDevice { None, Keyboard, Gamepad, Touch };

// What a rebinding capture took: exactly one of a key or a gamepad button.
struct CapturedInput {
  Key key = Key::None;
  int gamepadButton = -1;  // SDL game-controller numbering
};

inline constexpr int kGamepadButtonCount = 32;  // covers SDL_CONTROLLER_BUTTON_MAX

class Input {
 public:
  // ----- Keys -----
  bool getKey(Key k) const { return held_[size_t(k)]; }
  bool getKeyDown(Key k) const { return down_[size_t(k)]; }
  bool getKeyUp(Key k) const { return up_[size_t(k)]; }
  bool anyKey() const;

  // ----- Virtual buttons and axes -----
  bool getButton(std::string_view name) const;
  bool getButtonDown(std::string_view name) const;
  bool getButtonUp(std::string_view name) const;
  // The axis value in -1..1: the largest in magnitude of its set value and its bound keys.
  float getAxis(std::string_view name) const;
  void bindKey(std::string_view button, Key key);  // the key presses the virtual button
  void bindAxisKeys(std::string_view axis, Key negative, Key positive);
  // One half of an axis: the key (or gamepad button) held pushes the axis to `sign` (-1 or 1).
  // Held keys of both halves cancel out.
  void bindAxisKey(std::string_view axis, Key key, float sign);
  void bindGamepadButton(std::string_view button, int gamepadButton);
  void bindAxisGamepadButton(std::string_view axis, int gamepadButton, float sign);
  void clearBindings();
  std::vector<Key> keysBoundTo(std::string_view button) const;
  std::vector<int> gamepadButtonsBoundTo(std::string_view button) const;
  // Axes that carry this frame's movement ("Mouse X" in units of 10 pixels) read as set,
  // without the -1..1 limit.
  void setAxisUnbounded(std::string_view axis, bool unbounded = true);

  // ----- Gamepad buttons, every pad together (SDL game-controller numbering) -----
  bool getGamepadButton(int b) const { return b >= 0 && b < kGamepadButtonCount && padHeld_[size_t(b)]; }
  bool getGamepadButtonDown(int b) const { return b >= 0 && b < kGamepadButtonCount && padDown_[size_t(b)]; }

  // ----- Devices -----
  InputDevice lastDevice() const { return lastDevice_; }
  void noteDeviceUsed(InputDevice d) { lastDevice_ = d; }  // analogue pad input, from the device layer
  // Whether the device has an accelerometer (tilt steering can work). Set by the device layer.
  bool hasAccelerometer() const { return hasAccelerometer_; }
  void setAccelerometerPresent(bool present) { hasAccelerometer_ = present; }

  // ----- Capture for rebinding -----
  // From the next frame, the first key or gamepad button that goes down is taken: it reaches no
  // key state, virtual button or menu, nor does anything else that goes down in that frame.
  void beginCapture();
  void cancelCapture();
  bool capturing() const { return capturing_; }
  // The taken input, once; false while nothing was taken.
  bool takeCaptured(CapturedInput& out);

  // ----- Pointer -----
  Vec2 pointerPosition() const { return pointerPosition_; }
  const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }  // this frame
  // True once any finger has touched the screen in this run: on-screen driving controls show.
  bool touchSeen() const { return touchSeen_; }

  // ----- Typing (text fields) -----
  const std::vector<TypedInput>& typed() const { return frameTyped_; }  // this frame, in order
  const std::string& textInput() const { return frameText_; }           // this frame's text only

  // ----- Queueing (devices, scripts, tests); applied at the start of the next frame -----
  void queueText(std::string utf8);
  void queueKey(Key k, bool down);
  void queueButton(std::string_view name, bool down);
  void queueAxis(std::string_view name, float value);  // stays until changed
  void queueGamepadButton(int gamepadButton, bool down);
  void queuePointer(PointerEvent e);
  // Sets a value at once, for on-screen controls that act during the frame.
  void setButton(std::string_view name, bool down);
  void setAxis(std::string_view name, float value);

  // Phase 1 of the frame.
  void beginFrame();

 private:
  struct ButtonState {
    bool held = false, down = false, up = false;
    bool direct = false;  // held by an on-screen control or a script (keys add to it)
  };
  struct Queued {
    enum class Kind { Key, Button, Axis, Text, Pad } kind;
    Key key = Key::None;
    std::string name;
    bool down = false;
    float value = 0;
  };
  void refreshButton(const std::string& name, ButtonState& b);
  const ButtonState* button(std::string_view name) const;

  static constexpr size_t kKeys = size_t(Key::Count);
  std::array<bool, kKeys> held_{}, down_{}, up_{};
  // Maps by name that a lookup reaches with the caller's text as it is: components ask for
  // their buttons and axes every frame, and a key made for each question would cost more than
  // the answer.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class V>
  using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;
  struct AxisHalf {
    Key key = Key::None;
    int pad = -1;
    float sign = 1;
  };
  // Everything an axis's value comes from, found in one lookup.
  struct AxisState {
    float value = 0;               // set by a script, an on-screen control or a device
    std::vector<AxisHalf> halves;  // keys and gamepad buttons bound to it
    bool unbounded = false;        // not clamped to -1..1 (mouse movement)
  };
  NameMap<ButtonState> buttons_;
  NameMap<AxisState> axes_;
  NameMap<std::vector<Key>> buttonKeys_;
  NameMap<std::vector<int>> buttonPads_;
  std::array<bool, kGamepadButtonCount> padHeld_{}, padDown_{};
  InputDevice lastDevice_ = InputDevice::None;
  bool hasAccelerometer_ = false;
  bool capturing_ = false;
  bool captured_ = false;
  CapturedInput capturedInput_;
  std::vector<Queued> queue_;
  std::vector<PointerEvent> pointerQueue_, frameEvents_;
  bool touchSeen_ = false;
  std::vector<TypedInput> frameTyped_;
  std::string frameText_;
  Vec2 pointerPosition_;
};

}  // namespace zelk
