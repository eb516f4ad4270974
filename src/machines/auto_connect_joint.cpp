/*
 * Joins a chain link to the link above it by pointing the link's own CharacterJoint at the parent
 * object's Rigidbody.
 */
#include "machines/auto_connect_joint.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"

namespace zelk {

void AutoConnectJoint::awake() {
  auto* joint = getComponent<CharacterJoint>();
  if (!joint) {
    logError("AutoConnectJoint on \"", object().path(), "\": no CharacterJoint on the link; not connected");
    return;
  }
  SceneObject* above = object().parent();
  // A null body ties the joint to the world, which is how the top link hangs.
  joint->connectedBody = above ? above->getComponent<Rigidbody>() : nullptr;
  joint->refresh();
}

void AutoConnectJoint::bind(TypeBuilder<AutoConnectJoint>& b) {
  // Reports a missing joint as a configuration problem; a type derived from CharacterJoint also
  // satisfies it.
  b.check([](const AutoConnectJoint&, const std::vector<const TypeInfo*>& siblings, std::vector<FieldProblem>& problems) {
    for (const TypeInfo* t : siblings)
      if (t->isA(CharacterJoint::staticType())) return;
    problems.push_back({"", "needs a CharacterJoint on the same object (the link's joint to the link above)"});
  });
}

}  // namespace zelk
