#pragma once
// Layout groups: place the active children of an element in a row (horizontal) or a column
// (vertical), with padding and spacing in canvas units. Each child keeps its own size
// (sizeDelta) unless the group controls that axis (childControlWidth / Height: the child's
// preferred size, e.g. a label's text width) or forces expansion (the children share the free
// space). childAlignment places the row inside the padded rectangle.
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/geometry.h"
#include "platform/ui/text_layout.h"

namespace zelk {

class RectTransform;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  static void bind(RecordBuilder<RectOffset>& b) {
    b.field("left", &RectOffset::left, 0)
        .field("right", &RectOffset::right, 0)
        .field("top", &RectOffset::top, 0)
        .field("bottom", &RectOffset::bottom, 0);
  }
};

class LayoutGroup : public Component {
  ZELK_COMPONENT(LayoutGroup)
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = true, childForceExpandHeight = true;
  bool reverseArrangement = false;

  // The rectangle (parent-local) of each of `children`, in order, inside `rect`.
  std::vector<Rect> slots(const Rect& rect, const std::vector<RectTransform*>& children) const;

  static void bind(TypeBuilder<LayoutGroup>& b) {
    b.field("padding", &LayoutGroup::padding)
        .field("spacing", &LayoutGroup::spacing, 0.0f)
        .field("childAlignment", &LayoutGroup::childAlignment, TextAnchor::UpperLeft)
        .field("childControlWidth", &LayoutGroup::childControlWidth, false)
        .field("childControlHeight", &LayoutGroup::childControlHeight, false)
        .field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth, true)
        .field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight, true)
        .field("reverseArrangement", &LayoutGroup::reverseArrangement, false);
  }

 protected:
  virtual bool vertical() const = 0;
};

class HorizontalLayoutGroup : public LayoutGroup {
  ZELK_COMPONENT(HorizontalLayoutGroup)
 public:
  static void bind(TypeBuilder<HorizontalLayoutGroup>& b) { b.base<LayoutGroup>(); }

 protected:
  bool vertical() const override { return false; }
};

class VerticalLayoutGroup : public LayoutGroup {
  ZELK_COMPONENT(VerticalLayoutGroup)
 public:
  static void bind(TypeBuilder<VerticalLayoutGroup>& b) { b.base<LayoutGroup>(); }

 protected:
  bool vertical() const override { return true; }
};

}  // namespace zelk
