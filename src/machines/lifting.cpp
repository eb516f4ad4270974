/*
 * Holds a machine's animation still by disabling its Animator at start, and enables it when the
 * player is in the volume.
 */
#include "machines/lifting.h"

#include "machines/machine_tags.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/animator.h"

namespace zelk {

namespace {
Animator* lifterAnimator(const ObjectRef& lifter) {
  SceneObject* o = lifter.get();
  return o ? o->getComponent<Animator>() : nullptr;
}
}  // namespace

void Lifting::start() {
  if (Animator* a = lifterAnimator(Lifter)) {
    a->setEnabled(false);
    return;
  }
  logError("Lifting on \"", object().path(), "\": Lifter ", Lifter ? "has no Animator" : "is not set",
           "; the machine cannot run");
}

// Repeats for every physics step of contact; enabling an Animator that already runs changes
// nothing, and leaving the volume has no effect here.
void Lifting::onTriggerStay(const Contact& c) {
  if (!c.other || !c.other->compareTag(machine_tags::Player)) return;
  if (Animator* a = lifterAnimator(Lifter)) a->setEnabled(true);
}

}  // namespace zelk
