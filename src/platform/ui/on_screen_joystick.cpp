/*
 * Turns one finger's position over a pad into a direction of length 1 at most, moves the handle to
 * match and writes the result to the engine's virtual axes. Presses and drags go through follow(),
 * while lifting the finger or disabling the component goes through release(), which zeroes the
 * value; publish() then passes it on. pointerId_ ties drags and lifts to the finger that pressed
 * first, and -1 means no finger.
 */
#include "platform/ui/on_screen_joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace zelk {

void FixedJoystick::bind(TypeBuilder<FixedJoystick>& b) {
  b.field("background", &FixedJoystick::background)
      .field("handle", &FixedJoystick::handle)
      .field("handleRange", &FixedJoystick::handleRange, 1.0f)
      .field("deadZone", &FixedJoystick::deadZone, 0.0f)
      .field("axisOptions", &FixedJoystick::axisOptions, JoystickAxisOptions::Both)
      .field("snapX", &FixedJoystick::snapX, false)
      .field("snapY", &FixedJoystick::snapY, false)
      .field("horizontalAxis", &FixedJoystick::horizontalAxis)
      .field("verticalAxis", &FixedJoystick::verticalAxis);
}

void FixedJoystick::onPointerDown(const UiPointer& p) {
  if (pointerId_ >= 0 && pointerId_ != p.pointerId) return;  // one finger steers at a time
  pointerId_ = p.pointerId;
  follow(p.position);
}

void FixedJoystick::onDrag(const UiPointer& p) {
  if (p.pointerId == pointerId_) follow(p.position);
}

void FixedJoystick::onPointerUp(const UiPointer& p) {
  if (p.pointerId == pointerId_) release();
}

void FixedJoystick::onDisable() {
  // An idle stick is left alone, so disabling it does not write 0 to its axes.
  if (pointerId_ >= 0 || value_.x != 0 || value_.y != 0) release();
}

void FixedJoystick::follow(Vec2 screen) {
  RectTransform* bg = background ? background.get() : rectTransform();
  if (!bg || !bg->laidOut()) return;
  // In the background's own units, so canvas scaling and rotation are taken care of.
  const Rect r = bg->rect();
  const Vec2 radius{r.width * 0.5f, r.height * 0.5f};
  if (radius.x <= 0 || radius.y <= 0) return;
  Vec2 local = bg->screenToLocal(screen);
  // Each axis is divided by its own half-size: on a pad 200 wide, a finger 50 right of the centre
  // gives 0.5.
  Vec2 v{(local.x - r.center().x) / radius.x, (local.y - r.center().y) / radius.y};
  if (axisOptions == JoystickAxisOptions::Horizontal) v.y = 0;
  if (axisOptions == JoystickAxisOptions::Vertical) v.x = 0;
  float m = std::sqrt(v.x * v.x + v.y * v.y);
  // The axis lock must come before the length is taken. With Horizontal, a finger at (3, 4) radii
  // gives 1; normalising first would give 0.6.
  if (m <= std::clamp(deadZone, 0.0f, 1.0f)) v = {};
  else if (m > 1) v = {v.x / m, v.y / m};
  value_ = v;
  if (RectTransform* h = handle.get())
    h->anchoredPosition = {v.x * radius.x * handleRange, v.y * radius.y * handleRange};
  publish();
}

void FixedJoystick::release() {
  pointerId_ = -1;
  value_ = {};
  if (RectTransform* h = handle.get()) h->anchoredPosition = {};
  publish();
}

void FixedJoystick::publish() {
  Input& in = engine().input();
  if (!horizontalAxis.empty()) in.setAxis(horizontalAxis, Horizontal());
  if (!verticalAxis.empty()) in.setAxis(verticalAxis, Vertical());
}

// Snapping keeps a mostly-diagonal push on both axes: below 22.5 degrees off the other axis the
// value is 0 (as the joystick packs players know behave).
float FixedJoystick::snap(float v, float other) {
  if (v == 0) return 0;
  if (other == 0) return v > 0 ? 1.0f : -1.0f;
  // For a push of (0.9, 0.3) the horizontal angle is about 18 degrees and snaps to 1; the vertical
  // one is about 72 and gives 0.
  float angle = std::atan2(std::fabs(other), std::fabs(v)) * 57.2957795f;  // degrees off this axis
  if (angle > 67.5f) return 0;
  return v > 0 ? 1.0f : -1.0f;
}

}  // namespace zelk
