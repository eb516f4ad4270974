/*
 * Moves a content rectangle behind a viewport in response to drags, the wheel, scrollbars and
 * calls from code, and adds spring-back and inertia per frame. All moves end in moveContentTo(),
 * which holds locked axes still and lays the content out again. bounds() measures view and content
 * in viewport units; offsetFor() builds on it to find how far a move overshoots, and the
 * normalized position converts the same measurements to scrollbar values. uiUpdate() settles the
 * motion first and then sets the scrollbars, with updatingBars_ raised so that the listeners from
 * start() do not scroll in reply.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace zelk {

namespace {
// How far content follows a drag past its edge: less and less the further it is pulled.
float rubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result approaches viewSize without reaching it: for a view of 100, a pull of 100 gives
  // about 35 and a pull of 1000 about 85.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards `target` (the usual game-engine smooth damp).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below finite when the smoothing time is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime, x = omega * dt;
  // A polynomial approximation of e^-x, which stays between 0 and 1 for a positive step, so long
  // frames do not blow up.
  float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // True when the step reached or crossed the target from either side; the value then lands on the
  // target and the velocity becomes 0.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

float& axis(Vec2& v, int i) { return i == 0 ? v.x : v.y; }
}  // namespace

void ScrollRect::bind(TypeBuilder<ScrollRect>& b) {
  b.field("content", &ScrollRect::content)
      .field("viewport", &ScrollRect::viewport)
      .field("horizontal", &ScrollRect::horizontal, true)
      .field("vertical", &ScrollRect::vertical, true)
      .field("movementType", &ScrollRect::movementType, MovementType::Elastic)
      .field("elasticity", &ScrollRect::elasticity, 0.1f)
      .field("inertia", &ScrollRect::inertia, true)
      .field("decelerationRate", &ScrollRect::decelerationRate, 0.135f)
      .field("scrollSensitivity", &ScrollRect::scrollSensitivity, 1.0f)
      .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .field("horizontalScrollbarVisibility", &ScrollRect::horizontalScrollbarVisibility, ScrollbarVisibility::Permanent)
      .field("verticalScrollbarVisibility", &ScrollRect::verticalScrollbarVisibility, ScrollbarVisibility::Permanent)
      .field("horizontalScrollbarSpacing", &ScrollRect::horizontalScrollbarSpacing, 0.0f)
      .field("verticalScrollbarSpacing", &ScrollRect::verticalScrollbarSpacing, 0.0f)
      .field("onValueChanged", &ScrollRect::onValueChanged)
      .method("SetNormalizedPosition", &ScrollRect::SetNormalizedPosition)
      .method("StopMovement", &ScrollRect::StopMovement);
}

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return rectTransform();
}

// On false, vb and cb are left unset, so callers must return before reading them. The content's
// corners travel through screen space, which accounts for any scale or rotation between it and the
// view.
bool ScrollRect::bounds(Bounds& vb, Bounds& cb) const {
  RectTransform* v = view();
  RectTransform* c = content.get();
  if (!v || !c || !v->laidOut() || !c->laidOut()) return false;
  vb = {v->rect().min(), v->rect().max()};
  const Rect& r = c->rect();
  Vec2 corners[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
  cb.min = cb.max = v->screenToLocal(c->screenPoint(corners[0]));
  for (Vec2 k : corners) {
    Vec2 p = v->screenToLocal(c->screenPoint(k));
    cb.min = {std::min(cb.min.x, p.x), std::min(cb.min.y, p.y)};
    cb.max = {std::max(cb.max.x, p.x), std::max(cb.max.y, p.y)};
  }
  // Content smaller than the view behaves as if it were view-sized, grown about its pivot.
  for (int i = 0; i < 2; ++i) {
    // Example: content 40 high in a view of 100 has an excess of 60. With pivot y 1 all of it goes
    // below, so the content's top edge stays where it was.
    float excess = (axis(vb.max, i) - axis(vb.min, i)) - (axis(cb.max, i) - axis(cb.min, i));
    if (excess > 0) {
      float pv = axis(c->pivot, i);
      axis(cb.min, i) -= excess * pv;
      axis(cb.max, i) += excess * (1 - pv);
    }
  }
  return true;
}

// Returns the correction to add to a move of `delta` so that the content still covers the view;
// zero means no overshoot.
Vec2 ScrollRect::offsetFor(Vec2 delta) const {
  Vec2 off;
  if (movementType == MovementType::Unrestricted) return off;
  Bounds vb, cb;
  if (!bounds(vb, cb)) return off;
  for (int i = 0; i < 2; ++i) {
    if ((i == 0 && !horizontal) || (i == 1 && !vertical)) continue;
    // Example: view 0 to 100, content -50 to 150, delta 70. The content would start at 20, so the
    // correction is -20. The small tolerance keeps rounding from counting as an overshoot.
    float minOff = axis(vb.min, i) - (axis(cb.min, i) + axis(delta, i));
    float maxOff = axis(vb.max, i) - (axis(cb.max, i) + axis(delta, i));
    if (minOff < -0.001f) axis(off, i) = minOff;
    else if (maxOff > 0.001f) axis(off, i) = maxOff;
  }
  return off;
}

void ScrollRect::moveContentTo(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) p.x = c->anchoredPosition.x;
  if (!vertical) p.y = c->anchoredPosition.y;
  if (p == c->anchoredPosition) return;
  c->anchoredPosition = p;
  // Keep the last layout current until the next pass, so several moves in one frame add up.
  SceneObject* parent = c->object().parent();
  RectTransform* prt = parent ? parent->getComponent<RectTransform>() : nullptr;
  // This places the content's own rectangle; its children keep their earlier placement until the
  // next pass.
  if (prt && prt->laidOut()) c->computeLayout(prt->rect(), prt->localToScreen(), c->canvas());
}

void ScrollRect::ScrollToShow(const RectTransform& target) {
  RectTransform* v = view();
  RectTransform* c = content.get();
  if (!v || !c || !v->laidOut() || !c->laidOut() || !target.laidOut()) return;
  SceneObject* parent = c->object().parent();
  RectTransform* prt = parent ? parent->getComponent<RectTransform>() : nullptr;
  if (!prt || !prt->laidOut()) return;
  // The target's box in viewport units.
  const Rect& r = target.rect();
  Vec2 corners[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
  Vec2 lo = v->screenToLocal(target.screenPoint(corners[0])), hi = lo;
  for (Vec2 k : corners) {
    Vec2 p = v->screenToLocal(target.screenPoint(k));
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Rect vr = v->rect();
  auto shift = [](float lo, float hi, float vlo, float vhi) {
    if (lo < vlo) return vlo - lo;
    // The larger of two negative shifts wins, so a target longer than the view lines up at its low
    // edge. In a view of 0 to 100, a target at 80 to 130 shifts by -30, and one at 20 to 220 by
    // -20, not -120.
    if (hi > vhi) return std::max(vhi - hi, vlo - lo);
    return 0.0f;
  };
  Vec2 d{horizontal ? shift(lo.x, hi.x, vr.x, vr.xMax()) : 0.0f, vertical ? shift(lo.y, hi.y, vr.y, vr.yMax()) : 0.0f};
  if (d.x == 0 && d.y == 0) return;
  // Viewport units to the units of the content's anchored position (its parent's).
  Vec2 from = prt->screenToLocal(v->localToScreen().apply({0, 0}));
  // Subtracting the two mapped points cancels the translation and leaves the scale and rotation
  // between the two spaces.
  Vec2 to = prt->screenToLocal(v->localToScreen().apply(d));
  StopMovement();
  moveContentTo(c->anchoredPosition + (to - from));
}

void ScrollRect::onBeginDrag(const UiPointer& p) {
  RectTransform* v = view();
  if (!v || !content) return;
  dragging_ = true;
  velocity_ = {};
  // From where the finger went down, so the content stays under it past the drag threshold.
  pointerStart_ = v->screenToLocal(p.pressPosition);
  contentStart_ = content->anchoredPosition;
}

void ScrollRect::onDrag(const UiPointer& p) {
  RectTransform* v = view();
  if (!dragging_ || !v || !content) return;
  // The position is worked out from the start of the drag, not added up per event, so a finger
  // that goes past an edge and returns finds the content under it again.
  Vec2 pos = contentStart_ + (v->screenToLocal(p.position) - pointerStart_);
  Vec2 off = offsetFor(pos - content->anchoredPosition);
  pos += off;
  // Adding `off` has put the content at the edge; Elastic then gives part of the overshoot back.
  // In a view of 100, a pull of 20 past the edge shows as about 10. Clamped stays at the edge.
  if (movementType == MovementType::Elastic) {
    Vec2 viewSize = v->rect().size();
    if (off.x != 0) pos.x -= rubberDelta(off.x, viewSize.x);
    if (off.y != 0) pos.y -= rubberDelta(off.y, viewSize.y);
  }
  moveContentTo(pos);
}

void ScrollRect::onEndDrag(const UiPointer&) { dragging_ = false; }

void ScrollRect::onScroll(const UiPointer& p) {
  if (!content) return;
  // Wheel up (positive y) brings earlier content into view: the content moves down.
  Vec2 d{p.scroll.x, -p.scroll.y};
  // With one free axis the stronger wheel direction drives it, so a sideways swipe also scrolls a
  // vertical list: (5, 1) becomes (0, 5).
  if (vertical && !horizontal) {
    if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    d.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    d.y = 0;
  }
  Vec2 pos = content->anchoredPosition + d * scrollSensitivity;
  // An Elastic overshoot from the wheel is left for uiUpdate() to spring back.
  if (movementType == MovementType::Clamped) pos += offsetFor(pos - content->anchoredPosition);
  moveContentTo(pos);
}

Vec2 ScrollRect::normalizedPosition() const {
  Bounds vb, cb;
  if (!bounds(vb, cb)) return {};
  Vec2 out;
  for (int i = 0; i < 2; ++i) {
    // 0 means the low edges meet and 1 the high edges. View 0 to 100 with content -50 to 150 hides
    // 100 and gives 0.5. Content pulled past an edge gives values outside 0 to 1.
    float hidden = (axis(cb.max, i) - axis(cb.min, i)) - (axis(vb.max, i) - axis(vb.min, i));
    float at = axis(vb.min, i) - axis(cb.min, i);
    axis(out, i) = hidden <= 0.001f ? (at > 0.001f ? 1.0f : 0.0f) : at / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  Bounds vb, cb;
  if (!content || !bounds(vb, cb)) return;
  Vec2 pos = content->anchoredPosition;
  for (int i = 0; i < 2; ++i) {
    float hidden = (axis(cb.max, i) - axis(cb.min, i)) - (axis(vb.max, i) - axis(vb.min, i));
    // An axis with nothing hidden has nowhere to scroll and keeps its position.
    if (hidden <= 0) continue;
    // The inverse of normalizedPosition(): with 100 hidden and the view starting at 0, a value of
    // 1 wants the content's low edge at -100.
    float wantMin = axis(vb.min, i) - axis(n, i) * hidden;
    axis(pos, i) += wantMin - axis(cb.min, i);
  }
  // Leftover speed would carry the content away from the requested position.
  velocity_ = {};
  moveContentTo(pos);
}

void ScrollRect::start() {
  // The listeners hold a Ref and check it on each call, because a scrollbar may outlive this
  // component.
  Ref<ScrollRect> self(this);
  auto hook = [self](Ref<Scrollbar>& bar, int i) {
    if (!bar) return;
    bar->onValueChanged.addListener([self, i](const Variant& v) {
      ScrollRect* s = self.get();
      if (!s || s->updatingBars_ || !std::holds_alternative<float>(v)) return;
      // Both axes are read back and one is replaced, so moving one bar leaves the other axis where
      // it is.
      Vec2 n = s->normalizedPosition();
      axis(n, i) = std::get<float>(v);
      s->SetNormalizedPosition(n);
    });
  };
  hook(horizontalScrollbar, 0);
  hook(verticalScrollbar, 1);
}

void ScrollRect::uiUpdate(Engine&, float dt) {
  RectTransform* c = content.get();
  if (!c || !view()) return;
  Vec2 off = offsetFor({});
  if (!dragging_ && (off != Vec2{} || velocity_ != Vec2{}) && dt > 0) {
    Vec2 pos = c->anchoredPosition;
    for (int i = 0; i < 2; ++i) {
      if (movementType == MovementType::Elastic && axis(off, i) != 0) {
        float speed = axis(velocity_, i);
        // The spring's target is the edge, the current position plus the correction, and
        // elasticity is its smoothing time. It starts from the speed of the fling, so content
        // thrown past an edge slows down before it returns.
        axis(pos, i) = smoothDamp(axis(pos, i), axis(pos, i) + axis(off, i), speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        axis(velocity_, i) = speed;
      } else if (inertia) {
        // decelerationRate is the share of speed left after one second, whatever the frame rate:
        // at 0.135, a speed of 1000 drops to 135.
        axis(velocity_, i) *= std::pow(decelerationRate, dt);
        // Speeds below 1 unit per second are cut to 0, since the decay alone would not bring the
        // motion to an end.
        if (std::fabs(axis(velocity_, i)) < 1) axis(velocity_, i) = 0;
        axis(pos, i) += axis(velocity_, i) * dt;
      } else {
        axis(velocity_, i) = 0;
      }
    }
    if (movementType == MovementType::Clamped) pos += offsetFor(pos - c->anchoredPosition);
    moveContentTo(pos);
  }
  if (dragging_ && inertia && dt > 0) {
    // Samples the speed of the drag, which inertia uses once the finger lifts. The blend smooths
    // uneven pointer events: a frame of 0.02 s takes over a fifth of the new speed, and one of 0.1
    // s or more all of it.
    Vec2 v = (c->anchoredPosition - prevPosition_) / dt;
    velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10);
  }
  // Recorded after this frame's own movement, so the next sample covers just what happens between
  // updates.
  prevPosition_ = c->anchoredPosition;

  Bounds vb, cb;
  // Measured again because the content may have moved above.
  if (!bounds(vb, cb)) return;
  Vec2 n = normalizedPosition();
  updatingBars_ = true;
  auto bar = [&](Scrollbar* s, ScrollbarVisibility vis, int i) {
    if (!s) return;
    float viewLen = axis(vb.max, i) - axis(vb.min, i), contentLen = axis(cb.max, i) - axis(cb.min, i);
    if (vis != ScrollbarVisibility::Permanent) {
      // bounds() grows small content to the view's size, so content that fits compares as equal
      // and hides the bar.
      bool need = contentLen > viewLen + 0.001f;
      if (s->object().activeSelf() != need) s->object().setActive(need);
    }
    // A view of 100 over content of 400 gives a handle a quarter of the bar's length.
    s->size = contentLen > 0 ? clamp01(viewLen / contentLen) : 1;
    s->setValue(axis(n, i), false);
  };
  bar(horizontalScrollbar.get(), horizontalScrollbarVisibility, 0);
  bar(verticalScrollbar.get(), verticalScrollbarVisibility, 1);
  updatingBars_ = false;
  if (!(n == lastNormalized_)) {
    if (lastNormalized_.x >= 0) onValueChanged.invoke(Variant(n));
    lastNormalized_ = n;
  }
}

}  // namespace zelk
