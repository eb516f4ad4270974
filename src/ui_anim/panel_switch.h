#pragma once
// Opening and closing panels the way the player sees them, for code that switches panels (menu
// steps, back keys): a panel with view animation events shows and hides through them, so a hide
// plays before the panel goes off; one without is switched at once.
#include "platform/core/component.h"

namespace zelk {

class SceneObject;

// Shows (`shown`) or hides `panel`. Either way the panel ends in the asked state: on at once, or
// off at once or at the end of its hide animation.
void showPanel(SceneObject& panel, bool shown);

// Whether `o` or a parent is playing its hide animation: on its way out, though still on.
bool closingByHide(const SceneObject& o);

// Whether `o` is open to the player: active in the hierarchy, and neither it nor a parent is
// playing its hide animation (a closing panel no longer takes keys, taps or the back key).
bool openToPlayer(const SceneObject& o);

// Closes a dialog made from a template while the scene runs: its panel plays its hide animation
// and the whole copy is destroyed when that ends (at once when it has no hide to play).
void closeAndDestroy(SceneObject& dialog);
// True from closeAndDestroy() (or a destroy) on: the dialog is on its way out.
bool isClosing(const SceneObject& dialog);

// Put on a closing dialog by closeAndDestroy(): destroys its object once `Hiding` is off.
class DestroyAfterHide : public Component {
  ZELK_COMPONENT(DestroyAfterHide)
 public:
  ObjectRef Hiding;
  void update() override;
  static void bind(TypeBuilder<DestroyAfterHide>& b) { b.field("Hiding", &DestroyAfterHide::Hiding); }
};

}  // namespace zelk
