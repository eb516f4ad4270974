#pragma once
// The objective panel of both level scenes: shown through the scene's dialog queue with the
// game nearly frozen (time scale kObjectiveTimeScale), so the clock, the car and every moving
// obstacle wait while the player reads; its OK button hides it and returns to time scale 1.
#include "platform/core/component.h"

namespace zelk {

inline constexpr float kObjectiveTimeScale = 0.00001f;

// Asks for `panel` to be shown as the level's objective (at once when nothing else is up).
void showObjectivePanel(const ObjectRef& panel);
// The OK button: hides `panel` and lets the level run.
void closeObjectivePanel(const ObjectRef& panel);

}  // namespace zelk
