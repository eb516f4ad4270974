#pragma once
// A part of a vehicle (bumper, door, spoiler, mirror) held to the car's body by a FixedJoint or
// HingeJoint with a break force. It comes off when that joint breaks (the part is wrenched from
// the car) or when something other than its own car strikes it with at least `breakImpulse`
// (a head-on crash stops part and car together, so the joint alone would never feel it).
// Coming off, it falls away as debris: its joints go (so references to them read as absent, as
// after any break), it leaves the car's hierarchy so the car no longer carries it along, and it
// loses its tags so a fallen bumper does not count as the player's car in goal triggers.
#include "platform/core/component.h"

namespace zelk {

class BreakablePart : public Component {
  ZELK_COMPONENT(BreakablePart)
 public:
  float breakImpulse = 60;  // N*s of one step's contact with anything but its own car; 0: never
  bool brokenOff = false;
  bool untagOnBreak = true;
  float breakForce = 0;  // N (or N*s of a strike) that broke it, 0 while attached

  // The named message the physics world sends when a joint of this object breaks.
  void OnJointBreak(float force);

  void fixedUpdate() override;
  void onCollisionEnter(const Contact& c) override { struck(c); }
  void onCollisionStay(const Contact& c) override { struck(c); }
  static void bind(TypeBuilder<BreakablePart>& b);

 private:
  void struck(const Contact& c);
  void fallAway();
  float pendingStrike_ = 0; // N*s, broken off before the next step
};

}  // namespace zelk
