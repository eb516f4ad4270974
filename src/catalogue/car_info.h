#pragma once
// The showroom catalogue: the ten vehicles by name and one record per showroom vehicle. The
// names are also preference keys: 1 stored under a name means that vehicle has been bought in
// the showroom.
#include <array>
#include <string>

#include "platform/core/field_codec.h"
#include "platform/core/handle.h"

namespace zelk {

enum class VEHICLE_LIST {
  ElectricSedan,
  MuscleCar,
  SportsCoupe,
  Supercar,
  Hypercar,
  HybridHypercar,
  SUV,
  Monster_Truck,
  Truck,
  Heavy_Truck
};
ZELK_ENUM_NAMES(VEHICLE_LIST, "ElectricSedan", "MuscleCar", "SportsCoupe", "Supercar", "Hypercar", "HybridHypercar",
                "SUV", "Monster_Truck", "Truck", "Heavy_Truck");

inline constexpr int kVehicleListCount = 10;

// The name of a value ("Monster_Truck"), also its store key; "" for a value outside the list.
std::string vehicleListName(VEHICLE_LIST v);
// The value with that name; false when no vehicle has it.
bool vehicleListFromName(const std::string& name, VEHICLE_LIST& out);

struct CarInfo {
  VEHICLE_LIST vehicleName = VEHICLE_LIST::ElectricSedan;
  ObjectRef vehicleObject;      // the drivable vehicle
  ObjectRef vehicleDummyModel;  // the display model standing in the showroom
  int price = 0;                // coins; 0 = free
  bool isLocked = false;
  ObjectRef LockedObject;
  std::string Heading;          // title shown while the player stands at the display

  static void bind(RecordBuilder<CarInfo>& b) {
    b.field("vehicleName", &CarInfo::vehicleName, VEHICLE_LIST::ElectricSedan)
        .field("vehicleObject", &CarInfo::vehicleObject)
        .field("vehicleDummyModel", &CarInfo::vehicleDummyModel)
        .field("price", &CarInfo::price, 0)
        .field("isLocked", &CarInfo::isLocked, false)
        .field("LockedObject", &CarInfo::LockedObject)
        .field("Heading", &CarInfo::Heading);
  }
};

// "500 $" for 500: the price texts of the showroom.
std::string priceText(int price);

}  // namespace zelk
