/*
 * Turns queued device and script events into the state that the rest of the engine reads during a
 * frame. The queue functions only append; beginFrame clears the last frame's edges, applies the
 * queue in order and empties it. Bindings are kept by name apart from the button state, and
 * refreshButton works out a button again from its direct flag, its keys and its pad buttons. Axes
 * are combined only when getAxis reads them. setButton and setAxis skip the queue and act at once.
 */
#include "platform/core/input.h"

#include <cmath>

namespace zelk {
namespace {
// Indexed by the value of Key, so the names must stand in the order of the enum. The assertion
// below catches a missing or extra name, but not two that are swapped.
constexpr const char* kKeyNames[] = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Return", "Escape", "Backspace", "Tab", "LeftShift", "RightShift", "LeftControl",
    "RightControl", "LeftAlt", "RightAlt", "Up", "Down", "Left", "Right", "Delete", "Home", "End",
    "PageUp", "PageDown", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Back"};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == size_t(Key::Count));
}  // namespace

const char* keyName(Key k) { return size_t(k) < size_t(Key::Count) ? kKeyNames[size_t(k)] : "None"; }

// Matching is case-sensitive except for single letters: "c" becomes Key::A + 2, which is Key::C,
// because A to Z are contiguous in the enum.
Key keyFromName(std::string_view name) {
  for (size_t i = 1; i < size_t(Key::Count); ++i)
    if (name == kKeyNames[i]) return Key(i);
  if (name == "Enter") return Key::Return;
  if (name == "Esc") return Key::Escape;
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return Key(size_t(Key::A) + size_t(name[0] - 'a'));
  return Key::None;
}

bool Input::anyKey() const {
  for (bool h : held_)
    if (h) return true;
  return false;
}

// Null for a name that has never been bound, queued or set; the getters read that as not pressed.
const Input::ButtonState* Input::button(std::string_view name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : &it->second;
}

bool Input::getButton(std::string_view name) const {
  auto* b = button(name);
  return b && b->held;
}
bool Input::getButtonDown(std::string_view name) const {
  auto* b = button(name);
  return b && b->down;
}
bool Input::getButtonUp(std::string_view name) const {
  auto* b = button(name);
  return b && b->up;
}

float Input::getAxis(std::string_view name) const {
  auto it = axes_.find(name);
  if (it == axes_.end()) return 0;
  const AxisState& a = it->second;
  float v = a.value;
  if (!a.halves.empty()) {
    float positive = 0, negative = 0;
    for (const AxisHalf& h : a.halves) {
      // A half without a key is a gamepad half.
      bool held = h.key != Key::None ? held_[size_t(h.key)] : getGamepadButton(h.pad);
      // Assigned rather than added, so two keys held on the same half still push by 1.
      if (held) (h.sign > 0 ? positive : negative) = 1;
    }
    float kv = positive - negative;
    // With a set value of 0.3, one positive key gives 1; with both halves held kv is 0 and 0.3
    // stays. On equal magnitude the set value wins.
    if (std::fabs(kv) > std::fabs(v)) v = kv;
  }
  if (a.unbounded) return v;
  return v < -1 ? -1 : (v > 1 ? 1 : v);
}

void Input::bindKey(std::string_view button, Key key) {
  buttonKeys_[std::string(button)].push_back(key);
  // Creates the state entry, since beginFrame refreshes only the buttons found in buttons_.
  buttons_[std::string(button)];
}
void Input::bindGamepadButton(std::string_view button, int gamepadButton) {
  // refreshButton indexes padHeld_ with the stored number unchecked, so the range has to be
  // enforced here.
  if (gamepadButton < 0 || gamepadButton >= kGamepadButtonCount) return;
  buttonPads_[std::string(button)].push_back(gamepadButton);
  buttons_[std::string(button)];
}
void Input::bindAxisKeys(std::string_view axis, Key negative, Key positive) {
  bindAxisKey(axis, negative, -1);
  bindAxisKey(axis, positive, 1);
}
void Input::bindAxisKey(std::string_view axis, Key key, float sign) {
  axes_[std::string(axis)].halves.push_back({key, -1, sign < 0 ? -1.0f : 1.0f});
}
void Input::bindAxisGamepadButton(std::string_view axis, int gamepadButton, float sign) {
  if (gamepadButton < 0 || gamepadButton >= kGamepadButtonCount) return;
  axes_[std::string(axis)].halves.push_back({Key::None, gamepadButton, sign < 0 ? -1.0f : 1.0f});
}
void Input::setAxisUnbounded(std::string_view axis, bool unbounded) {
  axes_[std::string(axis)].unbounded = unbounded;
}
// Axis entries stay, because they also hold the set value and the unbounded flag.
void Input::clearBindings() {
  buttonKeys_.clear();
  buttonPads_.clear();
  for (auto& [name, a] : axes_) a.halves.clear();
}

std::vector<Key> Input::keysBoundTo(std::string_view button) const {
  auto it = buttonKeys_.find(button);
  return it == buttonKeys_.end() ? std::vector<Key>{} : it->second;
}
std::vector<int> Input::gamepadButtonsBoundTo(std::string_view button) const {
  auto it = buttonPads_.find(button);
  return it == buttonPads_.end() ? std::vector<int>{} : it->second;
}

// Only arms the capture; beginFrame does the taking. An earlier result not yet collected is
// dropped.
void Input::beginCapture() {
  capturing_ = true;
  captured_ = false;
}
void Input::cancelCapture() { capturing_ = captured_ = false; }
bool Input::takeCaptured(CapturedInput& out) {
  if (!captured_) return false;
  out = capturedInput_;
  captured_ = false;
  return true;
}

void Input::queueGamepadButton(int gamepadButton, bool down) {
  if (gamepadButton < 0 || gamepadButton >= kGamepadButtonCount) return;
  // The button number travels in the float value field, which holds 0 to 31 exactly.
  queue_.push_back({Queued::Kind::Pad, Key::None, {}, down, float(gamepadButton)});
}
void Input::queueKey(Key k, bool down) { queue_.push_back({Queued::Kind::Key, k, {}, down, 0}); }
void Input::queueButton(std::string_view name, bool down) {
  queue_.push_back({Queued::Kind::Button, Key::None, std::string(name), down, 0});
}
void Input::queueAxis(std::string_view name, float value) {
  queue_.push_back({Queued::Kind::Axis, Key::None, std::string(name), false, value});
}
void Input::queuePointer(PointerEvent e) { pointerQueue_.push_back(std::move(e)); }

void Input::queueText(std::string utf8) {
  if (utf8.empty()) return;
  queue_.push_back({Queued::Kind::Text, Key::None, std::move(utf8), false, 0});
}

// Sets edges only when the combined state changes: with two bound keys held, releasing one leaves
// the button held and gives no up. Edges are not cleared here, so a press and release in one frame
// leave both set.
void Input::refreshButton(const std::string& name, ButtonState& b) {
  bool held = b.direct;
  if (auto it = buttonKeys_.find(name); it != buttonKeys_.end())
    for (Key k : it->second) held = held || held_[size_t(k)];
  if (auto it = buttonPads_.find(name); it != buttonPads_.end())
    for (int p : it->second) held = held || padHeld_[size_t(p)];
  if (held && !b.held) b.down = true;
  if (!held && b.held) b.up = true;
  b.held = held;
}

void Input::setButton(std::string_view name, bool down) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonState{}).first;
  it->second.direct = down;
  // The edge shows at once and lasts until the next beginFrame clears it.
  refreshButton(it->first, it->second);
}

