/*
 * Adds a turn each frame, scaled by frame time so that the speed does not depend on the frame
 * rate.
 */
#include "ui_anim/rotate_loop.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace zelk {

void RotateLoop::update() {
  const float degrees = Speed * engine().time().deltaTime();
  SceneObject& o = object();
  if (RotateX) o.rotate({degrees, 0, 0}, Space::Self);
  if (RotateY) o.rotate({0, degrees, 0}, Space::World);
  if (RotateZ) o.rotate({0, 0, degrees}, Space::World);
}

}  // namespace zelk
