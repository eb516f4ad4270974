#pragma once
// A swinging obstacle: its local rotation angles (degrees per axis) swing back and forth between
// start + lowerLimit × (x, y, z) and start + upperLimit × (x, y, z). Every frame `fracJourney`
// grows by `speed` and the angles ease towards the current leg's target by the fraction
// frame time × fracJourney (clamped to 0..1), each along the shorter arc; the leg flips when
// fracJourney reaches 1, so a leg lasts ceil(1 / speed) frames at any frame rate.
#include "platform/core/component.h"

namespace zelk {

class PendulumHandler : public Component {
  ZELK_COMPONENT(PendulumHandler)
 public:
  float speed = 0.5f;       // added to fracJourney every frame
  float upperLimit = 15;    // degrees from the start along the direction
  float lowerLimit = 0;     // degrees from the start along the direction
  float x = 0, y = 1, z = 0;  // direction of the swing in angle space, local axes
  bool movingToUpperLimit = false;  // leg in progress: false = towards the lower limit
  bool positionSet = false;         // the current leg's target has been taken
  Vec3 upperLimitRotation;  // angles, computed at start
  Vec3 lowerLimitRotation;  // angles, computed at start
  Vec3 newRotation;         // target angles of the current leg
  float fracJourney = 0;    // progress counter of the current leg

  void start() override;
  void update() override;

  // Mathf-style angle interpolation along the shorter arc, degrees; t clamped to 0..1.
  static float lerpAngle(float from, float to, float t);

  static void bind(TypeBuilder<PendulumHandler>& b);

 private:
  Vec3 currentAngles();
  // The angles last written, kept because reading them back from the rotation may give an
  // equivalent but different triple (a swing past 90 degrees about X flips Y and Z by 180).
  Vec3 angles_;
  Quat written_;
  bool haveWritten_ = false;
};

}  // namespace zelk
