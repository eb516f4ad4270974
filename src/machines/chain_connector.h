#pragma once
// The hook of a vehicle or crane (a trigger volume). A load's free connector (tag
// "ChainedConnector", with a Rigidbody) entering it snaps to the hook's origin and orientation,
// becomes a child of the hook and dynamic, and is held by a new FixedJoint on `Parent`; the
// connector is retagged "Untagged" so it never attaches again, and this component removes itself:
// a hook holds one load. Then the couplings are balanced: every car's fixed joint treats its
// connected body at a tenth of its mass, the new joint at the full mass.
//
// The physics world builds a new joint from the bodies' placements as it last synced them, so a
// joint added in the step that snaps the connector would hold it where it was before the snap.
// The connector therefore rides in the hook as a kinematic body for two physics steps, until
// the world has taken its snapped placement, and only then turns dynamic and gets its joint.
#include "platform/core/component.h"

namespace zelk {

class FixedJoint;
class Rigidbody;

class ChainConnector : public Component {
  ZELK_COMPONENT(ChainConnector)
 public:
  static constexpr float kOtherCouplingMassScale = 0.1f;

  ObjectRef Parent;  // the body (vehicle or crane) that receives the joint; needs a Rigidbody

  static constexpr int kStepsBeforeJoint = 2;

  void onTriggerEnter(const Contact& c) override;
  void fixedUpdate() override;
  // Sets the connected-mass scale of every car controller's fixed joint to 0.1.
  void RefreshAllConnectedMasses();

  static void bind(TypeBuilder<ChainConnector>& b) {
    b.field("Parent", &ChainConnector::Parent).required().method("RefreshAllConnectedMasses", &ChainConnector::RefreshAllConnectedMasses);
  }

 private:
  void holdLoad(Rigidbody& load, SceneObject& parent);
  bool attached_ = false;  // a second connector in the same physics step finds the hook taken
  Ref<Rigidbody> pendingLoad_;  // snapped into the hook, waiting for its joint
  int stepsWaited_ = 0;
};

}  // namespace zelk
