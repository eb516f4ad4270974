#pragma once
// A sliding obstacle: its local position slides back and forth between start + lowerLimit × d
// and start + upperLimit × d, d = (x, y, z) in local axes. Every frame `fracJourney` grows by
// `speed` and the position moves towards the leg's target by t = fracJourney × frame time
// (clamped to 0..1); the leg flips when t reaches 1, so it lasts 1 / speed seconds
// (120 frames at 60 frames per second with speed 0.5, 60 frames at 30).
#include "platform/core/component.h"

namespace zelk {

class MovementHandler : public Component {
  ZELK_COMPONENT(MovementHandler)
 public:
  float speed = 0.5f;       // added to fracJourney every frame
  float upperLimit = 15;    // units from the start along the direction
  float lowerLimit = 0;     // units from the start along the direction
  float x = 0, y = 1, z = 0;  // direction of travel, local axes
  bool movingToUpperLimit = false;  // leg in progress: false = towards the lower limit
  bool positionSet = false;         // the current leg's target has been taken
  Vec3 upperLimitPosition;  // computed at start
  Vec3 lowerLimitPosition;  // computed at start
  Vec3 newPosition;         // target of the current leg
  float fracJourney = 0;    // progress counter of the current leg

  void start() override;
  void update() override;

  static void bind(TypeBuilder<MovementHandler>& b);
};

}  // namespace zelk
