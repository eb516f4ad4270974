#pragma once
// The lock of one garage vehicle. Bought means 1 stored under its lock key (`prefix` followed by
// `id`), or under `catalogueName` when the record names the showroom vehicle it stands for.
// The lock state is refreshed from the store when the record is created and each time it is
// enabled; `Purchase` spends the price from "TotalCoins" and stores the purchase for good.
#include <string>

#include "platform/core/component.h"

namespace zelk {

class VehicleLockController : public Component {
  ZELK_COMPONENT(VehicleLockController)
 public:
  int price = 0;             // coins
  bool islocked = false;     // scene value kept for an unbought vehicle priced below 1
  int totalCoins = 0;        // balance after the last purchase
  int id = 0;
  std::string prefix;
  std::string catalogueName;  // optional VEHICLE_LIST name shared with the showroom

  void awake() override { Unlock(); }
  void onEnable() override { Unlock(); }

  // Bought: unlocked. Not bought: locked when the price is 1 or more; otherwise the scene value.
  void Unlock();
  // Spends `price` and stores the purchase. Refused (logged, nothing stored) when the balance is
  // short; a vehicle already bought is never charged again.
  void Purchase();

  std::string key() const;
  bool bought() const;

  static void bind(TypeBuilder<VehicleLockController>& b);
};

}  // namespace zelk
