/*
 * Keeps one vehicle's figures and adds its ratings up once. The first call to points() runs
 * computeTotalPoints and replaces any totalPoints value set in the scene; later calls return the
 * kept number, so ratings changed after that do not alter it.
 */
#include "catalogue/vehicle_specifications.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

void VehicleSpecifications::bind(TypeBuilder<VehicleSpecifications>& b) {
  using S = VehicleSpecifications;
  b.field("Speed", &S::Speed, 0.0f)
      .field("Brakes", &S::Brakes, 0.0f)
      .field("Power", &S::Power, 0.0f)
      .field("Acceleration", &S::Acceleration, 0.0f)
      .field("Nos", &S::Nos, 0.0f)
      .field("DriveTerrain", &S::DriveTerrain, std::string())
      .field("Name", &S::Name, std::string())
      .field("totalPoints", &S::totalPoints, 0);
}

int VehicleSpecifications::computeTotalPoints() const {
  float sum = Speed;
  sum += Acceleration;
  sum += Power;
  sum += Brakes;
  sum += Nos;
  // Ratings of 70.5, 60.25, 80, 50 and 40 add up to 300.75 and give 300.
  const float whole = std::trunc(sum);
  // 2^31 is exactly representable; anything from it up does not fit an int.
  if (!std::isfinite(whole) || whole >= 2147483648.0f || whole < -2147483648.0f) {
    logError("VehicleSpecifications \"", Name, "\": the ratings add up to ", sum, "; showing 0 points");
    return 0;
  }
  // Converting a float that does not fit an int is undefined behaviour, hence the range test
  // first.
  return int(whole);
}

int VehicleSpecifications::points() {
  if (!computed_) {
    totalPoints = computeTotalPoints();
    computed_ = true;
  }
  return totalPoints;
}

}  // namespace zelk
