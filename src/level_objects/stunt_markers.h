#pragma once
// Stunt-run markers: StuntSuccessful logs the first pass of the player's car (nothing else in the
// level changes); StuntCamChange switches from the chase camera to a fixed stunt camera when the
// car enters, for the rest of the level.
#include "platform/core/component.h"

namespace zelk {

class StuntSuccessful : public Component {
  ZELK_COMPONENT(StuntSuccessful)
 public:
  bool status = true;  // armed; cleared on the first pass

  void onTriggerEnter(const Contact& c) override;
  static void bind(TypeBuilder<StuntSuccessful>& b) { b.field("status", &StuntSuccessful::status, true); }
};

class StuntCamChange : public Component {
  ZELK_COMPONENT(StuntCamChange)
 public:
  ObjectRef Chase_Cam;  // the vehicle camera's object
  ObjectRef Stunt_Cam;  // the fixed stunt camera

  void onTriggerEnter(const Contact& c) override;
  // The same switch without the log line, for scene wiring.
  void ChangeCam();

  static void bind(TypeBuilder<StuntCamChange>& b) {
    b.field("Chase_Cam", &StuntCamChange::Chase_Cam).required()
        .field("Stunt_Cam", &StuntCamChange::Stunt_Cam).required()
        .method("ChangeCam", &StuntCamChange::ChangeCam);
  }
};

}  // namespace zelk
