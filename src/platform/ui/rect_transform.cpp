/*
 * Computes where a rectangle lies in its own space and on the screen. Both computed layouts first
 * ask unchanged() whether an input differs, then derive the rectangle and its pivot position and
 * hand over to place(), which builds the transforms and the screen box. setComputed() skips those
 * steps and stores its arguments. A parent has to be laid out before its children, because its
 * rectangle and transform are their inputs.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/core/scene_object.h"

namespace zelk {

namespace {
// The axis-aligned screen box around a rectangle's four corners.
Rect boundsOf(const Rect& r, const Affine2& toScreen) {
  Vec2 c[4] = {toScreen.apply(r.min()), toScreen.apply({r.xMax(), r.y}), toScreen.apply(r.max()),
               toScreen.apply({r.x, r.yMax()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& v : c) {
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

// The element's own scale and z rotation turn about its pivot, which sits at `pivotPos` in the
// parent's space.
void RectTransform::place(Vec2 pivotPos, const Affine2& parentToScreen, Canvas* canvas) {
  // rect_ must already hold the new rectangle here, since the screen box is taken from it.
  const SceneObject& o = object();
  Vec3 s = o.localScale();
  float rz = o.localRotation() == Quat::identity() ? 0.0f : o.localEulerAngles().z;
  Affine2 local = Affine2::translation(pivotPos);
  // The product applies right to left: a point is scaled, then rotated, then moved to the pivot's
  // place in the parent.
  if (rz != 0) local = local * Affine2::rotation(rz);
  if (s.x != 1 || s.y != 1) local = local * Affine2::scaling({s.x, s.y});
  toScreen_ = parentToScreen * local;
  fromScreen_ = toScreen_.inverse();
  screenBounds_ = boundsOf(rect_, toScreen_);
  canvas_ = canvas;
  laidOut_ = true;
}

bool RectTransform::unchanged(const Rect& parentRect, const Affine2& parentToScreen, Canvas* canvas, const Rect* slot) {
  const SceneObject& o = object();
  LayoutInputs& l = lastInputs_;
  // laidOut_ is tested first so that the default-constructed inputs cannot pass for a previous
  // layout.
  if (laidOut_ && l.anchorMin == anchorMin && l.anchorMax == anchorMax && l.pivot == pivot &&
      l.anchoredPosition == anchoredPosition && l.sizeDelta == sizeDelta && l.parentRect == parentRect &&
      l.inSlot == (slot != nullptr) && (!slot || l.slot == *slot) && l.parentToScreen == parentToScreen &&
      l.canvas == canvas && l.localScale == o.localScale() && l.localRotation == o.localRotation())
    return true;
  // Once the new inputs are recorded the caller must go on to compute, or the next call would take
  // the old results for current ones.
  l.anchorMin = anchorMin;
  l.anchorMax = anchorMax;
  l.pivot = pivot;
  l.anchoredPosition = anchoredPosition;
  l.sizeDelta = sizeDelta;
  l.parentRect = parentRect;
  l.inSlot = slot != nullptr;
  l.slot = slot ? *slot : Rect{};
  l.parentToScreen = parentToScreen;
  l.localScale = o.localScale();
  l.localRotation = o.localRotation();
  l.canvas = canvas;
  return false;
}

void RectTransform::computeLayout(const Rect& p, const Affine2& parentToScreen, Canvas* canvas) {
  if (unchanged(p, parentToScreen, canvas, nullptr)) return;
  parentRect_ = p;
  // Example on x: parent from -200, 400 wide, anchors 0 and 0.5, sizeDelta -20, pivot 0.5,
  // anchoredPosition 10. The anchors span -200 to 0, the width is 180, the pivot lands at -90 and
  // rect_.x is -90, so the element covers -180 to 0 in the parent.
  Vec2 aMin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
  Vec2 aMax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
  Vec2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
  Vec2 pivotPos{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
  rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  place(pivotPos, parentToScreen, canvas);
}

void RectTransform::computeLayoutInSlot(const Rect& slot, const Rect& p, const Affine2& parentToScreen,
                                        Canvas* canvas) {
  if (unchanged(p, parentToScreen, canvas, &slot)) return;
  parentRect_ = p;
  // Anchors, anchoredPosition and sizeDelta have no say in a slot.
  Vec2 pivotPos{slot.x + slot.width * pivot.x, slot.y + slot.height * pivot.y};
  rect_ = {-pivot.x * slot.width, -pivot.y * slot.height, slot.width, slot.height};
  place(pivotPos, parentToScreen, canvas);
}

void RectTransform::stretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {};
}

void RectTransform::setComputed(const Rect& r, const Affine2& toScreen, Canvas* canvas) {
  lastInputs_ = {};  // placed directly: the next computed layout computes again
  rect_ = r;
  parentRect_ = r;
  toScreen_ = toScreen;
  fromScreen_ = toScreen.inverse();
  screenBounds_ = boundsOf(rect_, toScreen_);
  canvas_ = canvas;
  laidOut_ = true;
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
  catchUp();
  // A transform without an inverse, such as one scaled to zero, contains no point.
  if (!laidOut_ || !fromScreen_.invertible()) return false;
  return rect_.contains(screenToLocal(screen));
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
  catchUp();  // the parent's size comes from the last layout
  // With anchors 0 and 1 in a parent 400 wide, a size of 300 stores a sizeDelta of -100; with both
  // anchors equal the span is 0 and sizeDelta is the size itself.
  float span = axis == 0 ? (anchorMax.x - anchorMin.x) * parentRect_.width
                         : (anchorMax.y - anchorMin.y) * parentRect_.height;
  (axis == 0 ? sizeDelta.x : sizeDelta.y) = size - span;
}

}  // namespace zelk
