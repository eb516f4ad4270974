#pragma once
// Slider and scrollbar: a value moved by pressing and dragging along the control.
// Slider: value in [minValue, maxValue] (whole numbers optional); the fill rectangle grows from
// the start edge and the handle sits at the value. Scrollbar: value 0..1, a handle of `size`
// (fraction of the track), optionally snapped to `numberOfSteps`. Both fire onValueChanged with
// the new value (float) when it changes; direction says where the start edge is.
#include "platform/core/event_list.h"
#include "platform/ui/selectable.h"

namespace zelk {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ZELK_ENUM_NAMES(SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");

class Slider : public Selectable {
  ZELK_COMPONENT(Slider)
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  EventList onValueChanged;

  float normalizedValue() const;
  void setValue(float v, bool notify = true);
  void SetValue(float v) { setValue(v); }
  void SetValueWithoutNotify(float v) { setValue(v, false); }

  uint32_t pointerCaps() const override { return Selectable::pointerCaps() | kUiDrag; }
  void onPointerDown(const UiPointer& p) override;
  void onDrag(const UiPointer& p) override;
  void onKeys(Engine& e) override;
  // Left/right (or up/down) along the slider steps its value; the keyboard's steps come in
  // through onKeys, the gamepad's through here.
  bool onMove(Vec2 dir, bool fromKeys) override;
  void uiUpdate(Engine& e, float seconds) override;
  void start() override { setValue(value, false); }

  static void bind(TypeBuilder<Slider>& b) {
    b.base<Selectable>()
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("direction", &Slider::direction, SliderDirection::LeftToRight)
        .field("minValue", &Slider::minValue, 0.0f)
        .field("maxValue", &Slider::maxValue, 1.0f)
        .field("wholeNumbers", &Slider::wholeNumbers, false)
        .field("value", &Slider::value, 0.0f)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("SetValue", &Slider::SetValue)
        .method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
  }

 private:
  void setFromPointer(const UiPointer& p);
  float clampValue(float v) const;
};

class Scrollbar : public Selectable {
  ZELK_COMPONENT(Scrollbar)
 public:
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float value = 0;   // 0..1
  float size = 0.2f;  // handle length as a fraction of the track, 0..1
  int numberOfSteps = 0;  // 0 or 1: continuous
  EventList onValueChanged;

  void setValue(float v, bool notify = true);
  void SetValue(float v) { setValue(v); }
  void SetSize(float s);

  uint32_t pointerCaps() const override { return Selectable::pointerCaps() | kUiDrag; }
  void onPointerDown(const UiPointer& p) override;
  void onBeginDrag(const UiPointer& p) override;
  void onDrag(const UiPointer& p) override;
  void uiUpdate(Engine& e, float seconds) override;

  static void bind(TypeBuilder<Scrollbar>& b) {
    b.base<Selectable>()
        .field("handleRect", &Scrollbar::handleRect)
        .field("direction", &Scrollbar::direction, SliderDirection::LeftToRight)
        .field("value", &Scrollbar::value, 0.0f)
        .field("size", &Scrollbar::size, 0.2f)
        .field("numberOfSteps", &Scrollbar::numberOfSteps, 0)
        .field("onValueChanged", &Scrollbar::onValueChanged)
        .method("SetValue", &Scrollbar::SetValue)
        .method("SetSize", &Scrollbar::SetSize);
  }

 private:
  float grabOffset_ = 0;  // where on the handle the drag took hold, track fraction
  bool dragOnHandle_ = false;
};

}  // namespace zelk
