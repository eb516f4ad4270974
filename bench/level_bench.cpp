// The stunt level scene as a player gets it, with all 20 levels and the ten vehicles:
//  - loading it, from its files to the end of its first frame, against the bare JSON parse of
//    the same files (the scene and the vehicle templates it instances);
//  - two minutes of a level simulated headless in whole frames (a car driving in circles among
//    the level's objects, HUD and timers live), against the physics step alone on the same scene.
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/register_types.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/physics_world.h"
#include "platform/store/preferences.h"
#include "platform/ui/draw_list.h"
#include "ratio_report.h"

namespace {

constexpr const char* kScene = "StuntLevels";
constexpr double kFrame = 1.0 / 60;          // seconds of a headless frame
constexpr double kLevelSeconds = 120;        // a level's countdown is about two minutes
constexpr int kMidLevel = 10;                // three jumps, crates, coins and markers

std::string readResource(const std::string& path) {
  std::ifstream in(zelk::Files::resourcePath(path), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The files the level scene is made of: the scene and the templates it instances.
std::vector<std::string> sceneFiles() {
  std::vector<std::string> files = {"scenes/stunt_levels.json"};
  auto scene = nlohmann::json::parse(readResource(files[0]));
  for (auto& vehicle : scene["objects"]) {
    if (vehicle.value("name", "") != "Vehicles") continue;
    for (auto& v : vehicle["children"]) files.push_back(v.value("template", ""));
  }
  return files;
}

std::unique_ptr<zelk::Engine> makeEngine(int level) {
  static bool registered = false;
  if (!registered) zelk::registerGameTypes();
  registered = true;
  auto e = std::make_unique<zelk::Engine>();
  auto store = zelk::Preferences::inMemory();
  store->setInt("SelectedMode", 0);
  store->setInt("SelectedLevel", level);
  store->setInt("SelectedVehicleNum", 0);
  e->setService<zelk::Preferences>(store);
  e->installRegisteredModules();
  e->setService<zelk::UiDrawList>(nullptr);  // as in a headless run: nothing draws
  e->scenes().loadSceneList();
  return e;
}

void sceneLoad(benchmark::State& state) {
  zelk::Log::setEcho(false);
  for (auto _ : state) {
    state.PauseTiming();
    auto e = makeEngine(0);
    state.ResumeTiming();
    if (!e->scenes().loadSceneNow(kScene)) state.SkipWithError("the level scene did not load");
    e->runFrame(kFrame);
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
}

void bareParse(benchmark::State& state) {
  const auto files = sceneFiles();
  for (auto _ : state) {
    size_t n = 0;
    for (auto& f : files) n += nlohmann::json::parse(readResource(f)).size();
    benchmark::DoNotOptimize(n);
  }
}

// A loaded level with the car circling: throttle and full steering keep it away from the finish.
std::unique_ptr<zelk::Engine> drivingLevel() {
  auto e = makeEngine(kMidLevel);
  e->scenes().loadSceneNow(kScene);
  e->input().queueAxis("Vertical", 0.7f);
  e->input().queueAxis("Horizontal", 1);
  e->runFrame(kFrame);
  return e;
}

void levelFrames(benchmark::State& state) {
  zelk::Log::setEcho(false);
  auto e = drivingLevel();
  const int frames = int(kLevelSeconds / kFrame);
  for (auto _ : state)
    for (int i = 0; i < frames; ++i) e->runFrame(kFrame);
  if (e->time().timeScale() != 1) state.SkipWithError("the level ended during the run");
}

void physicsOnly(benchmark::State& state) {
  zelk::Log::setEcho(false);
  auto e = drivingLevel();
  zelk::PhysicsWorld* world = zelk::PhysicsWorld::find(*e);
  if (!world) {
    state.SkipWithError("no physics world");
    return;
  }
  const float step = e->time().fixedDeltaTime();
  const int steps = int(kLevelSeconds / step);
  for (auto _ : state)
    for (int i = 0; i < steps; ++i) world->physicsStep(*e, step);
}

}  // namespace

BENCHMARK(sceneLoad)->Name("stunt_scene_load")->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(bareParse)->Name("stunt_scene_bare_parse")->Unit(benchmark::kMillisecond);
BENCHMARK(levelFrames)->Name("stunt_level_2min_frames")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(physicsOnly)->Name("stunt_level_2min_physics_only")->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  using zelk::bench::Target;
  return zelk::bench::runWithTargets(
      argc, argv,
      {{Target::AtMost, "stunt_scene_load", "stunt_scene_bare_parse", 2},
       // 500 simulated seconds per real second: at most 2 ms of real time per simulated second.
       {Target::SecondsAtMost, "stunt_level_2min_frames", "", 1.0 / 500, kLevelSeconds},
       // Whole frames at least 0.8 times as fast as the physics step alone.
       {Target::AtLeast, "stunt_level_2min_physics_only", "stunt_level_2min_frames", 0.8}});
}
