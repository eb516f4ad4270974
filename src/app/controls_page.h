#pragma once
// The settings page that remaps the controls: one row per action (driving and menu), each with
// the action's name, its keyboard binding and its gamepad binding. Pressing a binding's button
// waits for the next key (keyboard column) or gamepad button (gamepad column) and binds it;
// what is refused (an input another action of the same context has) says why in `Message`.
//
// Cancelling a capture: Escape on the keyboard cancels either column; on a gamepad, the button
// of the "Back" action (Back / Select by default) cancels, except while Back's own gamepad
// binding is captured (there it is taken). B is not a cancel: it is an ordinary button a player
// may want to bind. A key while the gamepad column waits (or a pad button for the keyboard
// column) is swallowed and the wait goes on. While a capture waits, the pressed key or button reaches
// nothing else (no menu navigation, no back handler); leaving the page cancels it.
//
// Scene contract:
//   RowTemplate  inactive row object with children "Action" (Text), "Keyboard" (Button with a
//                child "Label", Text) and "Gamepad" (Button with a child "Label", Text)
//   Content      parent of the rows, created from the template on the first frame (named
//                "Row_" + action name, e.g. "Row_Handbrake")
//   Message      object with a Text: prompts, refusals, the reset notice
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/input/control_bindings.h"

namespace zelk {

class ControlsPage : public Component {
  ZELK_COMPONENT(ControlsPage)
 public:
  ObjectRef RowTemplate;
  ObjectRef Content;
  ObjectRef Message;

  void start() override;
  void update() override;
  void onDisable() override;

  void ResetToDefaults();
  void CancelCapture();

  // The action a capture waits for ("" when none), and for which device.
  const std::string& capturingAction() const { return capturingAction_; }
  BindingDevice capturingDevice() const { return capturingDevice_; }

  static void bind(TypeBuilder<ControlsPage>& b);

 private:
  struct Row {
    std::string action;
    ObjectRef object;
  };
  void beginCapture(const std::string& action, BindingDevice device);
  void handleCaptured(const CapturedInput& c);
  void refreshLabels();
  void say(const std::string& text);
  ControlBindings* bindings();

  std::vector<Row> rows_;
  std::string capturingAction_;
  BindingDevice capturingDevice_ = BindingDevice::Keyboard;
};

}  // namespace zelk
