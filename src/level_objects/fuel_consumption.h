#pragma once
// The fuel label: shows `Fuel` as a whole number on the first frame and on every consumption
// tick. Scene wiring starts and stops a normal and a heavy tick (first after 0.1 s, then every
// 1 s of game time); both may run together. Each tick first burns its own amount
// (`FuelPerTick`, `HeavyFuelPerTick`, default 0: the label only refreshes), never below 0.
// On the first frame an owned fuel can (product) is used up and adds its fuel to the tank.
#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace zelk {

class FuelConsumption : public Component {
  ZELK_COMPONENT(FuelConsumption)
 public:
  static constexpr float kFirstTick = 0.1f, kTickPeriod = 1;  // seconds of game time

  Ref<Text> FuelText;
  float Fuel = 0;
  float FuelPerTick = 0;       // fuel burnt by each normal tick (a second of driving)
  float HeavyFuelPerTick = 0;  // fuel burnt by each heavy tick (a second of a steep climb)

  void start() override;
  void StartComsumption();
  void StopComsumption();
  void StartHeavyComsumption();
  void StopHeavyComsumption();
  void FuelComsumption();
  void HeavyFuelComsumption();

  static void bind(TypeBuilder<FuelConsumption>& b);

 private:
  void burn(float amount);
  void showFuel();
};

}  // namespace zelk
