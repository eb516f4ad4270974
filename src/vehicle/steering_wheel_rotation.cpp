/*
 * Turns body speed and steering input into one wheel angle per frame. The update first refreshes
 * the speed, then the wobble and the steering range that depend on it, and finally eases from
 * oldAngle towards their sum. The wobble offset and oldAngle carry over between frames.
 */
#include "vehicle/steering_wheel_rotation.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/vehicle/car_controller.h"

namespace zelk {

void SteeringWheelRotation::bind(TypeBuilder<SteeringWheelRotation>& b) {
  using S = SteeringWheelRotation;
  b.field("angleChangeTimer", &S::angleChangeTimer, 0.0f)
      .field("steerwheelOffset", &S::steerwheelOffset, 0.0f)
      .field("lowestSpeedAtSteer", &S::lowestSpeedAtSteer, 45.0f)
      .field("currentSteerAngle", &S::currentSteerAngle, 0.0f)
      .field("steerWheelRotateFactor", &S::steerWheelRotateFactor, 1.0f)
      .field("lowSpeedSteerAngle", &S::lowSpeedSteerAngle, 32.0f)
      .field("highSpeedSteerAngle", &S::highSpeedSteerAngle, 1.0f)
      .field("speed", &S::speed, 0.0f)
      .field("oldAngle", &S::oldAngle, 0.0f)
      .field("steerWheelAngle", &S::steerWheelAngle, 0.0f)
      .field("steerWheel", &S::steerWheel)
      .field("controlled", &S::controlled, true)
      .field("RB", &S::RB);
}

void SteeringWheelRotation::start() {
  if (SceneObject* w = steerWheel.get()) rot = w->localRotation();
}

void SteeringWheelRotation::update() {
  if (!controlled) return;
  const float dt = engine().time().deltaTime();
  Rigidbody* body = RB.get();
  speed = body ? body->velocity.length() * 3.6f : 0.0f;

  // The timer starts at 0, which is not below 0, so the first draw comes on a later frame. Adding
  // to the timer keeps the overshoot in the count. At 36 km/h the offset lies within 14.4 degrees
  // either way.
  if (angleChangeTimer < 0) {
    steerwheelOffset = Random::range(-0.4f, 0.4f) * speed;
    angleChangeTimer += Random::range(0.2f, 1.0f);
  }
  // Example: 81 km/h is 22.5 m/s, so t is 0.5 and the default range is 16.5.
  const float t = clamp01((speed / 3.6f) / lowestSpeedAtSteer);
  const float range = lerp(lowSpeedSteerAngle, highSpeedSteerAngle, t);
  const CarController* car = body ? body->object().getComponent<CarController>() : nullptr;
  currentSteerAngle = (car ? car->steerInput : 0.0f) * range;

  const float target = steerwheelOffset + 10.0f * currentSteerAngle;  // degrees
  // The clamp stops a long frame from overshooting the target.
  steerWheelAngle = lerp(oldAngle, target, clamp01(dt * steerWheelRotateFactor));
  // The angle is applied to the starting rotation, not the current one, so turns do not
  // accumulate.
  if (SceneObject* w = steerWheel.get()) w->setLocalRotation(rot * Quat::angleAxis(steerWheelAngle, Vec3::up()));
  oldAngle = steerWheelAngle;
  angleChangeTimer -= dt;
}

}  // namespace zelk
