/*
 * Switches whole lists of objects on or off through one shared loop, which skips references that
 * yield no object.
 */
#include "app/enable_helpers.h"

#include "platform/core/scene_object.h"

namespace zelk {

namespace {
void setAll(const std::vector<ObjectRef>& objects, bool on) {
  for (const ObjectRef& o : objects)
    if (SceneObject* x = o.get()) x->setActive(on);
}
}  // namespace

void EnableAfterDelay::Enable() {
  setAll(Objects, true);
  // Comes last, after the list has been switched on.
  if (disableSelf) object().setActive(false);
}

void EnableOnEnable::onEnable() { setAll(ToEnable, true); }
void DisableOnEnable::onEnable() { setAll(ToDisable, false); }

}  // namespace zelk
