#pragma once
// What owned products change in play. Level components ask here instead of knowing product ids:
// the product list says which product has which effect.
#include "economy/product_info.h"

namespace zelk {

inline constexpr int kDoubleCoinsFactor = 2;        // coin pick-ups pay twice their value
inline constexpr float kFuelCanAmount = 50;         // fuel units one can adds at level start
inline constexpr float kNitroTuningBoost = 1.8f;    // top-speed factor of a nitro press when tuned

// Owned count of the first product with `effect` (0 when the list has none).
int ownedCountWithEffect(ProductEffect effect);
// Coin factor of a pick-up: kDoubleCoinsFactor while the double-coins product is owned, else 1.
int coinPickUpFactor();
// Uses up one fuel can when one is owned (stored at once, logged) and returns the fuel it adds;
// 0 when none is owned.
float useFuelCan();
// The nitro's top-speed factor: kNitroTuningBoost while the tuning is owned, else `standard`.
float nitroBoost(float standard);

}  // namespace zelk
