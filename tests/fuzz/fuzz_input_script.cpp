// Input scripts: any bytes through the script reader; a script that reads is also played for a
// few frames, so every accepted line reaches the input state.
#include <memory>
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "platform/core/engine.h"
#include "platform/core/input_script.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelk;
  static bool quiet = (Log::setEcho(false), true);
  (void)quiet;
  std::vector<ScriptEvent> events;
  std::vector<std::string> errors;
  if (!parseInputScript(std::string(reinterpret_cast<const char*>(data), size), events, errors)) return 0;
  if (events.size() > 64) events.resize(64);
  Engine e;
  e.addModule(std::make_shared<InputScriptPlayer>(std::move(events)));
  for (int i = 0; i < 4 && !e.quitRequested(); ++i) e.runFrame(0.5);
  return 0;
}
