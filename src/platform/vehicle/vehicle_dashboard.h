#pragma once
// The data behind the dashboard panel (speedometer, rev counter, gear): copied every frame from
// the current car, the car under control, unless `car` names one. The panel's widgets read it.
#include <string>

#include "platform/core/component.h"

namespace zelk {

class CarController;

class VehicleDashboard : public Component {
  ZELK_COMPONENT(VehicleDashboard)
 public:
  Ref<CarController> car;
  float speed = 0;          // km/h
  float topSpeed = 0;       // km/h, for the speedometer's scale
  float rpm = 0;
  float maxRpm = 0;         // for the rev counter's scale
  std::string gear = "P";   // "P", "R", "N" (engine off) or the forward gear "1", "2", ...
  bool engineRunning = false;
  bool handbrake = false;

  CarController* currentCar();
  void lateUpdate() override;
  static void bind(TypeBuilder<VehicleDashboard>& b);

 private:
  Ref<CarController> found_;  // the car under control found by the last search
  int searchWait_ = 0;        // frames until the next search while no car is under control
};

}  // namespace zelk
