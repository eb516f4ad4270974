#pragma once
// The fuel label: shows `Fuel` as a whole number on the first frame and on every consumption
// tick. Scene wiring starts and stops a normal and a heavy tick (first after 0.1 s, then every
// 1 s of game time); both may run together. Nothing lowers `Fuel` here: the level sets it.
#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace zelk {

class FuelConsumption : public Component {
  ZELK_COMPONENT(FuelConsumption)
 public:
  static constexpr float kFirstTick = 0.1f, kTickPeriod = 1;  // seconds of game time

  Ref<Text> FuelText;
  float Fuel = 0;

  void start() override;
  void StartComsumption();
  void StopComsumption();
  void StartHeavyComsumption();
  void StopHeavyComsumption();
  void FuelComsumption();
  void HeavyFuelComsumption();

  static void bind(TypeBuilder<FuelConsumption>& b);

 private:
  void showFuel();
};

}  // namespace zelk
