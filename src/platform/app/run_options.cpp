// The command line of a run: one table of options, each with how its value is read. Apart from
// the rest of the app so that tools and the fuzzing targets can parse without the window layer.
#include <string>
#include <string_view>

#include "platform/app/app.h"
#include "platform/core/clock.h"
#include "platform/core/number_text.h"

namespace zelk {

namespace {

// The largest window or offscreen size a run takes, per side: a 16384-pixel square took 29 s
// and 4.9 GB before the first frame.
constexpr int kMaxSide = 8192;
// Frame times: below a microsecond a second of play is a million frames; above ten seconds a
// frame is no longer a step of a simulation.
constexpr double kMinDt = 1e-6, kMaxDt = 10;
// --seconds and --frames: a week of play at 60 frames a second is far beyond any scripted run.
constexpr double kMaxSeconds = 7 * 24 * 3600.0;
constexpr long kMaxFrames = long(kMaxSeconds * 60);

bool readSize(const std::string& v, AppOptions& o, std::string& error) {
  const size_t x = v.find('x');
  std::string problem;
  if (x == std::string::npos ||
      !readNumber(std::string_view(v).substr(0, x), o.width, problem, "--size width", 1, kMaxSide) ||
      !readNumber(std::string_view(v).substr(x + 1), o.height, problem, "--size height", 1, kMaxSide)) {
    error = "--size is WIDTHxHEIGHT, each 1 to " + std::to_string(kMaxSide) + ", not \"" + excerpt(v) + "\"" +
            (problem.empty() ? "" : " (" + problem + ")");
    return false;
  }
  return true;
}

bool readText(const char* name, const std::string& v, std::string& out, std::string& error) {
  if (v.empty()) {
    error = std::string(name) + " needs a value, not an empty text";
    return false;
  }
  out = v;
  return true;
}

// One command-line option: its name and, for options with a value, how the value is read.
struct RunOption {
  const char* name;
  bool (*apply)(AppOptions& o, const std::string& value, std::string& error);  // null: a switch
  void (*set)(AppOptions& o) = nullptr;                                        // a switch's effect
};

const RunOption kRunOptions[] = {
    {"--headless", nullptr, [](AppOptions& o) { o.headless = true; }},
    {"--offscreen", nullptr, [](AppOptions& o) { o.offscreen = true; }},
    {"--fullscreen", nullptr, [](AppOptions& o) { o.fullscreen = true; }},
    {"--scene", [](AppOptions& o, const std::string& v, std::string& e) { return readText("--scene", v, o.scene, e); }},
    {"--data-dir",
     [](AppOptions& o, const std::string& v, std::string& e) { return readText("--data-dir", v, o.dataDir, e); }},
    {"--input",
     [](AppOptions& o, const std::string& v, std::string& e) { return readText("--input", v, o.inputFile, e); }},
    {"--log", [](AppOptions& o, const std::string& v, std::string& e) { return readText("--log", v, o.logFile, e); }},
    {"--screenshot",
     [](AppOptions& o, const std::string& v, std::string& e) { return readText("--screenshot", v, o.screenshot, e); }},
    {"--seed",
     [](AppOptions& o, const std::string& v, std::string& e) {
       o.seedGiven = true;
       return readNumber(v, o.seed, e, "--seed");
     }},
    {"--frames", [](AppOptions& o, const std::string& v,
                    std::string& e) { return readNumber(v, o.frames, e, "--frames", 0L, kMaxFrames); }},
    {"--seconds", [](AppOptions& o, const std::string& v,
                     std::string& e) { return readNumber(v, o.seconds, e, "--seconds", 0.0, kMaxSeconds); }},
    {"--dt",
     [](AppOptions& o, const std::string& v, std::string& e) {
       o.dtGiven = true;
       return readNumber(v, o.dt, e, "--dt", kMinDt, kMaxDt);
     }},
    {"--size", [](AppOptions& o, const std::string& v, std::string& e) { return readSize(v, o, e); }},
    {"--clock",
     [](AppOptions& o, const std::string& v, std::string& e) {
       if (!parseLocalTime(v)) {
         e = "--clock is \"YYYY-MM-DD HH:MM:SS\" (local time), not \"" + excerpt(v) + "\"";
         return false;
       }
       o.clock = v;
       return true;
     }},
    {"--ad-server",
     [](AppOptions& o, const std::string& v, std::string& e) {
       if (v != "off" && v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) {
         e = "--ad-server is an http:// or https:// folder address, or off, not \"" + excerpt(v) + "\"";
         return false;
       }
       o.adServer = v;
       return true;
     }},
};

}  // namespace

bool parseRunOptions(int argc, char** argv, int first, AppOptions& o, std::string& error) {
  for (int i = first; i < argc; ++i) {
    const std::string a = argv[i];
    const RunOption* opt = nullptr;
    for (const RunOption& r : kRunOptions)
      if (a == r.name) opt = &r;
    if (!opt) {
      error = "unknown option \"" + excerpt(a) + "\"";
      return false;
    }
    if (!opt->apply) {
      opt->set(o);
      continue;
    }
    if (i + 1 >= argc) {
      error = a + " needs a value";
      return false;
    }
    if (!opt->apply(o, argv[++i], error)) return false;
  }
  if (o.headless && o.offscreen) {
    error = "give --headless or --offscreen, not both";
    return false;
  }
  if (o.frames >= 0 && o.seconds >= 0) {
    error = "give --frames or --seconds, not both";
    return false;
  }
  // --seconds counts frames of --dt: a run that long is refused like a --frames beyond the cap.
  if (o.seconds >= 0 && o.seconds / o.dt > double(kMaxFrames)) {
    error = "--seconds " + excerpt(std::to_string(o.seconds)) + " at --dt " + std::to_string(o.dt) + " is more than " +
            std::to_string(kMaxFrames) + " frames";
    return false;
  }
  return true;
}

}  // namespace zelk
