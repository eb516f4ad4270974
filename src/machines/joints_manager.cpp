/*
 * Detects snapped joints by comparing what was found at start with what still exists, and adds the
 * matching points to the damage total. A set flag with an empty reference means the joint has gone
 * since start.
 */
#include "machines/joints_manager.h"

#include "level/damage_manager.h"
#include "machines/machine_tags.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/joints.h"

namespace zelk {

void JointsManager::start() {
  SceneObject* holder = engine().findWithTag(machine_tags::DamageManager);
  damageManager = holder ? holder->getComponent<DamageManager>() : nullptr;
  if (!damageManager) {
    logError("JointsManager on \"", object().path(), "\": no object tagged \"DamageManager\" with a DamageManager",
             "; snapped joints are not counted");
    setEnabled(false);
    return;
  }
  hingeJoint = getComponent<HingeJoint>();
  fixedJoint = getComponent<FixedJoint>();
  // The flags remember that a joint existed, which the reference alone cannot tell once it is
  // empty. A joint added later is not watched.
  hasHingeJoint = bool(hingeJoint);
  hasFixedJoint = bool(fixedJoint);
}

void JointsManager::fixedUpdate() {
  float score = 0;
  // Clearing the flag makes the loss count once. If both joints go in one step, the default scores
  // add 5.5 now and 3.5 on the next step.
  if (hasHingeJoint && !hingeJoint) {
    hasHingeJoint = false;
    score = hingeJointScore;
  } else if (hasFixedJoint && !fixedJoint) {
    hasFixedJoint = false;
    score = fixedJointScore;
  } else {
    return;
  }
  // The shared instance is the scene's damage total; the one found at start stands in for it.
  DamageManager* damage = DamageManager::Instance.get();
  if (!damage) damage = damageManager.get();
  // The flag is already cleared here, so points that find no manager are not retried later.
  if (damage) damage->increaseDamageScore(score);
  else logWarning("JointsManager on \"", object().path(), "\": the damage manager is gone; ", score, " not counted");
}

void JointsManager::bind(TypeBuilder<JointsManager>& b) {
  b.field("fixedJointScore", &JointsManager::fixedJointScore, 3.5f)
      .field("hingeJointScore", &JointsManager::hingeJointScore, 5.5f)
      .field("hasHingeJoint", &JointsManager::hasHingeJoint, false)
      .field("hasFixedJoint", &JointsManager::hasFixedJoint, false)
      .field("hingeJoint", &JointsManager::hingeJoint)
      .field("fixedJoint", &JointsManager::fixedJoint)
      .field("damageManager", &JointsManager::damageManager);
}

}  // namespace zelk
