/*
 * Connects a UI element's events to the sound sources prepared for it. AddComponentsSouds() picks
 * the control from Type, and playOn() adds a listener that ends in PlayAudio(). An element whose
 * control is absent or whose Type has no case here stays unbound.
 */
#include "ui_style/zelk_ui_style_apply.h"

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace zelk {

void ZELKUIStyleApply::PlayAudio(AudioSource* source) {
  logInfo("You have clicked the button!");
  if (source) source->Play();
}

// Without a source no listener is added, so such an element neither plays nor logs.
void ZELKUIStyleApply::playOn(EventList& event, AudioSource* source) {
  if (!source) return;
  Ref<AudioSource> ref(source);
  // The source may be destroyed before the element: the handle then reads as absent.
  event.addListener([this, ref](const Variant&) { PlayAudio(ref.get()); });
}

void ZELKUIStyleApply::AddComponentsSouds() {
  AudioSource* s1 = Source1.get();
  switch (Type) {
    case UIComponentType_Button:
      if (auto* b = getComponent<Button>()) playOn(b->onClick, s1);
      break;
    case UIComponentType_Toggle:
      if (auto* t = getComponent<Toggle>()) playOn(t->onValueChanged, s1);
      break;
    case UIComponentType_Slider:
      if (auto* s = getComponent<Slider>()) playOn(s->onValueChanged, s1);
      break;
    case UIComponentType_ScrollBar:
      if (auto* s = getComponent<Scrollbar>()) playOn(s->onValueChanged, s1);
      break;
    case UIComponentType_DropDown:
      if (auto* d = getComponent<Dropdown>()) playOn(d->onValueChanged, s1);
      break;
    // The one kind with two sounds: Source1 answers each value change and Source2 the end of
    // editing. Either may be absent without affecting the other.
    case UIComponentType_InputField:
      if (auto* f = getComponent<InputField>()) {
        playOn(f->onValueChanged, s1);
        playOn(f->onEndEdit, Source2.get());
      }
      break;
    case UIComponentType_ScrollView:
      if (auto* v = getComponent<ScrollRect>()) playOn(v->onValueChanged, s1);
      break;
    default:
      break;
  }
}

}  // namespace zelk
