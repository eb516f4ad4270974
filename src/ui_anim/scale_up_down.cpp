/*
 * Computes a uniform scale from game time alone, so no error builds up between frames.
 */
#include "ui_anim/scale_up_down.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace zelk {

float ScaleUpDown::pingPong(float t, float length) {
  if (!(length > 0)) return 0;
  float m = std::fmod(t, 2 * length);
  // fmod keeps the sign of t: with length 1, -0.5 becomes 1.5 and yields 0.5.
  if (m < 0) m += 2 * length;
  return length - std::fabs(m - length);
}

void ScaleUpDown::update() {
  scalingTime = float(engine().time().time()) * scalingSpeed;
  const float s = targetScale + pingPong(scalingTime, length);
  object().setLocalScale({s, s, s});
}

}  // namespace zelk
