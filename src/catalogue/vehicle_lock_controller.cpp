/*
 * Decides whether a garage vehicle is locked and takes coins for it. The store is what counts:
 * bought() reads it, Unlock brings islocked into line with it, and Purchase writes the new balance
 * and the ownership record before clearing islocked.
 */
#include "catalogue/vehicle_lock_controller.h"

#include <algorithm>

#include "catalogue/vehicle_ownership.h"
#include "level/progress_keys.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"

namespace zelk {

void VehicleLockController::bind(TypeBuilder<VehicleLockController>& b) {
  using V = VehicleLockController;
  b.field("price", &V::price, 0)
      .field("islocked", &V::islocked, false)
      .field("totalCoins", &V::totalCoins, 0)
      .field("id", &V::id, 0)
      .field("prefix", &V::prefix, std::string())
      .field("catalogueName", &V::catalogueName, std::string())
      .method("Unlock", &V::Unlock)
      .method("Purchase", &V::Purchase)
      .check([](const V& v, const std::vector<const TypeInfo*>&, std::vector<FieldProblem>& problems) {
        // A misspelt name would otherwise act as a store key of its own, and the purchase would
        // not be shared with the showroom.
        if (!validCatalogueName(v.catalogueName)) problems.push_back({"catalogueName", catalogueNameProblem(v.catalogueName)});
      });
}

std::string VehicleLockController::key() const { return lockKey(prefix, id); }

bool VehicleLockController::bought() const { return vehicleBought(key(), catalogueName); }

void VehicleLockController::Unlock() {
  if (bought()) islocked = false;
  else if (price >= 1) islocked = true;
}

void VehicleLockController::Purchase() {
  // Recording again fills in a missing key: a vehicle owned through "Truck" alone also gets its
  // lock key, such as "P3".
  if (bought()) {
    recordVehicleBought(key(), catalogueName);
    islocked = false;
    logInfo("VehicleLockController ", key(), ": already bought; not charged again");
    return;
  }
  Preferences& store = prefs();
  const int balance = store.getInt(keys::TotalCoins, 0);
  // A negative price counts as 0, so buying can never add coins.
  const int cost = std::max(price, 0);
  if (balance < cost) {
    logWarning("VehicleLockController ", key(), ": ", balance, " coins do not pay ", cost, "; nothing bought");
    return;
  }
  totalCoins = balance - cost;
  store.setInt(keys::TotalCoins, totalCoins);
  recordVehicleBought(key(), catalogueName);
  logInfo("Vehicle Lock Controller ... ", prefix, id);
  islocked = false;
}

}  // namespace zelk
