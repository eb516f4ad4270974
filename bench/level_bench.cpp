// The level scenes as a player gets them (20 levels, the ten vehicles, the driving HUD):
//  - loading the stunt scene, from its files to the end of its first frame, against the bare
//    JSON parse of the same files (the scene and the vehicle templates it instances): warm (the
//    same process loads it again and again) and as the first load of a fresh process (a child
//    process per measurement, against a child that only parses). The loader hands the parsed
//    files to a worker thread to free once the scene is instanced, so the subject's time holds
//    no freeing of them while the bare parse frees its tree inside its own; the set-up checks
//    that every object entry of the scene was built and the car exists;
//  - two minutes of driving simulated headless in whole frames, against the physics step alone
//    on the same level, on three levels the player drives from the first frame: a plain stunt
//    level, a machine level (chains, block towers, plank gates, wind) and a mission level with
//    moving obstacles. The car circles (throttle and full steering) among the level's objects,
//    HUD and timers live. Set-up fails unless the car is active, has its body in the world and
//    is moving; the baseline steps that same world, so the same bodies;
//  - heap allocations of a steady-state headless frame on each of those levels, counted by a
//    hook on operator new.
#include <nlohmann/json.hpp>


#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/background_release.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/register_types.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/preferences.h"
#include "platform/ui/draw_list.h"
#include "platform/vehicle/car_controller.h"
#include "level/timer.h"
#include "allocation_hook.h"
#include "child_process.h"
#include "opening_panel.h"
#include "ratio_report.h"

