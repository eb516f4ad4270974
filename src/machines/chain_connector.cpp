#include "machines/chain_connector.h"

#include "machines/machine_tags.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"

namespace zelk {

void ChainConnector::onTriggerEnter(const Contact& c) {
  SceneObject* connector = c.other;
  if (attached_ || !connector || !connector->compareTag(machine_tags::ChainedConnector)) return;
  Rigidbody* load = connector->getComponent<Rigidbody>();
  SceneObject* parent = Parent.get();
  // Checked before anything moves, so a hook that cannot hold the load leaves it as it was.
  if (!load) {
    logError("ChainConnector on \"", object().path(), "\": connector \"", connector->path(),
             "\" has no Rigidbody; not attached");
    return;
  }
  if (!parent || !parent->getComponent<Rigidbody>()) {
    logError("ChainConnector on \"", object().path(), "\": Parent ", parent ? "has no Rigidbody" : "is not set",
             "; not attached");
    return;
  }
  attached_ = true;

  connector->setParent(&object());
  connector->setLocalPosition(Vec3::zero());
  connector->setLocalEulerAngles(Vec3::zero());
  connector->setTag(machine_tags::Untagged);
  load->isKinematic = true;  // rides in the hook until the joint holds it
  pendingLoad_ = load;
  stepsWaited_ = 0;
}

void ChainConnector::fixedUpdate() {
  // Coupled already (this component goes at the end of the frame), or still free.
  if (!attached_ || !pendingLoad_.handle()) return;
  Rigidbody* load = pendingLoad_.get();
  SceneObject* parent = Parent.get();
  if (!load || !parent || !parent->getComponent<Rigidbody>()) {
    logWarning("ChainConnector on \"", object().path(), "\": the load or Parent went away before the coupling; the hook is free again");
    attached_ = false;
    pendingLoad_.reset();
    return;
  }
  if (++stepsWaited_ < kStepsBeforeJoint) return;
  holdLoad(*load, *parent);
}

void ChainConnector::holdLoad(Rigidbody& load, SceneObject& parent) {
  pendingLoad_.reset();
  load.isKinematic = false;
  auto* joint = parent.addComponent<FixedJoint>();
  joint->connectedBody = &load;
  joint->refresh();

  engine().destroy(this);

  RefreshAllConnectedMasses();
  joint->connectedMassScale = 1.0f;
}

void ChainConnector::RefreshAllConnectedMasses() {
  // Parked cars count too: their car controller may be switched off while nobody drives them.
  engine().visitObjects(false, [](SceneObject& o) {
    if (o.getComponent<CarController>())
      for (FixedJoint* j : o.getComponents<FixedJoint>()) j->connectedMassScale = kOtherCouplingMassScale;
    return true;
  });
}

}  // namespace zelk
