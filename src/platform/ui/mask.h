#pragma once
// Masks clip the drawing and the hit tests of an element's children to its rectangle (its
// screen-space bounding box): scroll view viewports, list boxes. Mask also hides its own graphic
// unless showMaskGraphic.
#include "platform/core/component.h"

namespace zelk {

class RectMask2D : public Component {
  ZELK_COMPONENT(RectMask2D)
 public:
  static void bind(TypeBuilder<RectMask2D>&) {}
};

class Mask : public Component {
  ZELK_COMPONENT(Mask)
 public:
  bool showMaskGraphic = true;
  static void bind(TypeBuilder<Mask>& b) { b.field("showMaskGraphic", &Mask::showMaskGraphic, true); }
};

}  // namespace zelk
