#pragma once
// Dropdown: shows the chosen option (caption text and picture); a click opens a list made from
// the `template` object (kept inactive in the scene): one copy of its item (the object holding
// a Toggle) per option, named "Item N: text", drawn above everything else with a full-screen
// blocker behind it. Picking an item sets `value`, fires onValueChanged (int) and closes the
// list; a click outside or Escape closes it without a change.
#include <string>
#include <vector>

#include "platform/core/event_list.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace zelk {

struct OptionData {
  std::string text;
  Sprite image;
  static void bind(RecordBuilder<OptionData>& b) { b.field("text", &OptionData::text, std::string()).field("image", &OptionData::image); }
};

class Dropdown : public Selectable {
  ZELK_COMPONENT(Dropdown)
 public:
  ObjectRef templateObject;  // "template" in files
  Ref<Text> captionText;
  Ref<Image> captionImage;
  Ref<Text> itemText;    // inside the template's item
  Ref<Image> itemImage;  // inside the template's item
  std::vector<OptionData> options;
  int value = 0;
  EventList onValueChanged;  // carries the index

  bool isExpanded() const { return bool(list_); }
  SceneObject* list() const { return list_.get(); }
  void Show();
  void Hide();
  void setValue(int v, bool notify = true);
  void SetValue(int v) { setValue(v); }
  void SetValueWithoutNotify(int v) { setValue(v, false); }
  void RefreshShownValue();
  void AddOption(std::string text) { options.push_back({std::move(text), {}}); RefreshShownValue(); }
  void ClearOptions() { options.clear(); value = 0; RefreshShownValue(); }

  void onPointerClick(const UiPointer&) override;
  void onSubmit() override { onPointerClick({}); }
  void onKeys(Engine& e) override;
  void start() override;
  void onDisable() override;

  static void bind(TypeBuilder<Dropdown>& b);

 private:
  ObjectRef list_, blocker_;
};

// The full-screen catcher behind an open dropdown list: a press on it closes the list.
class DropdownBlocker : public UiBehaviour {
  ZELK_COMPONENT(DropdownBlocker)
 public:
  Ref<Dropdown> dropdown;
  uint32_t pointerCaps() const override { return kUiPress; }
  void onPointerDown(const UiPointer&) override {
    if (Dropdown* d = dropdown.get()) d->Hide();
  }
  static void bind(TypeBuilder<DropdownBlocker>& b) { b.field("dropdown", &DropdownBlocker::dropdown); }
};

}  // namespace zelk
