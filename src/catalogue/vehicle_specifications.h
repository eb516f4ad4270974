#pragma once
// The figures the garage shows for one vehicle: five ratings on sliders, the drive-train label,
// the name, and the total points (the five ratings added as floats, the fraction dropped).
#include <string>

#include "platform/core/component.h"

namespace zelk {

class VehicleSpecifications : public Component {
  ZELK_COMPONENT(VehicleSpecifications)
 public:
  float Speed = 0, Brakes = 0, Power = 0, Acceleration = 0, Nos = 0;
  std::string DriveTerrain;
  std::string Name;
  int totalPoints = 0;

  void awake() override { points(); }

  // `totalPoints`, computed from the ratings the first time it is asked for (at creation, or
  // earlier when the garage reads a vehicle whose model has never been shown).
  int points();
  // Speed + Acceleration + Power + Brakes + Nos in that order, truncated toward zero; 0 (logged)
  // when the sum is not a finite number an int can hold.
  int computeTotalPoints() const;

  static void bind(TypeBuilder<VehicleSpecifications>& b);

 private:
  bool computed_ = false;
};

}  // namespace zelk
