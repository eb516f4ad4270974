#pragma once
// A vehicle's own sounds: the engine loop, pitched with the engine's revolutions while it runs,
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
  float maxPitch = 1.8f;           // playback speed at the engine's highest revolutions
  float crashSpeed = 4;            // m/s of closing speed along the contact normal
  float crashInterval = 0.4f;      // seconds between two crash sounds

  void start() override;
  void update() override;
  void onDisable() override;
  void onCollisionEnter(const Contact& c) override;

  static void bind(TypeBuilder<VehicleSounds>& b);

 private:
  double lastCrash_ = -1e9;  // game seconds
};

}  // namespace zelk
