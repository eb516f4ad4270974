/*
 * Turns contacts with hazards into GameFailed calls on the stunt controller. GameFail and
 * GameFailForPlayer wait first and reach it through GameController::Instance, while
 * DesertCollision finds it by tag and calls it at once.
 */
#include "level_objects/fail_hazards.h"

#include "level/game_controller.h"
#include "level_objects/player_tags.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

namespace {
bool touchedBy(const Contact& c, const char* tag) { return c.other && c.other->compareTag(tag); }

void failThroughInstance(const char* who) {
  if (GameController* gc = GameController::Instance.get()) {
    gc->GameFailed();
    return;
  }
  logError(who, ": no stunt controller in the scene; the level cannot fail");
}
}  // namespace

void GameFail::onCollisionEnter(const Contact& c) {
  if (!touchedBy(c, tags::PlayerCar)) return;
  GameController* gc = GameController::Instance.get();
  // Free mode is tested at the collision, not when the delayed call runs. With no controller
  // present the call is still scheduled, and GameFailNow then logs the error.
  if (gc && gc->isFreeMode) {
    logInfo("Its a Free Mode");
    return;
  }
  invoke("GameFailNow", kFailDelay);
}

void GameFail::GameFailNow() { failThroughInstance("GameFail"); }

void GameFailForPlayer::onTriggerEnter(const Contact& c) {
  if (touchedBy(c, tags::Player)) invoke("GameFailNow", kFailDelay);
}

void GameFailForPlayer::GameFailNow() { failThroughInstance("GameFailForPlayer"); }

void DesertCollision::onCollisionEnter(const Contact& c) {
  // The flag is read but not cleared, so each further car collision calls GameFailed again.
  if (!flag || !touchedBy(c, tags::PlayerCar)) return;
  logInfo("desert collision");
  SceneObject* owner = engine().findWithTag(tags::GameController);
  GameController* gc = owner ? owner->getComponent<GameController>() : nullptr;
  if (!gc) {
    logError("DesertCollision: no stunt controller on an object tagged \"GameController\"; the level cannot fail");
    return;
  }
  gc->GameFailed();
}

}  // namespace zelk