namespace {

constexpr double kFrame = 1.0 / 60;       // seconds of a headless frame
constexpr double kLevelSeconds = 120;     // a level's countdown is about two minutes
constexpr double kSettleSeconds = 3;      // driving before measuring: the car is up to speed
constexpr float kMovingKmh = 5;           // slower than this the car counts as stuck
constexpr int kAllocationFrames = 600;    // frames over which allocations are counted
constexpr int kFreshRuns = 5;             // child processes per fresh-process figure

struct LevelChoice {
  const char* key;    // benchmark names start with it
  const char* scene;
  int mode;           // "SelectedMode"
  int level;          // "SelectedLevel"
  const char* openingPanelOk = nullptr;  // the button that closes a panel the level opens with
  bool shuttle = false;  // drives forwards and backwards instead of circling (a narrow lane)
};
// Levels that start in the car: 8 is a plain stunt level (jumps, crates, coins); 11 has plank
// gates, block towers, a chain curtain and the wind over jump 2; mission 13 has a pendulum,
// rising bollards and a cycling barrier gate in a lane too narrow to circle in.
constexpr LevelChoice kLevels[] = {
    {"stunt_level8", "StuntLevels", 0, 8, "Canvas/ObjectiveScreen/Window/Ok"},
    {"machine_level11", "StuntLevels", 0, 11, "Canvas/ObjectiveScreen/Window/Ok"},
    {"mission_level13", "MissionLevels", 2, 13, "Canvas/ObjectiveScreen/Window/Ok", true},
};

std::string readResource(const std::string& path) {
  std::ifstream in(zelk::Files::resourcePath(path), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The files the stunt scene is made of: the scene and the templates it instances.
std::vector<std::string> sceneFiles() {
  std::vector<std::string> files = {"scenes/stunt_levels.json"};
  auto scene = nlohmann::json::parse(readResource(files[0]));
  for (auto& vehicle : scene["objects"]) {
    if (vehicle.value("name", "") != "Vehicles") continue;
    for (auto& v : vehicle["children"]) files.push_back(v.value("template", ""));
  }
  return files;
}

// Object entries written in a scene document, children included (a template instance counts
// once, however many objects its template makes).
size_t objectEntries(const nlohmann::json& objects) {
  size_t n = 0;
  for (auto& o : objects) n += 1 + (o.contains("children") ? objectEntries(o["children"]) : 0);
  return n;
}

// Why a loaded stunt scene is not the whole scene, or "" when every entry was built and the car
// is there.
std::string notLoaded(zelk::Engine& e) {
  static const size_t entries = objectEntries(nlohmann::json::parse(readResource("scenes/stunt_levels.json"))["objects"]);
  if (e.objectCount() < entries)
    return "the scene made " + std::to_string(e.objectCount()) + " objects of its " + std::to_string(entries) + " entries";
  if (!e.findObjectOfType<zelk::CarController>()) return "the scene has no car";
  return "";
}

size_t bareParse(const std::vector<std::string>& files) {
  size_t n = 0;
  for (auto& f : files) n += nlohmann::json::parse(readResource(f)).size();
  return n;
}

std::unique_ptr<zelk::Engine> makeEngine(int mode, int level) {
  static bool registered = false;
  if (!registered) zelk::registerGameTypes();
  registered = true;
  auto e = std::make_unique<zelk::Engine>();
  auto store = zelk::Preferences::inMemory();
  store->setInt("SelectedMode", mode);
  store->setInt("SelectedLevel", level);
  store->setInt("SelectedVehicleNum", 0);
  e->setService<zelk::Preferences>(store);
  e->installRegisteredModules();
  e->setService<zelk::UiDrawList>(nullptr);  // as in a headless run: nothing draws
  e->scenes().loadSceneList();
  return e;
}

// ----- Loading -----

void sceneLoad(benchmark::State& state) {
  zelk::Log::setEcho(false);
  for (auto _ : state) {
    state.PauseTiming();
    auto e = makeEngine(0, 0);
    state.ResumeTiming();
    if (!e->scenes().loadSceneNow("StuntLevels")) state.SkipWithError("the level scene did not load");
    e->runFrame(kFrame);
    state.PauseTiming();
    if (std::string why = notLoaded(*e); !why.empty()) state.SkipWithError(why.c_str());
    e.reset();
    zelk::BackgroundRelease::waitIdle();  // the last load's files are freed before the next starts
    state.ResumeTiming();
  }
}

void warmBareParse(benchmark::State& state) {
  const auto files = sceneFiles();
  for (auto _ : state) benchmark::DoNotOptimize(bareParse(files));
}

using Clock = std::chrono::steady_clock;

// Child modes: one measurement in this fresh process, printed as seconds on stdout.
int firstLoadChild() {
  zelk::Log::setEcho(false);
  auto e = makeEngine(0, 0);
  const auto t0 = Clock::now();
  if (!e->scenes().loadSceneNow("StuntLevels")) return 1;
  e->runFrame(kFrame);
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  if (std::string why = notLoaded(*e); !why.empty()) {
    std::fprintf(stderr, "first load: %s\n", why.c_str());
    return 1;
  }
  std::printf("%.9f\n", seconds);
  return 0;
}

int firstParseChild() {
  const auto files = sceneFiles();  // the file list itself is not part of the parse
  const auto t0 = Clock::now();
  size_t n = bareParse(files);
  std::printf("%.9f %zu\n", std::chrono::duration<double>(Clock::now() - t0).count(), n);
  return 0;
}

// Runs this program again with `mode`; the seconds it prints, or a negative number on failure.
double childSeconds(const char* mode) {
  auto text = zelk::bench::runSelf(mode);
  return text ? std::atof(text->c_str()) : -1;
}

// Medians of the fresh-process figures, recorded for the targets.
void measureFreshProcess() {
  for (auto [mode, name] : {std::pair{"--first-load", "stunt_scene_first_load_fresh_process"},
                            std::pair{"--first-parse", "stunt_scene_bare_parse_fresh_process"}}) {
    std::vector<double> runs;
    for (int i = 0; i < kFreshRuns; ++i) {
      double s = childSeconds(mode);
      if (s <= 0) {
        zelk::bench::recordFailure(name, "the child process failed");
        break;
      }
      runs.push_back(s);
    }
    if (runs.size() != size_t(kFreshRuns)) continue;
    std::sort(runs.begin(), runs.end());
    zelk::bench::recordFigure(name, runs[runs.size() / 2]);
    std::printf("%-48s %10.3f ms (median of %d fresh processes)\n", name, runs[runs.size() / 2] * 1e3, kFreshRuns);
  }
}

// ----- Driving -----

// What the player does, the same in the whole-frame run and the physics-only run (set through
// the input state before each frame or step): on the stunt levels throttle and full steering
// keep the car circling away from the finish; in the mission's narrow lane it shuttles forwards
// and backwards near the start (the brake held at a standstill selects reverse). It also adds up
// the path the car drives.
struct Driver {
  bool shuttle = false;
  double seconds = 0;    // simulated
  double path = 0;       // metres driven
  zelk::Vec3 last;
  void act(zelk::Engine& e, zelk::CarController& car, double dt) {
    float pedal = 0.7f, steer = 1;
    if (shuttle) pedal = std::fmod(seconds, 4.0) < 2.0 ? 1.0f : -1.0f, steer = 0;  // 2 s each way
    e.input().setAxis("Vertical", pedal);
    e.input().setAxis("Horizontal", steer);
    const zelk::Vec3 p = car.object().position();
    if (seconds > 0) path += (p - last).length();
    last = p;
    seconds += dt;
  }
  double averageKmh(double fromPath, double overSeconds) const { return (path - fromPath) / overSeconds * 3.6; }
};

struct Drive {
  std::unique_ptr<zelk::Engine> engine;
  zelk::PhysicsWorld* world = nullptr;
  zelk::CarController* car = nullptr;
  Driver driver;
};

// Why the level's car is not doing the work a driving benchmark names, or "" when it is.
std::string notDriving(const Drive& d, double averageKmh) {
  if (!d.world) return "no physics world";
  if (!d.car) return "no enabled car in the level";
  if (!d.car->isActiveAndEnabled()) return "the car is not active";
  if (!d.car->canControl) return "the player does not control the car";
  zelk::Rigidbody* body = d.car->body();
  btRigidBody* bt = body ? d.world->builtBody(*body) : nullptr;
  if (!bt || !bt->isInWorld()) return "the car has no body in the physics world";
  if (averageKmh < kMovingKmh) return "the car is not moving (" + std::to_string(averageKmh) + " km/h on average)";
  if (d.engine->time().timeScale() != 1) return "the level ended (time scale is not 1)";
  return "";
}

// A loaded level, its car driven for kSettleSeconds.
Drive drivingLevel(const LevelChoice& l) {
  Drive d;
  d.engine = makeEngine(l.mode, l.level);
  if (!d.engine->scenes().loadSceneNow(l.scene)) return d;
  d.engine->runFrame(kFrame);  // the level picks and places the player's car
  if (l.openingPanelOk) zelk::bench::pressOpeningPanelOk(*d.engine, l.openingPanelOk, kFrame);
  // The countdown goes on ticking, from far enough that the measured minutes never run it out.
  for (zelk::Timer* t : d.engine->findObjectsOfType<zelk::Timer>()) t->CurrentTime = 1e7f;  // 1/60 s
  d.world = zelk::PhysicsWorld::find(*d.engine);
  d.car = d.engine->findObjectOfType<zelk::CarController>();
  if (!d.car) return d;
  d.driver.shuttle = l.shuttle;
  for (int i = 0; i < int(kSettleSeconds / kFrame); ++i) {
    d.driver.act(*d.engine, *d.car, kFrame);
    d.engine->runFrame(kFrame);
  }
  return d;
}

// Fails the benchmark unless the car drove; true when it did.
bool checkDriving(benchmark::State& state, const Drive& d, double fromPath, double seconds, const char* when) {
  std::string why = notDriving(d, d.car ? d.driver.averageKmh(fromPath, seconds) : 0);
  if (why.empty()) return true;
  state.SkipWithError((std::string(when) + why).c_str());
  return false;
}

void levelFrames(benchmark::State& state, const LevelChoice* l) {
  zelk::Log::setEcho(false);
  Drive d = drivingLevel(*l);
  if (!checkDriving(state, d, 0, kSettleSeconds, "after set-up: ")) return;
  const int frames = int(std::lround(kLevelSeconds / kFrame));
  const double from = d.driver.path;
  for (auto _ : state)
    for (int i = 0; i < frames; ++i) {
      d.driver.act(*d.engine, *d.car, kFrame);
      d.engine->runFrame(kFrame);
    }
  checkDriving(state, d, from, kLevelSeconds * double(state.iterations()), "during the run: ");
}

void physicsOnly(benchmark::State& state, const LevelChoice* l) {
  zelk::Log::setEcho(false);
  Drive d = drivingLevel(*l);
  if (!checkDriving(state, d, 0, kSettleSeconds, "after set-up: ")) return;
  const float step = d.engine->time().fixedDeltaTime();
  const int steps = int(std::lround(kLevelSeconds / step));
  const double from = d.driver.path;
  for (auto _ : state)
    for (int i = 0; i < steps; ++i) {
      d.driver.act(*d.engine, *d.car, step);
      d.world->physicsStep(*d.engine, step);
    }
  checkDriving(state, d, from, kLevelSeconds * double(state.iterations()), "during the run: ");
}

// Allocations per steady-state frame, counted over kAllocationFrames after the settle time.
void allocationsPerFrame(benchmark::State& state, const LevelChoice* l) {
  zelk::Log::setEcho(false);
  Drive d = drivingLevel(*l);
  if (!checkDriving(state, d, 0, kSettleSeconds, "after set-up: ")) return;
  double perFrame = 0;
  for (auto _ : state) {
    const long before = zelk::bench::allocations();
    for (int i = 0; i < kAllocationFrames; ++i) {
      d.driver.act(*d.engine, *d.car, kFrame);
      d.engine->runFrame(kFrame);
    }
    perFrame = double(zelk::bench::allocations() - before) / kAllocationFrames;
  }
  state.counters["allocations_per_frame"] = perFrame;
  std::printf("%s: %.2f heap allocations per steady-state headless frame\n", l->key, perFrame);
}

std::string name(const LevelChoice& l, const char* what) { return std::string(l.key) + what; }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--first-load") == 0) return firstLoadChild();
  if (argc == 2 && std::strcmp(argv[1], "--first-parse") == 0) return firstParseChild();

  using zelk::bench::Target;
  benchmark::RegisterBenchmark("stunt_scene_load_warm", sceneLoad)->Unit(benchmark::kMillisecond)->MinTime(2);
  benchmark::RegisterBenchmark("stunt_scene_bare_parse_warm", warmBareParse)->Unit(benchmark::kMillisecond);
  std::vector<Target> targets;
  for (const LevelChoice& l : kLevels) {
    // Medians of five runs, taken in a random order among the other benchmarks' runs: the
    // machine is shared, and a busy moment then falls on whole frames and physics alike instead
    // of on whichever of the two ran at that time.
    benchmark::RegisterBenchmark(name(l, "_2min_frames").c_str(), levelFrames, &l)
        ->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(name(l, "_2min_physics_only").c_str(), physicsOnly, &l)
        ->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(name(l, "_frame_allocations").c_str(), allocationsPerFrame, &l)
        ->Unit(benchmark::kMillisecond)->Iterations(1);
    // Whole frames at least 0.8 times as fast as the physics step alone.
    targets.push_back({Target::AtLeast, name(l, "_2min_physics_only"), name(l, "_2min_frames"), 0.8, 1, 0,
                       "2 simulated minutes"});
  }
  measureFreshProcess();
  targets.push_back({Target::AtMost, "stunt_scene_first_load_fresh_process", "stunt_scene_bare_parse_fresh_process", 2,
                     1, 0, "load"});
  targets.push_back({Target::AtMost, "stunt_scene_load_warm", "stunt_scene_bare_parse_warm", 2, 1, 0, "load"});
  std::printf("loads: the parsed files are freed on a worker thread after the scene is instanced, outside the "
              "load's time; the bare parse frees its tree within its time\n");
  std::printf("units: loads in ms per load; driving in ms per 2 simulated minutes (7,200 frames of 1/60 s, "
              "6,000 physics steps)\n");
  // A command line's own flags come later and win.
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + 1, interleave.data());
  int count = int(args.size());
  return zelk::bench::runWithTargets(count, args.data(), targets);
}
