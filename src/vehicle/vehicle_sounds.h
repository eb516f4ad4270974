#pragma once
// A vehicle's own sounds: the engine loop, pitched with road speed and engine revolutions while it
// runs (speed carries most of it: a single-gear electric car's revolutions hardly move the note),
// and a crash sound when the body hits something hard enough.
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/vehicle/car_controller.h"

namespace zelk {

class VehicleSounds : public Component {
  ZELK_COMPONENT(VehicleSounds)
 public:
  Ref<CarController> car;          // the car on this object when not set
  Ref<AudioSource> engineSource;   // looping engine clip
  Ref<AudioSource> crashSource;    // one crash clip, restarted on each crash
  float idlePitch = 0.6f;          // playback speed at idle revolutions
  float maxPitch = 1.8f;           // playback speed at top speed and the highest revolutions
  float speedShare = 0.7f;         // 0..1: share of the rise that follows road speed over top speed
  float crashSpeed = 4;            // m/s of closing speed along the contact normal
  float crashInterval = 0.4f;      // seconds between two crash sounds

  // The engine loop's playback speed for the car as it is now.
  float enginePitch(const CarController& c) const;

  void start() override;
  void update() override;
  void onDisable() override;
  void onCollisionEnter(const Contact& c) override;

  static void bind(TypeBuilder<VehicleSounds>& b);

 private:
  double lastCrash_ = -1e9;  // game seconds
};

}  // namespace zelk
