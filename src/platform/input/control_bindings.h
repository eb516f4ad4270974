#pragma once
// The player's own controls: every action of default_bindings.h can take another key and another
// gamepad button. One preference key per action and device holds the choice as a name
// ("Binding.Keyboard.Handbrake" = "LeftShift", "Binding.Gamepad.Nitro" = "RightShoulder"); an
// absent key means the defaults. Stored values are read on the first frame and checked: an
// unknown name, or one that would take another action's input, is ignored with a log line and
// the default kept.
//
// Rules of a rebinding:
//   - one key or gamepad button per action and device replaces all of that action's defaults;
//   - one physical input serves at most one action of a context (driving, menu): a second one is
//     refused with a message naming the action that has it;
//   - Escape and the device back key belong to "Back" (they also cancel a capture).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/default_bindings.h"

namespace zelk {

enum class BindingDevice { Keyboard, Gamepad };

class ControlBindings : public EngineModule {
 public:
  struct Result {
    bool ok = false;
    std::string message;  // for the player: "Space is already used by Handbrake"
  };

  explicit ControlBindings(Engine& e);
  // The engine's bindings (installed with the device layer); null without it.
  static ControlBindings* of(Engine& e);
  static std::string storeKey(std::string_view action, BindingDevice device);

  void pollInput(Engine& e) override;  // loads the stored bindings on the first frame
  void load();                         // reads the store again and applies it

  Result rebindKey(std::string_view action, Key key);
  Result rebindGamepadButton(std::string_view action, int gamepadButton);
  // Every action back to its defaults; the stored bindings are removed.
  void resetToDefaults();

  const std::vector<Key>& keys(std::string_view action) const;
  const std::vector<int>& gamepadButtons(std::string_view action) const;
  // "Left / A", "DPadLeft"; a fixed key's name ("Return") for an action the keyboard cannot
  // rebind; "-" when nothing is bound.
  std::string describe(std::string_view action, BindingDevice device) const;

 private:
  struct Binding {
    std::vector<Key> keys;
    std::vector<int> pads;
  };
  const ControlAction* conflict(const ControlAction& action, Key key, int pad) const;
  void apply();

  Engine& engine_;
  std::unordered_map<std::string, Binding> bindings_;
  bool loaded_ = false;
};

}  // namespace zelk
