#pragma once
// A part of a vehicle (bumper, door, spoiler, mirror) held to the car's body by a FixedJoint or
// HingeJoint with a break force. When the joint breaks the part falls away as debris: it leaves
// the car's hierarchy (so the car no longer carries it along) and loses its tags, so that a
// fallen bumper does not count as the player's car in goal triggers.
#include "platform/core/component.h"

namespace zelk {

class BreakablePart : public Component {
  ZELK_COMPONENT(BreakablePart)
 public:
  bool brokenOff = false;
  bool untagOnBreak = true;
  float breakForce = 0;  // N (or N*m) that broke it, 0 while attached

  // The named message the physics world sends when a joint of this object breaks.
  void OnJointBreak(float force);

  static void bind(TypeBuilder<BreakablePart>& b);
};

}  // namespace zelk
