/*
 * Reacts to the player's car passing two kinds of marker: one logs a single pass, the other swaps
 * cameras.
 */
#include "level_objects/stunt_markers.h"

#include "level_objects/player_tags.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

void StuntSuccessful::onTriggerEnter(const Contact& c) {
  // Once status is cleared, later passes return here, so the message is logged once.
  if (!status || !c.other || !c.other->compareTag(tags::PlayerCar)) return;
  logInfo("Stunt Successful");
  status = false;
}

void StuntCamChange::onTriggerEnter(const Contact& c) {
  if (!c.other || !c.other->compareTag(tags::PlayerCar)) return;
  ChangeCam();
  logInfo("Cam is changed now...");
}

// Nothing here switches back, and repeating the call leaves the same result. An unset camera is
// skipped while the other is still switched.
void StuntCamChange::ChangeCam() {
  if (SceneObject* chase = Chase_Cam.get()) chase->setActive(false);
  if (SceneObject* stunt = Stunt_Cam.get()) stunt->setActive(true);
}

}  // namespace zelk
