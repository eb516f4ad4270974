/*
 * Picks a car and mirrors its state into the bound fields. lateUpdate() asks currentCar() first
 * and copies only when it gets one, so without a car the fields keep their last values. The choice
 * goes from `car` to the remembered `found_` to a scene search.
 */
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
  // `car` wins while it is active, even when it is not under control; `found_` must also have
  // canControl.
  if (CarController* c = car.get(); c && c->isActiveAndEnabled()) return c;
  if (CarController* c = found_.get(); c && c->isActiveAndEnabled() && c->canControl) return c;
  // Searching walks the whole scene: while nothing is under control, look again every 10 frames.
  if (searchWait_ > 0) {
    --searchWait_;
    return found_.get();
  }
  for (CarController* c : engine().findObjectsOfType<CarController>())
    if (c->canControl) {
      found_ = c;
      return c;
    }
  // Set only after a search that found nothing: the next 10 calls that get this far count down to
  // 0, the 11th searches again.
  searchWait_ = 10;
  return found_.get() && found_->isActiveAndEnabled() ? found_.get() : nullptr;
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
