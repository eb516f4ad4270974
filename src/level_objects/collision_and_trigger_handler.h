#pragma once
// A configurable action: a body tagged `comparingTag` touching this object runs an event list
// (the level controllers' `GameFailed`, `ResetCarToOriginalPosition`, commentary, ...). Each
// action disarms itself for 3 s of game time after it runs, so a car resting on the shape does
// not repeat it every step; it can also remove the component after running.
#include <string>

#include "platform/core/component.h"
#include "platform/core/event_list.h"

namespace zelk {

class CollisionAndTriggerHandler : public Component {
  ZELK_COMPONENT(CollisionAndTriggerHandler)
 public:
  static constexpr float kRearmDelay = 3;  // seconds of game time

  std::string comparingTag = "Player";
  bool isCollisionToBeCalled = false;
  bool isDestroyAfterCollision = false;
  EventList collisionCallBack;
  bool isTriggerToBeCalled = false;
  bool isDestroyAfterTrigger = false;
  EventList triggerCallBack;

  void onTriggerEnter(const Contact& c) override;
  void onCollisionEnter(const Contact& c) override;
  void resetTriggerBool() { isTriggerToBeCalled = true; }
  void resetColliderBool() { isCollisionToBeCalled = true; }

  static void bind(TypeBuilder<CollisionAndTriggerHandler>& b);

 private:
  bool removed_ = false;  // destruction requested; later contacts of the same step are ignored
};

}  // namespace zelk
