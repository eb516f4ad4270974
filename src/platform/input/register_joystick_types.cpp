/*
 * Passes FixedJoystick to registerTypes when registerJoystickTypes() is called.
 */
#include "platform/input/on_screen_joystick.h"

namespace zelk {

void registerJoystickTypes() { registerTypes<FixedJoystick>(); }

}  // namespace zelk
