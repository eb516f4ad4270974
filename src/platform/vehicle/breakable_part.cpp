#include "platform/vehicle/breakable_part.h"

#include <functional>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

void BreakablePart::OnJointBreak(float force) {
  if (brokenOff) return;
  brokenOff = true;
  breakForce = force;
  SceneObject& part = object();
  logInfo("Vehicle part broke off: ", part.path());
  part.setParent(nullptr, true);
  if (!untagOnBreak) return;
  std::function<void(SceneObject&)> untag = [&](SceneObject& o) {
    o.setTag("Untagged");
    for (SceneObject* c : o.children()) untag(*c);
  };
  untag(part);
}

void BreakablePart::bind(TypeBuilder<BreakablePart>& b) {
  b.field("brokenOff", &BreakablePart::brokenOff, false)
      .field("untagOnBreak", &BreakablePart::untagOnBreak, true)
      .field("breakForce", &BreakablePart::breakForce, 0.0f)
      .method("OnJointBreak", &BreakablePart::OnJointBreak);
}

}  // namespace zelk
