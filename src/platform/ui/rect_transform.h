#pragma once
// Layout rectangles. Each UI element's rectangle is placed inside its parent's rectangle by
// anchors (fractions of the parent), a pivot (fraction of itself), an anchored position (pivot
// offset from the anchor reference point) and a size delta (size beyond the anchors' span), all
// in canvas units; then the object's own local scale (x, y) and rotation (about z) apply around
// the pivot. The UI system walks the rectangles top-down each frame (a run that draws nothing
// may put that off until a result is read, see deferLayout); a rectangle whose inputs
// (its fields, its object's local scale and rotation, the parent's rectangle and placement) are
// the same as at its last layout keeps its results without computing them again.
#include "platform/core/component.h"
#include "platform/ui/geometry.h"

namespace zelk {

class Canvas;

class RectTransform : public Component {
  ZELK_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // ----- Results of the last layout -----
  // Local rectangle in canvas units, origin at the pivot.
  // Each brings a layout the UI put off (see deferLayout) up to date first.
  const Rect& rect() const { catchUp(); return rect_; }
  // Local space (canvas units, origin at the pivot) to screen pixels (origin bottom-left).
  const Affine2& localToScreen() const { catchUp(); return toScreen_; }
  Vec2 screenPoint(Vec2 local) const { catchUp(); return toScreen_.apply(local); }
  Vec2 screenToLocal(Vec2 screen) const { catchUp(); return fromScreen_.apply(screen); }
  bool containsScreenPoint(Vec2 screen) const;
  Vec2 screenCenter() const { catchUp(); return toScreen_.apply(rect_.center()); }
  // Axis-aligned box around the four screen corners, kept with the layout's results.
  const Rect& screenBounds() const { catchUp(); return screenBounds_; }
  Canvas* canvas() const { catchUp(); return canvas_; }
  bool laidOut() const { catchUp(); return laidOut_; }

  // A run that draws nothing may skip a frame's layout when nothing in the UI acts on it; the
  // first read of any layout result then lays out through `layOut(owner)`, once, before it
  // answers. The owner clears it (layoutCaughtUp) as its layout begins, and when it goes away.
  static void deferLayout(void (*layOut)(void*), void* owner) { deferredLayout_ = layOut, deferredOwner_ = owner; }
  static void layoutCaughtUp() { deferredLayout_ = nullptr, deferredOwner_ = nullptr; }
  static const void* deferredLayoutOwner() { return deferredOwner_; }
  static void catchUp() {
    if (deferredLayout_) [[unlikely]] deferredLayout_(deferredOwner_);
  }

  // Places this rectangle in a parent rectangle (local space of the parent) mapped to the screen
  // by `parentToScreen`.
  void computeLayout(const Rect& parentRect, const Affine2& parentToScreen, Canvas* canvas);
  // Sets the results directly (the canvas root covers the screen).
  void setComputed(const Rect& r, const Affine2& toScreen, Canvas* canvas);
  // Places this rectangle in a slot chosen by a layout group (parent's local space): the slot
  // gives the size and position, the pivot stays where it is within the rectangle.
  void computeLayoutInSlot(const Rect& slot, const Rect& parentRect, const Affine2& parentToScreen, Canvas* canvas);

  // Size along the anchors: width (axis 0) or height (1) becomes `size`.
  void setSizeWithCurrentAnchors(int axis, float size);
  // Anchors and offsets that make the rectangle fill its parent.
  void stretchToParent();

  void SetAnchoredPosition(Vec2 p) { anchoredPosition = p; }
  void SetSizeDelta(Vec2 s) { sizeDelta = s; }

  static void bind(TypeBuilder<RectTransform>& b) {
    b.field("anchorMin", &RectTransform::anchorMin, Vec2{0.5f, 0.5f})
        .field("anchorMax", &RectTransform::anchorMax, Vec2{0.5f, 0.5f})
        .field("pivot", &RectTransform::pivot, Vec2{0.5f, 0.5f})
        .field("anchoredPosition", &RectTransform::anchoredPosition, Vec2{})
        .field("sizeDelta", &RectTransform::sizeDelta, Vec2{100, 100})
        .method("SetAnchoredPosition", &RectTransform::SetAnchoredPosition)
        .method("SetSizeDelta", &RectTransform::SetSizeDelta);
  }

 private:
  static inline void (*deferredLayout_)(void*) = nullptr;
  static inline void* deferredOwner_ = nullptr;
  // Everything a layout result depends on; equal inputs give equal results.
  struct LayoutInputs {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect parentRect, slot;
    bool inSlot = false;
    Affine2 parentToScreen;
    Vec3 localScale;
    Quat localRotation;
    Canvas* canvas = nullptr;
    bool operator==(const LayoutInputs&) const = default;
  };
  // True when the inputs match the last layout's (the results stand); records them otherwise.
  // Compared where they stand, field by field: a steady frame checks every element of every
  // canvas and moves none.
  bool unchanged(const Rect& parentRect, const Affine2& parentToScreen, Canvas* canvas, const Rect* slot);
  void place(Vec2 pivotPos, const Affine2& parentToScreen, Canvas* canvas);
  LayoutInputs lastInputs_;
  Rect rect_;
  Rect screenBounds_;
  Rect parentRect_;
  Affine2 toScreen_;
  Affine2 fromScreen_;
  Canvas* canvas_ = nullptr;
  bool laidOut_ = false;
};

}  // namespace zelk
