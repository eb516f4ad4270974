/*
 * Keeps a picker tile's lock display in step with whether its vehicle is bought. Enabling re-reads
 * balance and ownership and passes the result to Unlock, which changes only isLock and what is
 * shown. Purchased is the step that takes coins and records the vehicle.
 */
#include "catalogue/lock_controller_gp.h"

#include <algorithm>
#include <cstdint>

#include "catalogue/vehicle_ownership.h"
#include "level/level_flow.h"
#include "level/progress_keys.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"

namespace zelk {

void LockControllerGP::bind(TypeBuilder<LockControllerGP>& b) {
  using L = LockControllerGP;
  b.field("price", &L::price, 0)
      .field("priceText", &L::priceText)
      .field("totalCoins", &L::totalCoins, 0)
      .field("lockImage", &L::lockImage)
      .field("isLock", &L::isLock, false)
      .field("prefix", &L::prefix, std::string())
      .field("id", &L::id, 0)
      .field("catalogueName", &L::catalogueName, std::string())
      .method("Unlock", &L::Unlock)
      .method("Purchased", &L::Purchased)
      .check([](const L& l, const std::vector<const TypeInfo*>&, std::vector<FieldProblem>& problems) {
        // Reports a catalogue name that fails validation as a problem of that field.
        if (!validCatalogueName(l.catalogueName)) problems.push_back({"catalogueName", catalogueNameProblem(l.catalogueName)});
      });
}

std::string LockControllerGP::key() const { return lockKey(prefix, id); }

bool LockControllerGP::bought() const { return vehicleBought(key(), catalogueName); }

void LockControllerGP::onEnable() {
  totalCoins = prefs().getInt(keys::TotalCoins, 0);
  // Must come before the Unlock call below, so that a free vehicle appears unlocked on its first
  // enabling.
  if (price <= 0 && !bought()) recordVehicleBought(key(), catalogueName);  // free vehicles count as bought
  if (Text* t = priceText.get()) t->text = std::to_string(price);
  Unlock(!bought());
}

void LockControllerGP::Unlock(bool locked) {
  isLock = locked;
  setShown(lockImage, locked);
  // Switches the text's whole object, so anything else on that object or under it goes with it.
  if (Text* t = priceText.get()) t->object().setActive(locked);
}

void LockControllerGP::Purchased() {
  // A repeated call ends here, before any coins are taken.
  if (bought()) {
    recordVehicleBought(key(), catalogueName);
    logInfo("LockControllerGP ", key(), ": already bought; not charged again");
    Unlock(false);
    return;
  }
  // The balance is read from the store again because totalCoins dates from the last enabling or
  // purchase and may be out of date.
  Preferences& store = prefs();
  // In 64 bits: a stored balance is outside input and may sit at the edge of the int range.
  const long long left = static_cast<long long>(store.getInt(keys::TotalCoins, 0)) - std::max(price, 0);
  // A balance of 800 and a price of 500 leave 300; 300 and 500 give -200, stored as 0. The max
  // above keeps a negative price from adding coins.
  totalCoins = int(std::clamp<long long>(left, 0, INT32_MAX));
  store.setInt(keys::TotalCoins, totalCoins);
  recordVehicleBought(key(), catalogueName);
  Unlock(false);
}

}  // namespace zelk
