/*
 * Each late update places the object behind and above its target, along a flat heading kept
 * between frames. Enabling takes that heading from the object's own facing and clears placed_, so
 * the next update that has a target jumps instead of gliding.
 */
#include "platform/vehicle/character_follow_camera.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace zelk {

void CharacterFollowCamera::bind(TypeBuilder<CharacterFollowCamera>& b) {
  b.field("target", &CharacterFollowCamera::target)
      .field("distance", &CharacterFollowCamera::distance, 4.5f)
      .field("height", &CharacterFollowCamera::height, 2.0f)
      .field("lookHeight", &CharacterFollowCamera::lookHeight, 1.4f)
      .field("followRate", &CharacterFollowCamera::followRate, 8.0f)
      .field("turnWithTarget", &CharacterFollowCamera::turnWithTarget, false);
}

void CharacterFollowCamera::takeHeading() {
  Vec3 f = object().forward();
  f.y = 0;
  // Looking straight up or down leaves no flat direction, so the previous heading stays.
  if (f.lengthSquared() > 1e-6f) heading_ = f.normalized();
}

void CharacterFollowCamera::onEnable() {
  placed_ = false;
  takeHeading();
}

void CharacterFollowCamera::start() { takeHeading(); }

void CharacterFollowCamera::lateUpdate() {
  SceneObject* t = target.get();
  if (!t) return;
  if (turnWithTarget) {
    Vec3 f = t->forward();
    f.y = 0;
    if (f.lengthSquared() > 1e-6f) heading_ = f.normalized();
  }
  const Vec3 want = t->position() - heading_ * distance + Vec3::up() * height;
  const float dt = engine().time().deltaTime();
  // The exponential makes the glide independent of frame rate: at rate 8 and 0.02 s it closes
  // about 15% of the gap.
  const float k = placed_ ? 1.0f - std::exp(-followRate * dt) : 1.0f;
  placed_ = true;
  object().setPosition(lerp(object().position(), want, k));
  object().lookAt(t->position() + Vec3::up() * lookHeight);
}

}  // namespace zelk
