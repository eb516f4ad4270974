/*
 * Applies three unrelated per-frame effects, each scaled by the frame's delta time so that its
 * pace does not depend on the frame rate.
 */
#include "vehicle/scene_helpers.h"

#include "platform/core/engine.h"
#include "platform/render/material.h"

namespace zelk {

void WASD::update() {
  const Input& in = engine().input();
  const float d = speed * engine().time().deltaTime();
  // Each held key applies its own move, so opposite keys cancel and two axes add up.
  struct KeyMove {
    Key key;
    Vec3 dir;
  };
  static constexpr KeyMove kMoves[] = {{Key::D, {1, 0, 0}},  {Key::A, {-1, 0, 0}}, {Key::E, {0, -1, 0}},
                                       {Key::Q, {0, 1, 0}},  {Key::S, {0, 0, -1}}, {Key::W, {0, 0, 1}}};
  // The sum is not normalised: at speed 5, W and D together move the object about 7.07 units per
  // second.
  for (const KeyMove& m : kMoves)
    if (in.getKey(m.key)) object().translate(m.dir * d, Space::Self);
}

void destroyAfter::update() {
  timer += engine().time().deltaTime();
  if (destroyTime <= timer) engine().destroy(&object());
}

// The material's present angle replaces the bound StartingRotation; without a sky the bound value
// stays.
void SkyboxRotation::start() {
  if (auto& sky = RenderSettings::skybox()) StartingRotation = sky->getFloat("_Rotation");
}

void SkyboxRotation::update() {
  StartingRotation += RotationSpeed * engine().time().deltaTime();
  if (auto& sky = RenderSettings::skybox()) sky->setFloat("_Rotation", StartingRotation);
}

}  // namespace zelk
