/*
 * Completes the level when the player car arrives, finding the controller by tag at that moment.
 */
#include "level_objects/destination_point.h"

#include "level/game_controller.h"
#include "level_objects/player_tags.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace zelk {

void DestinationPoint::onTriggerEnter(const Contact& c) {
  logInfo("on trigger enter");
  if (!flag || !c.other || !c.other->compareTag(tags::PlayerCar)) return;
  // Cleared before the lookup, so an arrival with no controller is used up too and the error is
  // logged once.
  flag = false;
  logInfo("triggered with player car");
  SceneObject* owner = engine().findWithTag(tags::GameController);
  GameController* controller = owner ? owner->getComponent<GameController>() : nullptr;
  if (!controller) {
    logError("DestinationPoint: no stunt controller on an object tagged \"GameController\"; the level cannot complete");
    return;
  }
  controller->GameComplete();
}

}  // namespace zelk
