/*
 * Spins the object about its local axes by a step scaled with frame time.
 */
#include "machines/rotation_handler.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace zelk {

void RotationHandler::update() {
  const float step = speed * engine().time().deltaTime() * speed;
  object().rotate(Vec3{x, y, z} * step, Space::Self);
}

}  // namespace zelk
