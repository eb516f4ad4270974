#include "tools/timed_event.h"

namespace zelk {

void registerToolTypes() { registerTypes<TimedEvent, LogMessage>(); }

}  // namespace zelk
