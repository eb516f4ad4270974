#pragma once
// Who owns which vehicle. A lock record (garage or in-level picker) stores 1 under its own key,
// its prefix followed by its id ("P3"). A record may also name the showroom vehicle it stands
// for (a VEHICLE_LIST name such as "Truck"): the vehicle then counts as bought when either key
// holds 1, and buying it stores 1 under both, so the garage, the picker and the showroom never
// sell the same car twice.
#include <string>

namespace zelk {

inline constexpr const char* kSelectedCarKey = "SelectedCar";  // int, the index last picked in a selector
inline constexpr const char* kGamePlayScene = "GamePlay";      // the level scene of the chosen mode

// The lock key: `prefix` followed by `id` in plain decimal.
std::string lockKey(const std::string& prefix, int id);

// True when 1 is stored under `lockKey`, or under `catalogueName` when it is not empty.
bool vehicleBought(const std::string& lockKey, const std::string& catalogueName);
// Stores 1 under `lockKey`, and under `catalogueName` when it is not empty.
void recordVehicleBought(const std::string& lockKey, const std::string& catalogueName);

// Empty, or one of the VEHICLE_LIST names: the values a catalogueName field accepts.
bool validCatalogueName(const std::string& name);
// The problem text for a catalogueName field that names no catalogue vehicle.
std::string catalogueNameProblem(const std::string& name);

}  // namespace zelk
