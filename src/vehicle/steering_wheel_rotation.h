#pragma once
// The animated steering wheel in the cab: follows the car controller's steering input over a
// range that narrows with speed (lowSpeedSteerAngle at a standstill to highSpeedSteerAngle from
// lowestSpeedAtSteer on), adds a random wobble of up to 0.4 degree per km/h re-drawn every 0.2 to
// 1.0 s, and eases towards the target at steerWheelRotateFactor of the way per second.
#include "platform/core/component.h"
#include "platform/physics/rigidbody.h"

namespace zelk {

class SteeringWheelRotation : public Component {
  ZELK_COMPONENT(SteeringWheelRotation)
 public:
  float angleChangeTimer = 0;        // seconds until a new wobble offset is drawn
  float steerwheelOffset = 0;        // current wobble, degrees
  float lowestSpeedAtSteer = 45;     // m/s at which the range reaches its high-speed value
  float currentSteerAngle = 0;       // steering range after speed and input, degrees / 10
  float steerWheelRotateFactor = 1;  // fraction of the remaining distance per second
  float lowSpeedSteerAngle = 32;     // range at a standstill, degrees / 10
  float highSpeedSteerAngle = 1;     // range at and above lowestSpeedAtSteer, degrees / 10
  float speed = 0;                   // km/h
  float oldAngle = 0;                // wheel angle of the last frame, degrees
  float steerWheelAngle = 0;         // wheel angle of this frame, degrees
  ObjectRef steerWheel;              // the steering-wheel model
  Quat rot;                          // the wheel's local rotation on the first frame
  bool controlled = true;            // animate the wheel at all
  Ref<Rigidbody> RB;                 // speed source; its object carries the car controller

  void start() override;
  void update() override;

  static void bind(TypeBuilder<SteeringWheelRotation>& b);
};

}  // namespace zelk
