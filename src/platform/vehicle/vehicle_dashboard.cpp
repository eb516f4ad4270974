#include "platform/vehicle/vehicle_dashboard.h"

#include "platform/core/engine.h"
#include "platform/vehicle/car_controller.h"

namespace zelk {

void VehicleDashboard::bind(TypeBuilder<VehicleDashboard>& b) {
  b.field("car", &VehicleDashboard::car)
      .field("speed", &VehicleDashboard::speed, 0.0f)
      .field("topSpeed", &VehicleDashboard::topSpeed, 0.0f)
      .field("rpm", &VehicleDashboard::rpm, 0.0f)
      .field("maxRpm", &VehicleDashboard::maxRpm, 0.0f)
      .field("gear", &VehicleDashboard::gear, std::string("P"))
      .field("engineRunning", &VehicleDashboard::engineRunning, false)
      .field("handbrake", &VehicleDashboard::handbrake, false);
}

CarController* VehicleDashboard::currentCar() {
  if (CarController* c = car.get(); c && c->isActiveAndEnabled()) return c;
  for (CarController* c : engine().findObjectsOfType<CarController>())
    if (c->canControl) return c;
  return nullptr;
}

void VehicleDashboard::lateUpdate() {
  CarController* c = currentCar();
  if (!c) return;
  speed = c->currentSpeed;
  topSpeed = c->topSpeed;
  rpm = c->engineRpm;
  maxRpm = c->maxRpm;
  engineRunning = c->engineRunning;
  handbrake = c->handbrakeInput;
  switch (c->gear) {
    case Gear::Park: gear = "P"; break;
    case Gear::Reverse: gear = "R"; break;
    case Gear::Drive: gear = c->engineRunning ? std::to_string(c->currentGear) : "N"; break;
  }
}

}  // namespace zelk
