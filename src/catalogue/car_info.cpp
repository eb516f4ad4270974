/*
 * Converts vehicles to their names and back, and formats prices.
 */
#include "catalogue/car_info.h"

namespace zelk {

std::string vehicleListName(VEHICLE_LIST v) {
  static constexpr auto names = zelkEnumNames(static_cast<VEHICLE_LIST*>(nullptr));
  // A negative value becomes a huge unsigned one, so the single comparison below rejects both
  // ends.
  const auto i = static_cast<size_t>(v);
  return i < names.size() ? names[i] : "";
}

bool vehicleListFromName(const std::string& name, VEHICLE_LIST& out) {
  static constexpr auto names = zelkEnumNames(static_cast<VEHICLE_LIST*>(nullptr));
  for (size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) {
      // Position equals value because the enum counts up from 0 without gaps; `out` is written
      // only on a match.
      out = static_cast<VEHICLE_LIST>(i);
      return true;
    }
  return false;
}

std::string priceText(int price) { return std::to_string(price) + " coins"; }

}  // namespace zelk
