#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace zelk {

namespace {
// The child's size along each axis before free space is shared out: its own size delta, or its
// graphic's natural size when the group controls that axis.
Vec2 childSize(RectTransform& rt, bool controlW, bool controlH) {
  Vec2 s = rt.sizeDelta;
  if (controlW || controlH) {
    Vec2 pref{-1, -1};
    if (Graphic* g = rt.object().getComponent<Graphic>()) pref = g->preferredSize();
    // A controlled child without a natural size (a plain image) only takes a share of the free space.
    if (controlW) s.x = std::max(0.0f, pref.x);
    if (controlH) s.y = std::max(0.0f, pref.y);
  }
  return {std::max(0.0f, s.x), std::max(0.0f, s.y)};
}
}  // namespace

std::vector<Rect> LayoutGroup::slots(const Rect& r, const std::vector<RectTransform*>& children) const {
  std::vector<Rect> out(children.size());
  if (children.empty()) return out;
  const bool v = vertical();
  Rect inner{r.x + padding.left, r.y + padding.bottom, std::max(0.0f, r.width - padding.left - padding.right),
             std::max(0.0f, r.height - padding.top - padding.bottom)};
  const float mainLen = v ? inner.height : inner.width, crossLen = v ? inner.width : inner.height;
  const bool expandMain = v ? childForceExpandHeight : childForceExpandWidth;
  const bool expandCross = v ? childForceExpandWidth : childForceExpandHeight;
  std::vector<Vec2> sizes;
  float total = spacing * float(children.size() - 1);
  for (RectTransform* c : children) {
    sizes.push_back(childSize(*c, childControlWidth, childControlHeight));
    total += v ? sizes.back().y : sizes.back().x;
  }
  // Forced expansion shares the free space equally among the children.
  float extra = expandMain && total < mainLen ? (mainLen - total) / float(children.size()) : 0;
  if (extra > 0) total = mainLen;
  int col = int(childAlignment) % 3, row = int(childAlignment) / 3;
  float along = v ? (row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f) : (col == 0 ? 0.0f : col == 1 ? 0.5f : 1.0f);
  float across = v ? (col == 0 ? 0.0f : col == 1 ? 0.5f : 1.0f) : (row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f);
  // Rows run left to right; columns run top to bottom.
  float cursor = v ? inner.yMax() - (mainLen - total) * (1 - along) : inner.x + (mainLen - total) * along;
  const bool controlMain = v ? childControlHeight : childControlWidth;
  const bool controlCross = v ? childControlWidth : childControlHeight;
  for (size_t k = 0; k < children.size(); ++k) {
    size_t i = reverseArrangement ? children.size() - 1 - k : k;
    float own = v ? sizes[i].y : sizes[i].x;
    float slot = own + extra;
    // A controlled axis takes the whole slot; otherwise the child keeps its size inside it.
    float m = controlMain ? slot : own;
    float ownCross = v ? sizes[i].x : sizes[i].y;
    float c = expandCross && controlCross ? crossLen : ownCross;
    float crossPos = (v ? inner.x : inner.y) + (crossLen - c) * across;
    if (v) {
      out[i] = {crossPos, cursor - slot + (slot - m) * along, c, m};
      cursor -= slot + spacing;
    } else {
      out[i] = {cursor + (slot - m) * along, crossPos, m, c};
      cursor += slot + spacing;
    }
  }
  return out;
}

}  // namespace zelk
