/*
 * Turns the command line into one run of the program. gameMain tries the subcommands first, then
 * parses the run options, and either hands a bare engine to the windowed runner or prepares it
 * here and steps it without a window. prepareEngine works in a fixed order: the preference store
 * needs the data folder, and the scene loads last, once services and modules are in place. The
 * registration function and the runner are process-wide state, to be set before the run that uses
 * them.
 */
#include "platform/app/app.h"
#include "platform/ui/draw_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "platform/app/commands.h"
#include "platform/app/window_runner.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/input_script.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/net/http_downloads.h"
#include "platform/render/png.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/sdk/analytics_sdk.h"
#include <filesystem>
#include "platform/store/preferences.h"

namespace zelk {
namespace {
// A function-local static is built on the first call, so a runner can be set even during static
// initialisation elsewhere.
WindowedRunner& windowedRunner() {
  static WindowedRunner r;
  return r;
}
}  // namespace

namespace {
TypeRegistration g_registerTypes = nullptr;
}
void setTypeRegistration(TypeRegistration fn) { g_registerTypes = fn; }
// The first call sets done even when no function is stored yet, so setTypeRegistration has to come
// before it.
void registerTypesOnce() {
  static bool done = false;
  if (!done && g_registerTypes) g_registerTypes();
  done = true;
}

void setWindowedRunner(WindowedRunner runner) { windowedRunner() = std::move(runner); }
bool hasWindowedRunner() { return bool(windowedRunner()); }

bool prepareEngine(Engine& e, const AppOptions& o) {
  if (!o.logFile.empty() && !Log::setFile(o.logFile)) logError("Cannot open log file \"", o.logFile, "\"");
  // The data folder must be set before dataPath names prefs.db, or the store would open in another
  // folder.
  if (!o.dataDir.empty()) Files::setDataDir(o.dataDir);
  setSettingsServerOverride(o.adServer);
  e.setService<Preferences>(Preferences::open(Files::dataPath("prefs.db")));
  Random::seed(o.seedGiven ? o.seed : uint64_t(std::random_device{}()));
  auto clock = std::make_shared<LocalClock>(&e.time());
  // The dereference relies on parseRunOptions having refused a text that parseLocalTime cannot
  // read; options filled in by other code must keep to that.
  if (!o.clock.empty()) clock->set(*parseLocalTime(o.clock));
  e.setService<LocalClock>(clock);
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
  // Adding 0.5 rounds to the nearest frame: 2 seconds at dt 1/60 give 120 frames even if the
  // division lands just below.
  if (o.seconds >= 0) frames = long(o.seconds / o.dt + 0.5);
  // Both limits default to -1, so this applies when neither was given: 300 frames at dt 1/60. A
  // limit of 0 frames stays 0 and runs none.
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
  if (argc >= 2 && std::strcmp(argv[1], "analytics") == 0) return runAnalyticsCommand(argc, argv);
  // Types are registered first because tool commands are registered with them. A word that is no
  // tool command falls through to parseRunOptions, which refuses it as an unknown option, giving
  // exit code 2.
  if (argc >= 2 && argv[1][0] != '-') {
    registerTypesOnce();
    if (ToolCommand run = findToolCommand(argv[1])) return run(argc, argv);
  }
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf(
        "usage: game [--headless | --offscreen] [--scene NAME] [--data-dir DIR] [--seed N]\n"
        "            [--frames N | --seconds S] [--dt S] [--input FILE] [--log FILE]\n"
        "            [--size WxH] [--fullscreen] [--screenshot FILE] [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
        "            [--ad-server URL|off]\n"
        "       game validate [FILE...]\n"
        "       game prefs get KEY | set KEY VALUE [int|float|text] | list   [--data-dir DIR]\n"
        "       game levels export FILE [SCENE] | check FILE\n"
        "       game analytics list   [--data-dir DIR]\n");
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
  // An offscreen run takes the windowed path even without a display; a plain run needs one of the
  // two variables.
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
