#include "platform/core/engine.h"
#include "platform/input/sdl_input.h"

namespace zelk {

// Every engine gets the default bindings and the device layer; with no window it only ever sees
// the events that tests hand it.
void registerInputTypes() {
  Engine::registerModuleFactory(SdlInput::kOrder, [](Engine& e) { SdlInput::install(e); });
}

}  // namespace zelk
