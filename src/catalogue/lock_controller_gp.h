#pragma once
// The lock of one tile of the in-level vehicle picker. Each time the tile is enabled it reads
// the balance, records a free vehicle (price 0 or less) as bought, writes its price and shows
// the lock image and price while the vehicle is not bought. `id` is also the vehicle number
// stored when the tile is picked. Ownership keys as in vehicle_ownership.h.
#include <string>

#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace zelk {

class LockControllerGP : public Component {
  ZELK_COMPONENT(LockControllerGP)
 public:
  int price = 0;  // coins
  Ref<Text> priceText;
  int totalCoins = 0;  // balance when last enabled or after the purchase
  ObjectRef lockImage;
  bool isLock = false;
  std::string prefix;
  int id = 0;
  std::string catalogueName;  // optional VEHICLE_LIST name shared with the showroom

  void onEnable() override;

  // Shows the lock image and the price text exactly when `locked`.
  void Unlock(bool locked);
  // Spends the price (the balance never goes below 0) and stores the purchase; a vehicle
  // already bought is not charged again.
  void Purchased();

  std::string key() const;
  bool bought() const;

  static void bind(TypeBuilder<LockControllerGP>& b);
};

}  // namespace zelk
