/*
 * Keeps the keys and gamepad buttons of each action and puts them on the engine's Input. The map
 * bindings_ starts on the defaults, and the first poll reads the stored choices over them. A later
 * rebind is checked first, then changes the map, the store and the Input in that order. The Input
 * is not edited piece by piece: apply() clears it and binds everything again from the map.
 */
#include "platform/input/control_bindings.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/store/preferences.h"

namespace zelk {

namespace {
// These words are part of the preference keys, so changing one would leave the choices already
// stored under it unread.
const char* deviceName(BindingDevice d) { return d == BindingDevice::Keyboard ? "Keyboard" : "Gamepad"; }
bool isBackKey(Key k) { return k == Key::Escape || k == Key::Back; }
// keys() and gamepadButtons() return references, so an unknown action needs an empty list that
// outlives the call.
const std::vector<Key> kNoKeys;
const std::vector<int> kNoPads;
}  // namespace

ControlBindings::ControlBindings(Engine& e) : engine_(e) {
  // Gives each action of the table an entry, which conflict() relies on: its at() would throw for
  // a missing one.
  for (const ControlAction& a : controlActions()) bindings_[a.name] = {a.defaultKeys, a.defaultGamepad};
}

ControlBindings* ControlBindings::of(Engine& e) { return e.module<ControlBindings>(); }

std::string ControlBindings::storeKey(std::string_view action, BindingDevice device) {
  return std::string("Binding.") + deviceName(device) + "." + std::string(action);
}

void ControlBindings::pollInput(Engine&) {
  if (!loaded_) load();
}

// Finds the action that already holds this input. Key::None or a negative pad leaves that device
// out of the test. The action itself is recognised by address, so pass an element of
// controlActions(); a copy would clash with its own entry.
const ControlAction* ControlBindings::conflict(const ControlAction& action, Key key, int pad) const {
  for (const ControlAction& other : controlActions()) {
    // Contexts may share an input: gamepad A is both "Enter" while driving and "Submit" in the
    // menus.
    if (&other == &action || other.context != action.context) continue;
    const Binding& b = bindings_.at(other.name);
    if (key != Key::None && std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end()) return &other;
    if (pad >= 0 && std::find(b.pads.begin(), b.pads.end(), pad) != b.pads.end()) return &other;
  }
  return nullptr;
}

void ControlBindings::load() {
  // Set before the store is looked up, so without Preferences the search is not repeated each
  // frame.
  loaded_ = true;
  Preferences* store = engine_.service<Preferences>();
  if (!store) return;
  bool changed = false;
  for (const ControlAction& a : controlActions()) {
    Binding& b = bindings_[a.name];
    b = {a.defaultKeys, a.defaultGamepad};
    for (BindingDevice d : {BindingDevice::Keyboard, BindingDevice::Gamepad}) {
      const std::string key = storeKey(a.name, d);
      if (!store->hasKey(key)) continue;
      const std::string value = store->getString(key);
      const bool keyboard = d == BindingDevice::Keyboard;
      const bool rebindable = keyboard ? a.keyboardRebindable : a.gamepadRebindable;
      // The device not being read keeps its empty value, None or -1, which conflict() skips.
      Key k = keyboard ? keyFromName(value) : Key::None;
      int pad = keyboard ? -1 : gamepadButtonFromName(value);
      // The string_view makes this compare the characters of the names; two plain char pointers
      // would compare addresses.
      if (!rebindable || (keyboard && (k == Key::None || (isBackKey(k) && std::string_view(a.name) != kBackActionName))) ||
          (!keyboard && pad < 0)) {
        logWarning("Controls: ignoring stored ", key, " = \"", value, "\" (not a ", keyboard ? "key" : "gamepad button",
                   " this action can take); the default is kept");
        continue;
      }
      if (const ControlAction* other = conflict(a, k, pad)) {
        logWarning("Controls: ignoring stored ", key, " = \"", value, "\" (already used by ", other->name,
                   "); the default is kept");
        continue;
      }
      if (keyboard) b.keys = {k};
      else b.pads = {pad};
      changed = true;
    }
  }
  // Untouched defaults leave the input as installed (and any test or tool binding beside it).
  if (changed) apply();
}

// Clearing comes first because bindAction() only adds, and an action's former keys would otherwise
// go on working beside the new one.
void ControlBindings::apply() {
  Input& in = engine_.input();
  in.clearBindings();
  for (const ControlAction& a : controlActions()) {
    const Binding& b = bindings_[a.name];
    bindAction(in, a, b.keys, b.pads);
  }
  // The fixed bindings are not in bindings_, so they have to be installed again after the clear.
  installFixedBindings(in);
}

// All checks come before the first change, so a refusal leaves map, store and Input as they were.
// An action may take a key it already has: choosing A for "SteerLeft", bound to Left and A,
// succeeds and leaves only A. Without Preferences the choice is applied but not stored.
ControlBindings::Result ControlBindings::rebindKey(std::string_view name, Key key) {
  const ControlAction* a = findControlAction(name);
  if (!a) return {false, "Unknown action " + std::string(name)};
  if (!a->keyboardRebindable) return {false, std::string(a->label) + " cannot be changed on the keyboard"};
  if (key == Key::None) return {false, "That key cannot be used"};
  if (isBackKey(key) && name != kBackActionName) return {false, std::string(keyName(key)) + " is the back key"};
  if (const ControlAction* other = conflict(*a, key, -1))
    return {false, std::string(keyName(key)) + " is already used by " + other->label};
  bindings_[a->name].keys = {key};
  if (Preferences* store = engine_.service<Preferences>()) store->setString(storeKey(a->name, BindingDevice::Keyboard), keyName(key));
  apply();
  return {true, std::string(a->label) + ": " + keyName(key)};
}

ControlBindings::Result ControlBindings::rebindGamepadButton(std::string_view name, int pad) {
  const ControlAction* a = findControlAction(name);
  if (!a) return {false, "Unknown action " + std::string(name)};
  if (!a->gamepadRebindable) return {false, std::string(a->label) + " cannot be changed on the gamepad"};
  const char* padName = gamepadButtonName(pad);
  // An unknown number has an empty name. This also stops -1, which conflict() would take as no
  // button at all.
  if (!*padName) return {false, "That button cannot be used"};
  if (const ControlAction* other = conflict(*a, Key::None, pad))
    return {false, std::string(padName) + " is already used by " + other->label};
  bindings_[a->name].pads = {pad};
  if (Preferences* store = engine_.service<Preferences>()) store->setString(storeKey(a->name, BindingDevice::Gamepad), padName);
  apply();
  return {true, std::string(a->label) + ": " + padName};
}

void ControlBindings::resetToDefaults() {
  Preferences* store = engine_.service<Preferences>();
  for (const ControlAction& a : controlActions()) {
    bindings_[a.name] = {a.defaultKeys, a.defaultGamepad};
    // With the stored keys gone, the next load() finds nothing to put over the defaults.
    if (store)
      for (BindingDevice d : {BindingDevice::Keyboard, BindingDevice::Gamepad}) store->removeKey(storeKey(a.name, d));
  }
  apply();
  logInfo("Controls: every action is back on its default keys and buttons");
}

// The reference stays valid as long as this object, since entries are not erased, but a rebind,
// load or reset changes the list behind it.
const std::vector<Key>& ControlBindings::keys(std::string_view action) const {
  auto it = bindings_.find(std::string(action));
  return it == bindings_.end() ? kNoKeys : it->second.keys;
}

const std::vector<int>& ControlBindings::gamepadButtons(std::string_view action) const {
  auto it = bindings_.find(std::string(action));
  return it == bindings_.end() ? kNoPads : it->second.pads;
}

std::string ControlBindings::describe(std::string_view action, BindingDevice device) const {
  std::string out;
  auto add = [&](const char* n) {
    if (!out.empty()) out += " / ";
    out += n;
  };
  if (device == BindingDevice::Keyboard) {
    for (Key k : keys(action)) add(keyName(k));
    // The fixed label stands in only when no key is bound: "Submit" has none and shows "Return".
    if (const ControlAction* a = findControlAction(action); out.empty() && a && a->fixedKeyboardLabel)
      return a->fixedKeyboardLabel;
  }
  else {
    for (int p : gamepadButtons(action)) add(gamepadButtonName(p));
  }
  return out.empty() ? "-" : out;
}

}  // namespace zelk
