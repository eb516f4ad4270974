#include "platform/ui/safe_area.h"

#include "platform/core/scene_object.h"
#include "platform/core/screen.h"
#include "platform/ui/rect_transform.h"

namespace zelk {

void SafeArea::fit() {
  auto* rt = getComponent<RectTransform>();
  if (!rt) rt = object().addComponent<RectTransform>();
  const float w = float(Screen::width()), h = float(Screen::height());
  const ScreenInsets in = Screen::safeInsets();
  // Anchors are fractions of the parent, which for a canvas child is the whole screen.
  rt->anchorMin = {in.left / w, in.bottom / h};
  rt->anchorMax = {1 - in.right / w, 1 - in.top / h};
  rt->anchoredPosition = {};
  rt->sizeDelta = {};
}

}  // namespace zelk
