/*
 * Detaches a part from its vehicle after a hard enough hit. A contact only records its impulse;
 * the next fixed step destroys the part's joints and runs the break, which unparents the object.
 * Once brokenOff is set, further strikes and breaks are ignored.
 */
#include "platform/vehicle/breakable_part.h"

#include <functional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/joints.h"

namespace zelk {

namespace {
SceneObject* rootOf(SceneObject& o) {
  SceneObject* r = &o;
  while (r->parent()) r = r->parent();
  return r;
}
}  // namespace

void BreakablePart::struck(const Contact& c) {
  // The threshold is inclusive: with breakImpulse 60, an impulse of 59 is ignored and 60 counts.
  // Zero or less turns breaking by impact off. While one strike waits, later ones are dropped,
  // even stronger ones.
  if (brokenOff || breakImpulse <= 0 || c.impulse < breakImpulse || pendingStrike_ > 0) return;
  SceneObject* root = rootOf(object());
  const SceneObject* other = c.otherBody ? c.otherBody : c.other;
  if (other && other->isChildOf(root)) return;  // its own car
  pendingStrike_ = c.impulse;
}

void BreakablePart::fixedUpdate() {
  if (pendingStrike_ <= 0 || brokenOff) return;
  const float strike = pendingStrike_;
  pendingStrike_ = 0;
  for (Joint* j : object().getComponents<Joint>()) {
    logInfo("Joint broke: ", j->type().name, " on \"", object().path(), "\", struck with ", strike, " N*s");
    engine().destroyImmediate(j);
  }
  OnJointBreak(strike);
}

void BreakablePart::OnJointBreak(float force) {
  // Also bound as a method, so a repeated call must not overwrite breakForce or detach again.
  if (brokenOff) return;
  brokenOff = true;
  breakForce = force;
  logInfo("Vehicle part broke off: ", object().path());
  fallAway();
}

void BreakablePart::fallAway() {
  SceneObject& part = object();
  part.setParent(nullptr, true);
  if (!untagOnBreak) return;
  // Held in a std::function so that the lambda can call itself for the children.
  std::function<void(SceneObject&)> untag = [&](SceneObject& o) {
    o.setTag("Untagged");
    for (SceneObject* c : o.children()) untag(*c);
  };
  untag(part);
}

void BreakablePart::bind(TypeBuilder<BreakablePart>& b) {
  b.field("breakImpulse", &BreakablePart::breakImpulse, 60.0f)
      .field("brokenOff", &BreakablePart::brokenOff, false)
      .field("untagOnBreak", &BreakablePart::untagOnBreak, true)
      .field("breakForce", &BreakablePart::breakForce, 0.0f)
      .method("OnJointBreak", &BreakablePart::OnJointBreak);
}

}  // namespace zelk
