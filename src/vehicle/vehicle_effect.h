#pragma once
// Blinking vehicle parts: the timed routine BlinkMesh applies `value` as the visibility of every
// part of Meshes each 0.2 s of game time, then inverts it (a 0.4 s period). Each StartBlinking
// runs one more routine; StopBlinking stops them all and shows every part. `value` keeps its last
// state across stop and start.
#include <vector>

#include "platform/core/component.h"

namespace zelk {

class VehicleEffect : public Component {
  ZELK_COMPONENT(VehicleEffect)
 public:
  std::vector<ObjectRef> Meshes;
  bool value = false;  // the visibility the next blink step applies

  void StartBlinking();
  void StopBlinking();
  bool blinking() const { return !blinkRoutines_.empty(); }

  static void bind(TypeBuilder<VehicleEffect>& b);

 private:
  Routine BlinkMesh();
  std::vector<RoutineId> blinkRoutines_;
};

}  // namespace zelk
