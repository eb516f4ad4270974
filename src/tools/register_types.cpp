/*
 * Hands the four tool component types to registerTypes in one call.
 */
#include "tools/screenshot_script.h"
#include "tools/timed_event.h"

namespace zelk {

void registerToolTypes() { registerTypes<TimedEvent, LogMessage, ScreenShotScript, DemoScript>(); }

}  // namespace zelk
