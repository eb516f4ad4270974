/*
 * Runs a configured event list when a body with the chosen tag enters the trigger or collides. The
 * two enabling flags double as the armed state: a handler clears its flag, and a delayed reset
 * sets it again. An action left disabled in the scene therefore stays off until its reset method
 * is called.
 */
#include "level_objects/collision_and_trigger_handler.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

void CollisionAndTriggerHandler::bind(TypeBuilder<CollisionAndTriggerHandler>& b) {
  using H = CollisionAndTriggerHandler;
  b.field("comparingTag", &H::comparingTag, std::string("Player"))
      .field("isCollisionToBeCalled", &H::isCollisionToBeCalled, false)
      .field("isDestroyAfterCollision", &H::isDestroyAfterCollision, false)
      .field("collisionCallBack", &H::collisionCallBack)
      .field("isTriggerToBeCalled", &H::isTriggerToBeCalled, false)
      .field("isDestroyAfterTrigger", &H::isDestroyAfterTrigger, false)
      .field("triggerCallBack", &H::triggerCallBack)
      .method("resetTriggerBool", &H::resetTriggerBool)
      .method("resetColliderBool", &H::resetColliderBool);
}

void CollisionAndTriggerHandler::onTriggerEnter(const Contact& c) {
  if (removed_ || !isTriggerToBeCalled || !c.other || !c.other->compareTag(comparingTag)) return;
  logInfo("Trigger Called");
  // Cleared before the callbacks run, so a contact they cause cannot start the same action again.
  isTriggerToBeCalled = false;
  invoke("resetTriggerBool", kRearmDelay);
  triggerCallBack.invoke();
  if (isDestroyAfterTrigger) {
    removed_ = true;
    // Without a name this drops the pending calls of both actions, so neither flag is set again
    // while the component awaits removal.
    cancelInvoke();
    engine().destroy(this);
  }
}

void CollisionAndTriggerHandler::onCollisionEnter(const Contact& c) {
  if (removed_ || !isCollisionToBeCalled || !c.other || !c.other->compareTag(comparingTag)) return;
  logInfo("Collision called");
  isCollisionToBeCalled = false;
  collisionCallBack.invoke();
  invoke("resetColliderBool", kRearmDelay);
  if (isDestroyAfterCollision) {
    removed_ = true;
    cancelInvoke();
    engine().destroy(this);
  }
}

}  // namespace zelk
