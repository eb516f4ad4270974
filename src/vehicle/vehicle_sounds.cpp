/*
 * Keeps a car's engine loop in step with its engine and plays a crash sound on hard hits. Each
 * update() starts or stops the loop when its state differs from the engine's, then sets the pitch
 * from enginePitch(). Collisions arrive separately through onCollisionEnter(), which keeps its own
 * time of the last crash.
 */
#include "vehicle/vehicle_sounds.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace zelk {

void VehicleSounds::bind(TypeBuilder<VehicleSounds>& b) {
  b.field("car", &VehicleSounds::car)
      .field("engineSource", &VehicleSounds::engineSource)
      .field("crashSource", &VehicleSounds::crashSource)
      .field("idlePitch", &VehicleSounds::idlePitch, 0.6f)
      .field("maxPitch", &VehicleSounds::maxPitch, 1.8f)
      .field("speedShare", &VehicleSounds::speedShare, 0.7f)
      .field("crashSpeed", &VehicleSounds::crashSpeed, 4.0f)
      .field("crashInterval", &VehicleSounds::crashInterval, 0.4f);
}

void VehicleSounds::start() {
  if (!car) car = getComponent<CarController>();
}

void VehicleSounds::update() {
  AudioSource* engineLoop = engineSource.get();
  CarController* c = car.get();
  if (!engineLoop || !c) return;
  const bool running = c->engineRunning && c->isActiveAndEnabled();
  if (running != engineLoop->isPlaying()) {
    if (running) engineLoop->Play();
    else engineLoop->Stop();
  }
  if (running) engineLoop->pitch = enginePitch(*c);
}

float VehicleSounds::enginePitch(const CarController& c) const {
  const float revs = c.maxRpm > 0 ? std::clamp(c.engineRpm / c.maxRpm, 0.0f, 1.0f) : 0.0f;
  const float road = c.topSpeed > 0 ? std::clamp(std::fabs(c.forwardSpeed()) / c.topSpeed, 0.0f, 1.0f) : 0.0f;
  const float share = std::clamp(speedShare, 0.0f, 1.0f);
  // With the defaults, half the top speed at full revolutions gives 0.7 * 0.5 + 0.3 * 1 = 0.65,
  // and a pitch of 0.6 + 1.2 * 0.65 = 1.38.
  return idlePitch + (maxPitch - idlePitch) * (share * road + (1 - share) * revs);
}

void VehicleSounds::onDisable() {
  if (AudioSource* engineLoop = engineSource.get()) engineLoop->Stop();
}

void VehicleSounds::onCollisionEnter(const Contact& contact) {
  AudioSource* crash = crashSource.get();
  if (!crash) return;
  const float closing = std::fabs(dot(contact.relativeVelocity, contact.normal));
  const double now = engine().time().time();
  // Only speed along the normal counts, so scraping along a wall stays silent. A rejected hit
  // leaves lastCrash_ alone and does not lengthen the pause.
  if (closing < crashSpeed || now - lastCrash_ < crashInterval) return;
  lastCrash_ = now;
  crash->Play();
}

}  // namespace zelk
