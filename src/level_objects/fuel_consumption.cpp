/*
 * Keeps the fuel amount and its label in step. Two independent repeating calls, normal and heavy,
 * each subtract their own amount through burn and then refresh the label through showFuel.
 * Reaching 0 does not stop them: they go on until the matching stop method cancels them.
 */
#include "level_objects/fuel_consumption.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "economy/product_effects.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

void FuelConsumption::bind(TypeBuilder<FuelConsumption>& b) {
  using F = FuelConsumption;
  // The method names, spelled as they stand, must match the strings given to invokeRepeating and
  // cancelInvoke.
  b.field("FuelText", &F::FuelText)
      .field("Fuel", &F::Fuel, 0.0f)
      .field("FuelPerTick", &F::FuelPerTick, 0.0f)
      .field("HeavyFuelPerTick", &F::HeavyFuelPerTick, 0.0f)
      .method("StartComsumption", &F::StartComsumption)
      .method("StopComsumption", &F::StopComsumption)
      .method("StartHeavyComsumption", &F::StartHeavyComsumption)
      .method("StopHeavyComsumption", &F::StopHeavyComsumption)
      .method("FuelComsumption", &F::FuelComsumption)
      .method("HeavyFuelComsumption", &F::HeavyFuelComsumption)
      .check([](const F& f, const std::vector<const TypeInfo*>&, std::vector<FieldProblem>& problems) {
        // A negative burn would fill the tank while driving.
        if (!(f.FuelPerTick >= 0))
          problems.push_back({"FuelPerTick", "must be 0 or above, got " + std::to_string(f.FuelPerTick)});
        // Written as a negated comparison so that a value that is not a number is rejected as well
        // as a negative one.
        if (!(f.HeavyFuelPerTick >= 0))
          problems.push_back({"HeavyFuelPerTick", "must be 0 or above, got " + std::to_string(f.HeavyFuelPerTick)});
      });
}

void FuelConsumption::start() {
  // A missing label is reported here once; the ticks still burn fuel and showFuel skips the text.
  if (!FuelText) logError("FuelConsumption on ", object().path(), ": FuelText names no label");
  Fuel += useFuelCan();  // an owned fuel can tops the tank up at level start
  showFuel();
}

void FuelConsumption::StartComsumption() {
  invokeRepeating("FuelComsumption", kFirstTick, kTickPeriod);
}
// Cancels by name, so a heavy tick that is running goes on.
void FuelConsumption::StopComsumption() { cancelInvoke("FuelComsumption"); }

void FuelConsumption::StartHeavyComsumption() {
  // Adds to the normal tick instead of replacing it: with 2 per normal and 3 per heavy tick, both
  // together burn 5 a second.
  invokeRepeating("HeavyFuelComsumption", kFirstTick, kTickPeriod);
  logInfo("HeavyConsumption ", object().name());
}
void FuelConsumption::StopHeavyComsumption() { cancelInvoke("HeavyFuelComsumption"); }

void FuelConsumption::FuelComsumption() {
  burn(FuelPerTick);
  showFuel();
}
void FuelConsumption::HeavyFuelComsumption() {
  burn(HeavyFuelPerTick);
  showFuel();
}

// An empty tank stays at 0: the gauge never shows negative fuel.
void FuelConsumption::burn(float amount) { Fuel = std::max(0.0f, Fuel - amount); }

// Whole number, halves away from zero (37.5 shows 38).
void FuelConsumption::showFuel() {
  // Rounding can show 0 before the tank is empty: 0.4 reads "0", while 0.5 reads "1".
  if (Text* t = FuelText.get()) t->text = std::to_string(std::lround(Fuel));
}

}  // namespace zelk
