/*
 * Builds one row per control action and turns a press on a row's button into a wait for the next
 * input. beginCapture() records the action and device and arms the input layer, update() polls it,
 * and handleCaptured() cancels, waits again or rebinds. A non-empty capturingAction_ marks a
 * running capture, so each way of ending one clears it. Labels are read back from the bindings
 * after a change.
 */
#include "app/controls_page.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace zelk {

namespace {
void setLabel(SceneObject* o, const std::string& text) {
  if (auto* t = o ? o->getComponent<Text>() : nullptr) t->SetText(text);
}
}  // namespace

void ControlsPage::bind(TypeBuilder<ControlsPage>& b) {
  b.field("RowTemplate", &ControlsPage::RowTemplate).required()
      .field("Content", &ControlsPage::Content).required()
      .field("Message", &ControlsPage::Message).required()
      .method("ResetToDefaults", &ControlsPage::ResetToDefaults)
      .method("CancelCapture", &ControlsPage::CancelCapture);
}

ControlBindings* ControlsPage::bindings() { return ControlBindings::of(engine()); }

void ControlsPage::say(const std::string& text) { setLabel(Message.get(), text); }

void ControlsPage::start() {
  SceneObject* templ = RowTemplate.get();
  SceneObject* content = Content.get();
  if (!templ || !content) {
    // When both are missing, only RowTemplate is named.
    logError("ControlsPage on \"", object().path(), "\": ", templ ? "Content" : "RowTemplate", " is not set; no rows");
    return;
  }
  if (!bindings()) {
    logError("ControlsPage: this engine has no input device layer; the controls cannot be changed");
    say("The controls cannot be changed here");
    return;
  }
  for (const ControlAction& a : controlActions()) {
    SceneObject* row = engine().instantiate(*templ, content);
    row->setName(std::string("Row_") + a.name);
    row->setActive(true);
    setLabel(row->find("Action"), a.label);
    const std::string action = a.name;
    auto wire = [&](const char* child, BindingDevice device, bool rebindable) {
      SceneObject* cell = row->find(child);
      auto* button = cell ? cell->getComponent<Button>() : nullptr;
      if (!button) {
        logError("ControlsPage: the row template has no Button \"", child, "\"");
        return;
      }
      // A fixed binding keeps its cell and label but gets no listener, so a press on it starts no
      // capture.
      button->interactable = rebindable;
      if (rebindable) button->onClick.addListener([this, action, device](const Variant&) { beginCapture(action, device); });
    };
    wire("Keyboard", BindingDevice::Keyboard, a.keyboardRebindable);
    wire("Gamepad", BindingDevice::Gamepad, a.gamepadRebindable);
    rows_.push_back({a.name, row->ref()});
  }
  refreshLabels();
}

void ControlsPage::refreshLabels() {
  ControlBindings* b = bindings();
  if (!b) return;
  for (const Row& r : rows_) {
    SceneObject* row = r.object.get();
    if (!row) continue;
    setLabel(row->find("Keyboard/Label"), b->describe(r.action, BindingDevice::Keyboard));
    setLabel(row->find("Gamepad/Label"), b->describe(r.action, BindingDevice::Gamepad));
  }
}

// Pressing another cell during a wait replaces the action and device, so the next input goes to
// the newer choice.
void ControlsPage::beginCapture(const std::string& action, BindingDevice device) {
  const ControlAction* a = findControlAction(action);
  if (!a) return;
  capturingAction_ = action;
  capturingDevice_ = device;
  engine().input().beginCapture();
  if (device == BindingDevice::Keyboard) say(std::string("Press a key for ") + a->label + " (Escape cancels)");
  else say(std::string("Press a gamepad button for ") + a->label + " (Back or Escape cancels)");
}

void ControlsPage::update() {
  if (capturingAction_.empty()) return;
  Input& in = engine().input();
  CapturedInput c;
  if (in.takeCaptured(c)) handleCaptured(c);
  else if (!in.capturing()) capturingAction_.clear();  // cancelled elsewhere
}

void ControlsPage::handleCaptured(const CapturedInput& c) {
  ControlBindings* b = bindings();
  // A copy, because capturingAction_ is cleared before the rebind uses the name.
  const std::string action = capturingAction_;
  const bool keyboard = capturingDevice_ == BindingDevice::Keyboard;
  const std::vector<int> padBack = b ? b->gamepadButtons(kBackActionName) : std::vector<int>{};
  const bool padCancel = c.gamepadButton >= 0 && std::find(padBack.begin(), padBack.end(), c.gamepadButton) != padBack.end();
  // A pad button bound to Back cancels while Handbrake's gamepad column waits, and also while
  // Back's keyboard column waits; in Back's gamepad column the last test is false and the button
  // goes on to be bound. This has to come before the device check below, which would otherwise
  // swallow Escape in the gamepad column.
  if (c.key == Key::Escape || c.key == Key::Back || (padCancel && !(action == kBackActionName && !keyboard))) {
    CancelCapture();
    return;
  }
  // The other device's input does not count for this column: keep waiting.
  if (!b || (keyboard && c.key == Key::None) || (!keyboard && c.gamepadButton < 0)) {
    // capturingAction_ stays set, so update() keeps polling for the same cell.
    engine().input().beginCapture();
    return;
  }
  // The capture ends even if the rebind is refused; the player presses the cell again to retry.
  capturingAction_.clear();
  ControlBindings::Result r = keyboard ? b->rebindKey(action, c.key) : b->rebindGamepadButton(action, c.gamepadButton);
  say(r.message);
  refreshLabels();
}

void ControlsPage::CancelCapture() {
  if (capturingAction_.empty()) return;
  capturingAction_.clear();
  engine().input().cancelCapture();
  say("Cancelled");
}

void ControlsPage::ResetToDefaults() {
  // Ends a pending wait first, so a later press cannot alter the restored defaults; its
  // "Cancelled" text is replaced below.
  CancelCapture();
  if (ControlBindings* b = bindings()) b->resetToDefaults();
  refreshLabels();
  say("Every control is back on its default");
}

// Ends a capture as CancelCapture() does, but leaves the message unchanged.
void ControlsPage::onDisable() {
  if (!capturingAction_.empty()) {
    capturingAction_.clear();
    engine().input().cancelCapture();
  }
}

}  // namespace zelk
