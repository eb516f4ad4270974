/*
 * Builds the store keys for vehicle ownership, and reads, writes and validates them. Testing and
 * recording a purchase both go through the same pair of keys, so the two cannot drift apart.
 */
#include "catalogue/vehicle_ownership.h"

#include "catalogue/car_info.h"
#include "platform/store/preferences.h"

namespace zelk {

std::string lockKey(const std::string& prefix, int id) { return prefix + std::to_string(id); }

bool vehicleBought(const std::string& lockKey, const std::string& catalogueName) {
  const Preferences& store = prefs();
  // A missing key reads as 0, which means not bought.
  if (store.getInt(lockKey, 0) == 1) return true;
  return !catalogueName.empty() && store.getInt(catalogueName, 0) == 1;
}

void recordVehicleBought(const std::string& lockKey, const std::string& catalogueName) {
  Preferences& store = prefs();
  store.setInt(lockKey, 1);
  if (!catalogueName.empty()) store.setInt(catalogueName, 1);
}

bool validCatalogueName(const std::string& name) {
  VEHICLE_LIST unused{};
  return name.empty() || vehicleListFromName(name, unused);
}

std::string catalogueNameProblem(const std::string& name) {
  std::string known;
  // The cast relies on the VEHICLE_LIST values running from 0 to kVehicleListCount - 1.
  for (int i = 0; i < kVehicleListCount; ++i) known += (i ? ", " : "") + vehicleListName(static_cast<VEHICLE_LIST>(i));
  return "\"" + name + "\" is no catalogue vehicle (one of " + known + ", or empty)";
}

}  // namespace zelk
