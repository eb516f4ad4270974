// The command line: any bytes, split at NUL bytes into arguments after the program name, through
// the run options' reader. Whatever it accepts must be a run the game can start: sizes, frame
// times and frame counts within their bounds.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "platform/app/app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelk;
  std::vector<std::string> args{"game"};
  std::string cur;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(cur);
      cur.clear();
    } else {
      cur += char(data[i]);
    }
  }
  args.push_back(cur);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  AppOptions o;
  std::string error;
  if (!parseRunOptions(int(argv.size()), argv.data(), 1, o, error)) {
    if (error.empty() || error.size() > 1000) std::abort();  // every refusal says why, briefly
    return 0;
  }
  const bool sane = std::isfinite(o.dt) && o.dt > 0 && o.width >= 1 && o.width <= 8192 && o.height >= 1 &&
                    o.height <= 8192 && (o.seconds < 0 || std::isfinite(o.seconds / o.dt)) &&
                    !(o.frames >= 0 && o.seconds >= 0) && !(o.headless && o.offscreen);
  if (!sane) std::abort();
  // The frame count the headless loop derives must be a number it can hold.
  if (o.seconds >= 0 && !(o.seconds / o.dt + 0.5 < 9.2e18)) std::abort();
  return 0;
}
