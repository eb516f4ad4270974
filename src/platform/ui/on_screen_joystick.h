#pragma once
// On-screen joystick, fixed-position variant: a round pad that stays where the scene puts it.
// Pressing inside `background` and dragging moves `handle` with the finger (at most
// `handleRange` radii from the centre); Horizontal() and Vertical() read -1..1 (right and up
// positive), 0 once the finger lifts. Within `deadZone` (a fraction of the radius) the value is 0;
// beyond the rim it keeps its direction at length 1. Other code reads the values from the
// component; when axis names are set, the values also drive those virtual axes of the Input.
//
// Scene keys: "background", "handle" (objects with RectTransforms; the handle anchored at the
// background's centre), "handleRange", "deadZone", "axisOptions": "Both" | "Horizontal" |
// "Vertical", "snapX", "snapY", "horizontalAxis", "verticalAxis".
#include <string>

#include "platform/ui/ui_behaviour.h"

namespace zelk {

enum class JoystickAxisOptions { Both, Horizontal, Vertical };
ZELK_ENUM_NAMES(JoystickAxisOptions, "Both", "Horizontal", "Vertical");

class FixedJoystick : public UiBehaviour {
  ZELK_COMPONENT(FixedJoystick)
 public:
  Ref<RectTransform> background;  // empty: the joystick's own rectangle
  Ref<RectTransform> handle;
  float handleRange = 1;  // radii the handle may travel
  float deadZone = 0;     // 0..1 of the radius
  JoystickAxisOptions axisOptions = JoystickAxisOptions::Both;
  bool snapX = false;     // a horizontal value snaps to -1, 0 or 1
  bool snapY = false;
  std::string horizontalAxis;  // e.g. "Horizontal"; empty: none
  std::string verticalAxis;

  float Horizontal() const { return snapX ? snap(value_.x, value_.y) : value_.x; }
  float Vertical() const { return snapY ? snap(value_.y, value_.x) : value_.y; }
  Vec2 Direction() const { return {Horizontal(), Vertical()}; }
  bool pressed() const { return pointerId_ >= 0; }

  uint32_t pointerCaps() const override { return kUiPress | kUiDrag; }
  void onPointerDown(const UiPointer& p) override;
  void onDrag(const UiPointer& p) override;
  void onPointerUp(const UiPointer& p) override;
  void onDisable() override;

  static void bind(TypeBuilder<FixedJoystick>& b);

 private:
  void follow(Vec2 screen);
  void release();
  void publish();
  static float snap(float v, float other);
  Vec2 value_;
  int pointerId_ = -1;
};

}  // namespace zelk
