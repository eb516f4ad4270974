/*
 * Swings an object between two sets of local angles fixed at start, easing each axis separately
 * towards the current leg's target. The angles it wrote last are carried from frame to frame,
 * unless something else has turned the object.
 */
#include "machines/pendulum_handler.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace zelk {

float PendulumHandler::lerpAngle(float from, float to, float t) {
  // Brings the difference into the range above -180 up to 180. From 350 to 10 it goes from -340 to
  // 20, so halfway gives 360; the result is not wrapped.
  float delta = std::fmod(to - from, 360.0f);
  if (delta < 0) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return from + delta * clamp01(t);
}

Vec3 PendulumHandler::currentAngles() {
  const Quat q = object().localRotation();
  // An exact match means nobody has rotated the object since the last write, so the remembered
  // angles still hold; otherwise the object's own angles are taken.
  if (haveWritten_ && q.x == written_.x && q.y == written_.y && q.z == written_.z && q.w == written_.w) return angles_;
  return object().localEulerAngles();
}

void PendulumHandler::start() {
  const Vec3 a = object().localEulerAngles();
  const Vec3 d{x, y, z};
  upperLimitRotation = a + d * upperLimit;
  lowerLimitRotation = a + d * lowerLimit;
}

void PendulumHandler::update() {
  fracJourney += speed;
  if (!positionSet) {
    newRotation = movingToUpperLimit ? upperLimitRotation : lowerLimitRotation;
    positionSet = true;
  }
  const float t = engine().time().deltaTime() * fracJourney;
  const Vec3 now = currentAngles();
  angles_ = {lerpAngle(now.x, newRotation.x, t), lerpAngle(now.y, newRotation.y, t), lerpAngle(now.z, newRotation.z, t)};
  object().setLocalEulerAngles(angles_);
  // Read back from the object, so the next comparison is against the rotation it really holds.
  written_ = object().localRotation();
  haveWritten_ = true;
  if (fracJourney >= 1) {
    fracJourney = 0;
    positionSet = false;
    movingToUpperLimit = !movingToUpperLimit;
  }
}

void PendulumHandler::bind(TypeBuilder<PendulumHandler>& b) {
  b.field("speed", &PendulumHandler::speed, 0.5f)
      .field("upperLimit", &PendulumHandler::upperLimit, 15.0f)
      .field("lowerLimit", &PendulumHandler::lowerLimit, 0.0f)
      .field("x", &PendulumHandler::x, 0.0f)
      .field("y", &PendulumHandler::y, 1.0f)
      .field("z", &PendulumHandler::z, 0.0f)
      .field("movingToUpperLimit", &PendulumHandler::movingToUpperLimit, false)
      .field("positionSet", &PendulumHandler::positionSet, false)
      .field("upperLimitRotation", &PendulumHandler::upperLimitRotation)
      .field("lowerLimitRotation", &PendulumHandler::lowerLimitRotation)
      .field("newRotation", &PendulumHandler::newRotation)
      .field("fracJourney", &PendulumHandler::fracJourney, 0.0f);
}

}  // namespace zelk
