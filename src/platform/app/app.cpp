#include "platform/app/app.h"
#include "platform/ui/draw_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "platform/app/commands.h"
#include "platform/app/window_runner.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/input_script.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/render/png.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include <filesystem>
#include "platform/store/preferences.h"

namespace zelk {
namespace {
WindowedRunner& windowedRunner() {
  static WindowedRunner r;
  return r;
}
}  // namespace

namespace {
TypeRegistration g_registerTypes = nullptr;
}
void setTypeRegistration(TypeRegistration fn) { g_registerTypes = fn; }
void registerTypesOnce() {
  static bool done = false;
  if (!done && g_registerTypes) g_registerTypes();
  done = true;
}

void setWindowedRunner(WindowedRunner runner) { windowedRunner() = std::move(runner); }
bool hasWindowedRunner() { return bool(windowedRunner()); }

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
  if (x == std::string::npos || !readNumber(std::string_view(v).substr(0, x), o.width, problem, "--size width", 1, kMaxSide) ||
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
    {"--data-dir", [](AppOptions& o, const std::string& v, std::string& e) { return readText("--data-dir", v, o.dataDir, e); }},
    {"--input", [](AppOptions& o, const std::string& v, std::string& e) { return readText("--input", v, o.inputFile, e); }},
    {"--log", [](AppOptions& o, const std::string& v, std::string& e) { return readText("--log", v, o.logFile, e); }},
    {"--screenshot",
     [](AppOptions& o, const std::string& v, std::string& e) { return readText("--screenshot", v, o.screenshot, e); }},
    {"--seed",
     [](AppOptions& o, const std::string& v, std::string& e) {
       o.seedGiven = true;
       return readNumber(v, o.seed, e, "--seed");
     }},
    {"--frames", [](AppOptions& o, const std::string& v, std::string& e) { return readNumber(v, o.frames, e, "--frames", 0L, kMaxFrames); }},
    {"--seconds",
     [](AppOptions& o, const std::string& v, std::string& e) { return readNumber(v, o.seconds, e, "--seconds", 0.0, kMaxSeconds); }},
    {"--dt", [](AppOptions& o, const std::string& v, std::string& e) { return readNumber(v, o.dt, e, "--dt", kMinDt, kMaxDt); }},
    {"--size", [](AppOptions& o, const std::string& v, std::string& e) { return readSize(v, o, e); }},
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

bool prepareEngine(Engine& e, const AppOptions& o) {
  if (!o.logFile.empty() && !Log::setFile(o.logFile)) logError("Cannot open log file \"", o.logFile, "\"");
  if (!o.dataDir.empty()) Files::setDataDir(o.dataDir);
  e.setService<Preferences>(Preferences::open(Files::dataPath("prefs.db")));
  Random::seed(o.seedGiven ? o.seed : uint64_t(std::random_device{}()));
  registerTypesOnce();
  e.installRegisteredModules();
  if (!o.inputFile.empty()) {
    std::vector<ScriptEvent> events;
    std::vector<std::string> errors;
    if (!loadInputScript(o.inputFile, events, errors)) {
      for (auto& err : errors) logError("Input script \"", o.inputFile, "\": ", err);
      return false;
    }
    e.addModule(std::make_shared<InputScriptPlayer>(std::move(events)));
  }
  if (!e.scenes().loadSceneList()) return false;
  std::string scene = o.scene.empty() ? e.scenes().firstScene() : o.scene;
  if (scene.empty()) {
    logError("No scene to start: give --scene NAME or set \"first\" in the scene list");
    return false;
  }
  return e.scenes().loadSceneNow(scene);
}

int runHeadless(Engine& e, const AppOptions& o) {
  long frames = o.frames;
  if (o.seconds >= 0) frames = long(o.seconds / o.dt + 0.5);
  if (frames < 0) frames = long(5.0 / o.dt + 0.5);  // a short demo run
  for (long i = 0; i < frames && !e.quitRequested(); ++i) e.runFrame(o.dt);
  if (!o.screenshot.empty()) {
    Texture shot;
    std::error_code ec;
    std::string path = std::filesystem::absolute(o.screenshot, ec).string();
    if (!Renderer::readScreen(shot) || !writePng(shot, ec ? o.screenshot : path, false)) {
      logError("the screenshot \"", o.screenshot, "\" could not be written");
      return 1;
    }
  }
  return e.exitCode();
}

int gameMain(int argc, char** argv, TypeRegistration registerTypes) {
  setTypeRegistration(registerTypes);
  if (argc >= 2 && std::strcmp(argv[1], "validate") == 0) return runValidate(argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "prefs") == 0) return runPrefs(argc, argv);
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf(
        "usage: game [--headless | --offscreen] [--scene NAME] [--data-dir DIR] [--seed N]\n"
        "            [--frames N | --seconds S] [--dt S] [--input FILE] [--log FILE]\n"
        "            [--size WxH] [--fullscreen] [--screenshot FILE]\n"
        "       game validate [FILE...]\n"
        "       game prefs get KEY | set KEY VALUE [int|float|text] | list   [--data-dir DIR]\n");
    return 0;
  }
  AppOptions o;
  std::string error;
  if (!parseRunOptions(argc, argv, 1, o, error)) {
    std::fprintf(stderr, "game: %s (see game --help)\n", error.c_str());
    return 2;
  }
  if (!hasWindowedRunner()) setWindowedRunner(runWindowed);
  // The UI lays out for this size when the scene loads; a window corrects it to its drawable size.
  Screen::set(o.width, o.height);
  Engine e;
  bool windowed = !o.headless && (o.offscreen || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
  if (windowed) return windowedRunner()(e, o);
  if (!o.headless) logInfo("No display: running headless");
  if (!prepareEngine(e, o)) return 1;
  // Nothing draws a headless run: without the draw-list service the UI still lays out, hit-tests
  // and runs its events, but builds no vertices.
  e.setService<UiDrawList>(nullptr);
  return runHeadless(e, o);
}

}  // namespace zelk