void Input::setAxis(std::string_view name, float value) {
  if (auto it = axes_.find(name); it != axes_.end()) it->second.value = value;
  else axes_[std::string(name)].value = value;
}

void Input::beginFrame() {
  down_.fill(false);
  up_.fill(false);
  padDown_.fill(false);
  // A capture takes the first press of the frame and swallows every other press of that frame
  // (Escape and the back key arrive together).
  bool swallowPresses = false;
  for (auto& [n, b] : buttons_) b.down = b.up = false;
  frameTyped_.clear();
  frameText_.clear();
  // Each event is applied in turn, so a press and release queued for the same frame still
  // shows as down (and up) this frame.
  for (auto& q : queue_) {
    switch (q.kind) {
      case Queued::Kind::Key: {
        size_t i = size_t(q.key);
        // Only a fresh press can be captured; a repeated down event of a key already held passes
        // through.
        if (q.down && !held_[i] && (capturing_ || swallowPresses)) {
          if (capturing_) {
            capturedInput_ = {q.key, -1};
            captured_ = true;
            capturing_ = false;
          }
          swallowPresses = true;
          // Leaves before held_ is set, so the release of a captured key gives no up edge.
          break;
        }
        if (q.down && !held_[i]) {
          down_[i] = true;
          lastDevice_ = InputDevice::Keyboard;
        }
        // Added for repeated down events too, so a held Backspace can keep deleting, while
        // getKeyDown reports only the first.
        if (q.down) frameTyped_.push_back({std::string(), q.key});
        if (!q.down && held_[i]) up_[i] = true;
        held_[i] = q.down;
        // Refreshed after each event, not once after the queue, or a press and release in the same
        // frame would cancel out unseen.
        for (auto& [n, b] : buttons_) refreshButton(n, b);
        break;
      }
      case Queued::Kind::Button: {
        ButtonState& b = buttons_[q.name];
        b.direct = q.down;
        refreshButton(q.name, b);
        break;
      }
      case Queued::Kind::Axis: axes_[q.name].value = q.value; break;
      case Queued::Kind::Pad: {
        size_t i = size_t(q.value);
        if (q.down && !padHeld_[i] && (capturing_ || swallowPresses)) {
          if (capturing_) {
            capturedInput_ = {Key::None, int(i)};
            captured_ = true;
            capturing_ = false;
          }
          swallowPresses = true;
          break;
        }
        if (q.down && !padHeld_[i]) {
          padDown_[i] = true;
          lastDevice_ = InputDevice::Gamepad;
        }
        padHeld_[i] = q.down;
        for (auto& [n, b] : buttons_) refreshButton(n, b);
        break;
      }
      case Queued::Kind::Text:
        frameTyped_.push_back({q.name, Key::None});
        frameText_ += q.name;
        break;
    }
  }
  queue_.clear();
  // The swap hands over this frame's pointer events and puts the previous frame's list into
  // pointerQueue_, which must then be cleared before new events are queued.
  frameEvents_.swap(pointerQueue_);
  for (auto& e : frameEvents_) {
    touchSeen_ = touchSeen_ || e.touch;
    if (e.touch && e.kind == PointerEvent::Kind::Press) lastDevice_ = InputDevice::Touch;
  }
  pointerQueue_.clear();
  // Events aimed at an object by path carry no position of their own, so they leave the pointer
  // where it was.
  for (auto& e : frameEvents_)
    if (e.targetPath.empty()) pointerPosition_ = e.position;
}

}  // namespace zelk
