#pragma once
// Turns a snapped joint into damage points. Sits on a body held by a HingeJoint and/or a
// FixedJoint. The physics world removes a joint whose break force or torque was exceeded; every
// physics step this component counts at most one vanished joint, the hinge before the fixed one,
// so two joints snapping in the same step are counted on two consecutive steps. Each joint is
// counted once. Needs a scene object tagged "DamageManager" carrying the damage manager.
#include "platform/core/component.h"

namespace zelk {

class DamageManager;
class FixedJoint;
class HingeJoint;

class JointsManager : public Component {
  ZELK_COMPONENT(JointsManager)
 public:
  float fixedJointScore = 3.5f;  // damage points for the fixed joint snapping
  float hingeJointScore = 5.5f;  // damage points for the hinge joint snapping
  bool hasHingeJoint = false;    // a hinge joint was found at start and has not snapped yet
  bool hasFixedJoint = false;    // a fixed joint was found at start and has not snapped yet
  Ref<HingeJoint> hingeJoint;    // found on the own object at start
  Ref<FixedJoint> fixedJoint;    // found on the own object at start
  Ref<DamageManager> damageManager;

  void start() override;
  void fixedUpdate() override;

  static void bind(TypeBuilder<JointsManager>& b);
};

}  // namespace zelk
