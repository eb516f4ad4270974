#pragma once
// Scroll view: drags, flicks and wheel-scrolls its `content` inside its `viewport` (canvas
// units). Movement types: Unrestricted, Elastic (pulled back after `elasticity` seconds),
// Clamped. With inertia a flick keeps moving and slows by `decelerationRate` per second. The
// scrollbars follow the position and move it; AutoHide hides a scrollbar while the content fits.
// onValueChanged carries the normalised position (2-vector, 0..1; (0, 0) bottom-left).
#include "platform/core/event_list.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_behaviour.h"

namespace zelk {

enum class MovementType { Unrestricted, Elastic, Clamped };
ZELK_ENUM_NAMES(MovementType, "Unrestricted", "Elastic", "Clamped");
enum class ScrollbarVisibility { Permanent, AutoHide, AutoHideAndExpandViewport };
ZELK_ENUM_NAMES(ScrollbarVisibility, "Permanent", "AutoHide", "AutoHideAndExpandViewport");

class ScrollRect : public UiBehaviour {
  ZELK_COMPONENT(ScrollRect)
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // own rectangle when absent
  bool horizontal = true, vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 1;      // canvas units per wheel step
  Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;
  ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
  float horizontalScrollbarSpacing = 0, verticalScrollbarSpacing = 0;
  EventList onValueChanged;

  Vec2 velocity() const { return velocity_; }
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  void StopMovement() { velocity_ = {}; }
  // Scrolls the least distance that brings `target` (a laid-out element inside the content)
  // wholly into the viewport, or its near edge when it is larger; keyboard and gamepad focus
  // moves call this so the focused control is never hidden.
  void ScrollToShow(const RectTransform& target);

  uint32_t pointerCaps() const override { return kUiDrag | kUiScroll; }
  void onBeginDrag(const UiPointer& p) override;
  void onDrag(const UiPointer& p) override;
  void onEndDrag(const UiPointer& p) override;
  void onScroll(const UiPointer& p) override;
  void uiUpdate(Engine& e, float seconds) override;
  void start() override;

  static void bind(TypeBuilder<ScrollRect>& b);

 private:
  struct Bounds {
    Vec2 min, max;  // viewport-local units
  };
  RectTransform* view() const;
  bool bounds(Bounds& viewB, Bounds& contentB) const;  // false until laid out
  Vec2 offsetFor(Vec2 delta) const;                   // correction to bring content back in range
  void moveContentTo(Vec2 anchored);
  float unitsPerPixel() const;

  bool dragging_ = false;
  Vec2 pointerStart_, contentStart_, prevPosition_;
  Vec2 velocity_;
  Vec2 lastNormalized_{-1, -1};
  bool updatingBars_ = false;
};

}  // namespace zelk
