/*
 * Moves the values of Slider and Scrollbar from pointer, key and gamepad input and places their
 * handle and fill. A pointer position becomes a fraction of the track, setValue limits it, places
 * the parts through their anchors and then fires the event. uiUpdate places them again from the
 * current fields, so a directly written value shows too, without an event. Press handlers call
 * Selectable first, which counts the press and asks for the focus.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace zelk {

namespace {
bool horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
// True when the start edge lies at the high end of the axis; y grows upwards here.
bool reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

// The rectangle the handle moves in: the handle's (or fill's) parent, else the control itself.
RectTransform* trackOf(RectTransform* handle, RectTransform* fill, RectTransform* own) {
  // The handle is tried first; a parent without a RectTransform passes the search on to the fill.
  for (RectTransform* r : {handle, fill})
    if (r && r->object().parent())
      if (auto* p = r->object().parent()->getComponent<RectTransform>()) return p;
  return own;
}

// Fraction 0..1 of the pointer along the track from its start edge.
float along(RectTransform* track, Vec2 screen, SliderDirection d) {
  if (!track || !track->laidOut()) return 0;
  Vec2 l = track->screenToLocal(screen);
  const Rect& r = track->rect();
  float t = horizontal(d) ? (r.width > 0 ? (l.x - r.x) / r.width : 0) : (r.height > 0 ? (l.y - r.y) / r.height : 0);
  t = clamp01(t);
  // With a track 200 wide, a pointer 50 from its left edge gives 0.25, or 0.75 for RightToLeft.
  return reversed(d) ? 1 - t : t;
}

// Sets the extent [from, to] (fractions of the track from its start edge) on the axis of `d`.
void placeAlong(RectTransform* rt, SliderDirection d, float from, float to) {
  if (!rt) return;
  // Mirrors the extent and swaps its ends so that from stays the smaller: 0 to 0.3 becomes 0.7 to
  // 1.
  if (reversed(d)) std::swap(from, to), from = 1 - from, to = 1 - to;
  if (horizontal(d)) rt->anchorMin.x = from, rt->anchorMax.x = to;
  else rt->anchorMin.y = from, rt->anchorMax.y = to;
}
}  // namespace

float Slider::clampValue(float v) const {
  // The limits may be given in either order, but std::clamp needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

// Also works for a falling range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25. Equal
// limits give 0 instead of a division by zero.
float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::setValue(float v, bool notify) {
  // NaN would pass through the clamp, so non-finite input becomes minValue.
  v = clampValue(std::isfinite(v) ? v : minValue);
  bool changed = v != value;
  value = v;
  float n = normalizedValue();
  placeAlong(fillRect.get(), direction, 0, n);
  placeAlong(handleRect.get(), direction, n, n);
  // Fired last, so listeners find the value and the parts already updated.
  if (changed && notify) onValueChanged.invoke(Variant(value));
}

void Slider::setFromPointer(const UiPointer& p) {
  RectTransform* track = trackOf(handleRect.get(), fillRect.get(), rectTransform());
  float t = along(track, p.position, direction);
  setValue(lerp(minValue, maxValue, t));
}

void Slider::onPointerDown(const UiPointer& p) {
  Selectable::onPointerDown(p);
  if (isActiveAndEnabled() && isInteractable()) setFromPointer(p);
}

void Slider::onDrag(const UiPointer& p) {
  if (isActiveAndEnabled() && isInteractable()) setFromPointer(p);
}

void Slider::onKeys(Engine& e) {
  if (!isInteractable()) return;
  const Input& in = e.input();
  bool h = horizontal(direction);
  Key more = h ? Key::Right : Key::Up, less = h ? Key::Left : Key::Down;
  // On a reversed slider the keys trade places: with RightToLeft, Left moves towards maxValue.
  if (reversed(direction)) std::swap(more, less);
  float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
  if (in.getKeyDown(more)) setValue(value + step);
  if (in.getKeyDown(less)) setValue(value - step);
}

bool Slider::onMove(Vec2 dir, bool fromKeys) {
  if (!isInteractable()) return false;
  bool h = horizontal(direction);
  float along = h ? dir.x : dir.y;
  if (std::fabs(along) < 0.5f) return false;
  if (!fromKeys) {
    float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    bool more = (along > 0) != reversed(direction);
    setValue(more ? value + step : value - step);
  }
  // A move along the axis returns true even from keys, where the value is left to onKeys; stepping
  // here too would move it twice.
  return true;
}

void Slider::uiUpdate(Engine& e, float seconds) {
  Selectable::uiUpdate(e, seconds);
  float n = normalizedValue();
  placeAlong(fillRect.get(), direction, 0, n);
  placeAlong(handleRect.get(), direction, n, n);
}

void Scrollbar::setValue(float v, bool notify) {
  v = clamp01(std::isfinite(v) ? v : 0);
  // Snaps to evenly spaced stops: with 5 steps 0.3 becomes round(1.2) / 4 = 0.25. One step would
  // divide by zero.
  if (numberOfSteps > 1) v = std::round(v * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
  bool changed = v != value;
  value = v;
  // The value spans only the room the handle leaves: size 0.2 and value 0.5 place it from 0.4 to
  // 0.6.
  float s = clamp01(size), from = value * (1 - s);
  placeAlong(handleRect.get(), direction, from, from + s);
  if (changed && notify) onValueChanged.invoke(Variant(value));
}

void Scrollbar::SetSize(float s) {
  size = clamp01(s);
  // The value stays and the handle is placed anew, without an event.
  setValue(value, false);
}

void Scrollbar::onPointerDown(const UiPointer& p) {
  Selectable::onPointerDown(p);
  if (!isActiveAndEnabled() || !isInteractable()) return;
  float t = along(trackOf(handleRect.get(), nullptr, rectTransform()), p.position, direction);
  float s = clamp01(size), from = value * (1 - s);
  dragOnHandle_ = t >= from && t <= from + s;
  // Grabbing the handle keeps the point held under the pointer; the track jumps the handle there.
  grabOffset_ = dragOnHandle_ ? t - (from + s * 0.5f) : 0;
  // The offset is 0 here, so the handle's centre goes to the pointer.
  if (!dragOnHandle_) onDrag(p);
}

void Scrollbar::onBeginDrag(const UiPointer&) {}

void Scrollbar::onDrag(const UiPointer& p) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  float t = along(trackOf(handleRect.get(), nullptr, rectTransform()), p.position, direction);
  float s = clamp01(size);
  float centre = t - grabOffset_;
  // Inverse of the placement in setValue: centre 0.6 with size 0.2 gives 0.5 / 0.8 = 0.625. A
  // handle filling the track has no room to move, so the value is 0.
  setValue(s >= 1 ? 0 : (centre - s * 0.5f) / (1 - s));
}

void Scrollbar::uiUpdate(Engine& e, float seconds) {
  Selectable::uiUpdate(e, seconds);
  float s = clamp01(size), from = value * (1 - s);
  placeAlong(handleRect.get(), direction, from, from + s);
}

}  // namespace zelk
