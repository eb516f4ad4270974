#include "platform/core/input.h"

#include <cmath>

namespace zelk {
namespace {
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

const Input::ButtonState* Input::button(std::string_view name) const {
  auto it = buttons_.find(std::string(name));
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
  std::string n(name);
  float v = 0;
  if (auto it = axes_.find(n); it != axes_.end()) v = it->second;
  if (auto it = axisKeys_.find(n); it != axisKeys_.end())
    for (auto& k : it->second) {
      float kv = (held_[size_t(k.positive)] ? 1.0f : 0.0f) - (held_[size_t(k.negative)] ? 1.0f : 0.0f);
      if (std::fabs(kv) > std::fabs(v)) v = kv;
    }
  if (auto it = unboundedAxes_.find(n); it != unboundedAxes_.end() && it->second) return v;
  return v < -1 ? -1 : (v > 1 ? 1 : v);
}

void Input::bindKey(std::string_view button, Key key) {
  buttonKeys_[std::string(button)].push_back(key);
  buttons_[std::string(button)];
}
void Input::bindAxisKeys(std::string_view axis, Key negative, Key positive) {
  axisKeys_[std::string(axis)].push_back({negative, positive});
}
void Input::setAxisUnbounded(std::string_view axis, bool unbounded) {
  unboundedAxes_[std::string(axis)] = unbounded;
}
void Input::clearBindings() {
  buttonKeys_.clear();
  axisKeys_.clear();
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

void Input::refreshButton(const std::string& name, ButtonState& b) {
  bool held = b.direct;
  if (auto it = buttonKeys_.find(name); it != buttonKeys_.end())
    for (Key k : it->second) held = held || held_[size_t(k)];
  if (held && !b.held) b.down = true;
  if (!held && b.held) b.up = true;
  b.held = held;
}

void Input::setButton(std::string_view name, bool down) {
  std::string n(name);
  ButtonState& b = buttons_[n];
  b.direct = down;
  refreshButton(n, b);
}

void Input::setAxis(std::string_view name, float value) { axes_[std::string(name)] = value; }

void Input::beginFrame() {
  down_.fill(false);
  up_.fill(false);
  for (auto& [n, b] : buttons_) b.down = b.up = false;
  frameTyped_.clear();
  frameText_.clear();
  // Each event is applied in turn, so a press and release queued for the same frame still
  // shows as down (and up) this frame.
  for (auto& q : queue_) {
    switch (q.kind) {
      case Queued::Kind::Key: {
        size_t i = size_t(q.key);
        if (q.down && !held_[i]) down_[i] = true;
        if (q.down) frameTyped_.push_back({std::string(), q.key});
        if (!q.down && held_[i]) up_[i] = true;
        held_[i] = q.down;
        for (auto& [n, b] : buttons_) refreshButton(n, b);
        break;
      }
      case Queued::Kind::Button: {
        ButtonState& b = buttons_[q.name];
        b.direct = q.down;
        refreshButton(q.name, b);
        break;
      }
      case Queued::Kind::Axis: axes_[q.name] = q.value; break;
      case Queued::Kind::Text:
        frameTyped_.push_back({q.name, Key::None});
        frameText_ += q.name;
        break;
    }
  }
  queue_.clear();
  frameEvents_.swap(pointerQueue_);
  for (auto& e : frameEvents_) touchSeen_ = touchSeen_ || e.touch;
  pointerQueue_.clear();
  for (auto& e : frameEvents_)
    if (e.targetPath.empty()) pointerPosition_ = e.position;
}

}  // namespace zelk
