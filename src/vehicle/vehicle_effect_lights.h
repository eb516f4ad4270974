#pragma once
// A vehicle's brake lights: while the brake pedal is pressed (or the car rolls backwards under
// throttle, reversing) the lights' own material glows with `brakeEmission`, otherwise with
// `idleEmission` (tail lights that are on but dim).
#include "platform/core/component.h"
#include "platform/vehicle/car_controller.h"

namespace zelk {

class VehicleLights : public Component {
  ZELK_COMPONENT(VehicleLights)
 public:
  Ref<CarController> car;   // the car on this object when not set
  ObjectRef brakeLights;    // drawn with its own copy of its material
  Color idleEmission{0.3f, 0.02f, 0.02f, 1};
  Color brakeEmission{1.0f, 0.12f, 0.08f, 1};
  float brakeThreshold = 0.05f;  // pedal share above which the lights are lit

  bool braking() const { return lit_; }

  void start() override;
  void update() override;

  static void bind(TypeBuilder<VehicleLights>& b);

 private:
  void apply(bool lit);
  bool lit_ = false;
  bool applied_ = false;
};

}  // namespace zelk
