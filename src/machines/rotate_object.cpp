/*
 * Applies both turns in the object's own space, scaling the per-frame one by frame time to keep
 * its rate steady.
 */
#include "machines/rotate_object.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"

namespace zelk {

void Rotateobject::start() { object().rotate({0, Random::range(0.0f, 360.0f), 0}, Space::Self); }

void Rotateobject::update() { object().rotate({0, speed * engine().time().deltaTime(), 0}, Space::Self); }

}  // namespace zelk
