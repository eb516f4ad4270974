/*
 * Switches a label on when a body tagged as the player's car enters the trigger volume and off
 * when it leaves.
 */
#include "catalogue/coming_soon_vehicle.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

namespace {
constexpr const char* kPlayerCarTag = "PlayerCar";
}

void ComingSoonVehicle::bind(TypeBuilder<ComingSoonVehicle>& b) { b.field("ComingSoonText", &ComingSoonVehicle::ComingSoonText); }

void ComingSoonVehicle::awake() {
  // Only reports the missing label; both trigger handlers test the reference again and do nothing
  // without it.
  if (!ComingSoonText) logError("ComingSoonVehicle on \"", object().path(), "\": ComingSoonText is not set; nothing is shown");
}

void ComingSoonVehicle::onTriggerEnter(const Contact& c) {
  if (!c.other || !c.other->compareTag(kPlayerCarTag)) return;
  if (SceneObject* t = ComingSoonText.get()) t->setActive(true);
}

void ComingSoonVehicle::onTriggerExit(const Contact& c) {
  // The same tag test as on entry, so another body leaving does not hide the label while the
  // player's car is inside.
  if (!c.other || !c.other->compareTag(kPlayerCarTag)) return;
  if (SceneObject* t = ComingSoonText.get()) t->setActive(false);
}

}  // namespace zelk
