#pragma once
// Toggle: an on/off control; its `graphic` (the check mark) shows while on. Toggles that share a
// ToggleGroup are exclusive: turning one on turns the others off, and unless the group allows
// switching off, clicking the one that is on keeps it on.
#include <vector>

#include "platform/core/event_list.h"
#include "platform/ui/selectable.h"

namespace zelk {

class Toggle;

class ToggleGroup : public Component {
  ZELK_COMPONENT(ToggleGroup)
 public:
  bool allowSwitchOff = false;

  // The toggles of this group that are on (active and enabled only).
  std::vector<Toggle*> activeToggles() const;
  bool AnyTogglesOn() const { return !activeToggles().empty(); }
  void SetAllTogglesOff();
  void notifyToggleOn(Toggle& t);
  void start() override;  // a group that forbids switching off starts with one toggle on

  static void bind(TypeBuilder<ToggleGroup>& b) {
    b.field("allowSwitchOff", &ToggleGroup::allowSwitchOff, false).method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
  }

 private:
  std::vector<Toggle*> members() const;
};

enum class ToggleTransition { None, Fade };
ZELK_ENUM_NAMES(ToggleTransition, "None", "Fade");

class Toggle : public Selectable {
  ZELK_COMPONENT(Toggle)
 public:
  bool isOn = true;
  ToggleTransition toggleTransition = ToggleTransition::Fade;
  Ref<Graphic> graphic;  // check mark
  Ref<ToggleGroup> group;
  EventList onValueChanged;  // carries the new value (bool)

  // Sets the value; `notify` fires onValueChanged when it changes.
  void set(bool on, bool notify = true);
  void SetIsOn(bool on) { set(on); }
  void SetIsOnWithoutNotify(bool on) { set(on, false); }
  void SetGroup(ObjectRef groupObject);

  void onPointerClick(const UiPointer&) override;
  void onSubmit() override { onPointerClick({}); }
  void uiUpdate(Engine& e, float seconds) override;

  static void bind(TypeBuilder<Toggle>& b) {
    b.base<Selectable>()
        .field("isOn", &Toggle::isOn, true)
        .field("toggleTransition", &Toggle::toggleTransition, ToggleTransition::Fade)
        .field("graphic", &Toggle::graphic)
        .field("group", &Toggle::group)
        .field("onValueChanged", &Toggle::onValueChanged)
        .method("SetIsOn", &Toggle::SetIsOn)
        .method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
  }

 private:
  float shown_ = -1;  // check mark alpha shown, 0..1
};

}  // namespace zelk
