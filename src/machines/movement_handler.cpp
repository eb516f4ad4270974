/*
 * Slides an object between two local positions fixed at start, one leg at a time. Each frame
 * blends from the current position, not from the leg's beginning, so the motion is not linear in
 * time.
 */
#include "machines/movement_handler.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace zelk {

void MovementHandler::start() {
  const Vec3 p = object().localPosition();
  const Vec3 d{x, y, z};
  // The direction is not normalised: a limit of 15 along (0, 2, 0) lies 30 units away.
  upperLimitPosition = p + d * upperLimit;
  lowerLimitPosition = p + d * lowerLimit;
}

void MovementHandler::update() {
  fracJourney += speed;
  if (!positionSet) {
    newPosition = movingToUpperLimit ? upperLimitPosition : lowerLimitPosition;
    positionSet = true;
  }
  const float progress = fracJourney * engine().time().deltaTime();
  object().setLocalPosition(lerp(object().localPosition(), newPosition, clamp01(progress)));
  // Progress of 1 or more has just put the object exactly on its target, so the next leg starts
  // from the limit. At speed 0.5 and 0.02 s frames that takes 100 frames.
  if (progress >= 1) {
    fracJourney = 0;
    positionSet = false;
    movingToUpperLimit = !movingToUpperLimit;
  }
}

void MovementHandler::bind(TypeBuilder<MovementHandler>& b) {
  b.field("speed", &MovementHandler::speed, 0.5f)
      .field("upperLimit", &MovementHandler::upperLimit, 15.0f)
      .field("lowerLimit", &MovementHandler::lowerLimit, 0.0f)
      .field("x", &MovementHandler::x, 0.0f)
      .field("y", &MovementHandler::y, 1.0f)
      .field("z", &MovementHandler::z, 0.0f)
      .field("movingToUpperLimit", &MovementHandler::movingToUpperLimit, false)
      .field("positionSet", &MovementHandler::positionSet, false)
      .field("upperLimitPosition", &MovementHandler::upperLimitPosition)
      .field("lowerLimitPosition", &MovementHandler::lowerLimitPosition)
      .field("newPosition", &MovementHandler::newPosition)
      .field("fracJourney", &MovementHandler::fracJourney, 0.0f);
}

}  // namespace zelk
