#pragma once
// Panel group: fades a whole UI subtree (alpha multiplies every graphic below it) and can make it
// ignore or block pointers and turn its controls non-interactable.
#include <algorithm>

#include "platform/core/component.h"

namespace zelk {

class CanvasGroup : public Component {
  ZELK_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;                  // 0..1 (kept in range by setAlpha and when drawn)
  bool interactable = true;         // controls below can be used
  bool blocksRaycasts = true;       // false: pointers pass through the whole subtree
  bool ignoreParentGroups = false;  // alpha and switches of enclosing groups do not apply

  void setAlpha(float a) { alpha = std::clamp(a, 0.0f, 1.0f); }
  float effectiveAlpha() const { return std::clamp(alpha, 0.0f, 1.0f); }
  void SetAlpha(float a) { setAlpha(a); }

  static void bind(TypeBuilder<CanvasGroup>& b) {
    b.field("alpha", &CanvasGroup::alpha, 1.0f)
        .field("interactable", &CanvasGroup::interactable, true)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts, true)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, false)
        .method("SetAlpha", &CanvasGroup::SetAlpha);
  }
};

}  // namespace zelk
