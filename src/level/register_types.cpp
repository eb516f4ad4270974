#include "level/timer.h"

namespace zelk {

void registerLevelTypes() { registerTypes<Timer>(); }

}  // namespace zelk
