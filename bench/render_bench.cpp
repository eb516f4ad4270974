// Frames rendered by the GLES 3.0 backend through SDL's offscreen driver (Mesa's software
// rasteriser here, so whole-frame times are for comparison within the run only): the demo scene,
// a level-sized scene of 2,000 static objects, and the same demo frame with the null backend as
// the baseline. Prints the draw calls per frame of each scene; the level scene must stay at 200
// or fewer.
//
// The stunt level as a player sees it (level 8, the objective panel closed, the car driving, HUD
// up), each figure beside the same scene's physics step:
//  - the CPU time of one rendered frame's collection and submission, everything but the GPU's
//    own work (target <= 0.5 ms): phase 7 of played frames on Mesa's no-op driver, in a child
//    process (see measureCpuSide);
//  - the collection alone, our own code without the driver (the UI's draw list, the camera's and
//    the shadow pass's draws);
//  - the main thread's CPU time of the render phase on the software rasteriser, whose vertex
//    work runs on the submitting thread (for scale only);
//  - heap allocations of a steady-state frame and of its render phase (a hook on operator new),
//    and of the level scene's rendered frame at 200 and at 2,000 objects, which must not grow.
// Set-up fails unless the level is in play at time scale 1 with its car active and moving.
#include <epoxy/gl.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/app/window.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/register_types.h"
#include "platform/core/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/render/draw_batches.h"
#include "platform/render/gl_backend.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_module.h"
#include "platform/render/renderer.h"
#include "platform/physics/physics_world.h"
#include "platform/store/preferences.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/ui_module.h"
#include "platform/vehicle/car_controller.h"
#include "allocation_hook.h"
#include "child_process.h"
#include "offscreen_gles.h"
#include "opening_panel.h"
#include "ratio_report.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <ctime>
#include <vector>

namespace {

using namespace zelk;

std::shared_ptr<RenderBackend> g_gles;
int g_demoDrawCalls = -1, g_levelDrawCalls = -1, g_levelObjects = 0;

std::unique_ptr<Engine> demoEngine() {
  auto e = std::make_unique<Engine>();
  e->installRegisteredModules();
  e->scenes().loadSceneList();
  if (!e->scenes().loadSceneNow("RenderDemo")) return nullptr;
  e->runFrame(1.0 / 60);
  return e;
}

// A level's worth of props: 2,000 static objects of 5 shapes in 12 materials over a 200 m square,
// seen from a driver's height.
std::unique_ptr<Engine> levelEngine(int objects = 2000) {
  auto e = std::make_unique<Engine>();
  e->installRegisteredModules();
  SceneObject* cam = e->createObject("Camera");
  cam->setPosition({0, 3, -100});
  cam->setEulerAngles({8, 0, 0});
  cam->addComponent<Camera>()->farClipPlane = 600;
  SceneObject* sun = e->createObject("Sun");
  sun->setEulerAngles({50, -30, 0});
  sun->addComponent<Light>();
  std::shared_ptr<Material> mats[12];
  for (int i = 0; i < 12; ++i) {
    mats[i] = std::make_shared<Material>();
    mats[i]->setColor("_Color", {0.2f + 0.05f * float(i), 0.5f, 0.8f - 0.05f * float(i), 1});
  }
  const MeshShape shapes[] = {MeshShape::Box, MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Wedge, MeshShape::Box};
  for (int i = 0; i < objects; ++i) {
    SceneObject* o = e->createObject("Prop" + std::to_string(i));
    o->setPosition({float(i % 50) * 4 - 100, 0.5f, float(i / 50) * 5 - 90});
    o->setEulerAngles({0, float(i * 37 % 360), 0});
    o->addComponent<MeshFilter>()->shape = shapes[i % 5];
    auto* r = o->addComponent<MeshRenderer>();
    r->setSharedMaterial(mats[(i / 5) % 12]);
    r->isStatic = true;
  }
  g_levelObjects = objects;
  e->runFrame(1.0 / 60);
  return e;
}

void frames(benchmark::State& state, Engine& e, bool gpu, int* drawCalls) {
  Renderer::setBackend(gpu ? g_gles : nullptr);
  for (auto _ : state) {
    e.runFrame(1.0 / 60);
    if (gpu) glFinish();  // the frame's GPU work belongs to the frame
  }
  if (drawCalls) *drawCalls = Renderer::stats().drawCalls;
  state.counters["draw_calls"] = Renderer::stats().drawCalls;
  Renderer::setBackend(nullptr);
}

void BM_DemoFrame(benchmark::State& state) {
  auto e = demoEngine();
  if (!e) return state.SkipWithError("RenderDemo did not load");
  frames(state, *e, true, &g_demoDrawCalls);
}
void BM_DemoFrameNullBackend(benchmark::State& state) {
  auto e = demoEngine();
  if (!e) return state.SkipWithError("RenderDemo did not load");
  frames(state, *e, false, nullptr);
}
void BM_LevelFrame(benchmark::State& state) {
  auto e = levelEngine();
  frames(state, *e, true, &g_levelDrawCalls);
}

// The CPU side alone: grouping and culling the level's renderers for its camera.
void BM_LevelDrawGrouping(benchmark::State& state) {
  auto e = levelEngine();
  Camera* cam = e->findObjectOfType<Camera>();
  SceneDraws draws;
  for (auto _ : state) {
    collectSceneDraws(*e, *cam, 16.0f / 9.0f, draws);
    benchmark::DoNotOptimize(draws.batches.data());
  }
  state.counters["batches"] = double(draws.batches.size());
}

// ----- The stunt level -----

constexpr int kStuntLevel = 8;  // a plain stunt level that starts in the car
double g_stuntAllocationsPerFrame = -1;

std::unique_ptr<Engine> stuntEngine() {
  auto e = std::make_unique<Engine>();
  auto store = Preferences::inMemory();
  store->setInt("SelectedMode", 0);
  store->setInt("SelectedLevel", kStuntLevel);
  store->setInt("SelectedVehicleNum", 0);
  e->setService<Preferences>(store);
  e->installRegisteredModules();
  e->scenes().loadSceneList();
  if (!e->scenes().loadSceneNow("StuntLevels")) return nullptr;
  e->runFrame(1.0 / 60);  // the level picks and places the player's car
  bench::pressOpeningPanelOk(*e);
  e->input().queueAxis("Vertical", 0.7f);
  e->input().queueAxis("Horizontal", 1);
  for (int i = 0; i < 180; ++i) e->runFrame(1.0 / 60);  // three seconds: the car is up to speed
  return e;
}

std::string notDriving(Engine& e) {
  auto* car = e.findObjectOfType<CarController>();
  if (!car || !car->isActiveAndEnabled() || !car->body()) return "the level's car is not active with its body";
  if (std::abs(car->forwardSpeed()) < 5) return "the level's car is not moving";
  if (e.time().timeScale() != 1) return "the level is not in play (time scale is not 1)";
  if (!Camera::main()) return "the level has no main camera";
  return "";
}

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Phase 7 of a frame, on its own: the UI's draw list, then the backend collects and submits;
// the GPU's own work (glFinish) is left out of the time.
void renderPhase(Engine& e, UiModule& ui) {
  ui.render(e);
  Renderer::backend().renderFrame(e);
}

void BM_StuntLevelRenderCpu(benchmark::State& state) {
  auto e = stuntEngine();
  if (!e) return state.SkipWithError("the stunt level did not load");
  if (std::string why = notDriving(*e); !why.empty()) return state.SkipWithError(why.c_str());
  UiModule* ui = UiModule::of(*e);
  Renderer::setBackend(g_gles);
  for (int i = 0; i < 30; ++i) e->runFrame(1.0 / 60);  // every mesh and texture on the GPU
  glFinish();
  for (auto _ : state) {
    const double t0 = threadSeconds();
    renderPhase(*e, *ui);
    state.SetIterationTime(threadSeconds() - t0);
    glFinish();
  }
  long before = bench::allocations();
  constexpr int kFrames = 120;
  for (int i = 0; i < kFrames; ++i) {
    e->runFrame(1.0 / 60);
    glFinish();
  }
  g_stuntAllocationsPerFrame = double(bench::allocations() - before) / kFrames;
  state.counters["draw_calls"] = Renderer::stats().drawCalls;
  Renderer::setBackend(nullptr);
  if (std::string why = notDriving(*e); !why.empty()) state.SkipWithError(("after the run: " + why).c_str());
}

// The collection of that phase, our own code without the driver: the UI's draw list and the
// draw collection of the camera pass and of the shadow pass (here the camera's volume again).
// Mesa's software rasteriser runs the vertex stage of every draw on the submitting thread, so
// the time above holds GPU work that a hardware GPU does elsewhere; this one holds none.
void BM_StuntLevelCollection(benchmark::State& state) {
  auto e = stuntEngine();
  if (!e) return state.SkipWithError("the stunt level did not load");
  if (std::string why = notDriving(*e); !why.empty()) return state.SkipWithError(why.c_str());
  UiModule* ui = UiModule::of(*e);
  Camera* cam = Camera::main();
  SceneDraws camera, shadow;
  for (auto _ : state) {
    ui->render(*e);
    collectSceneDraws(*e, *cam, 16.0f / 9.0f, camera);
    collectSceneDraws(*e, *cam, 16.0f / 9.0f, shadow);
    benchmark::DoNotOptimize(shadow.batches.data());
  }
  state.counters["ui_vertices"] = double(e->service<UiDrawList>()->vertices.size());
  state.counters["batches"] = double(camera.batches.size());
  state.counters["instances"] = double(camera.instances.size());
}

void BM_StuntLevelPhysicsStep(benchmark::State& state) {
  auto e = stuntEngine();
  if (!e) return state.SkipWithError("the stunt level did not load");
  if (std::string why = notDriving(*e); !why.empty()) return state.SkipWithError(why.c_str());
  PhysicsWorld* world = PhysicsWorld::find(*e);
  const float step = e->time().fixedDeltaTime();
  for (auto _ : state) world->physicsStep(*e, step);
  if (std::string why = notDriving(*e); !why.empty()) state.SkipWithError(("after the run: " + why).c_str());
}

// ----- Collection and submission without the GPU's work -----
//
// Mesa's no-op driver (GALLIUM_NOOP, read when the driver loads, so in a child process) keeps the
// CPU side of every GL call (the API, state validation, buffer copies) and drops what a GPU would
// do: what is left of the render phase's time is ours and the driver's submission. The child
// plays the stunt level on and times phase 7 of every frame (the UI's draw list, the audio
// mixer's voice steering, the backend's collection and submission) between two modules that run
// first and last in that phase. It prints the process CPU seconds of that phase per frame
// (median of kCpuSideBlocks blocks), the frame's draw calls, the heap allocations of a steady
// frame and of its render phase, and the heap allocations per rendered frame of the level scene
// at two object counts.

constexpr int kCpuSideBlocks = 5, kCpuSideFrames = 120;
constexpr const char* kCpuSide = "BM_StuntLevelRenderPhaseNoOpDriver";
constexpr int kFewObjects = 200, kManyObjects = 2000;
struct CpuSideFigures {
  double seconds = 0;
  int drawCalls = 0;
  double frameAllocations = -1, renderAllocations = -1;  // per frame
  double fewObjectAllocations = -1, manyObjectAllocations = -1;
} g_cpuSide;

double processSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Adds up the time and heap allocations between the first and the last module's render call.
struct RenderPhaseClock {
  double startedAt = 0, seconds = 0;
  long startedAllocations = 0, allocations = 0;
};
RenderPhaseClock g_phaseClock;
class PhaseClockModule : public EngineModule {
 public:
  explicit PhaseClockModule(bool start) : start_(start) {}
  void render(Engine&) override {
    if (start_) {
      g_phaseClock.startedAllocations = bench::allocations();
      g_phaseClock.startedAt = processSeconds();
      return;
    }
    g_phaseClock.seconds += processSeconds() - g_phaseClock.startedAt;
    g_phaseClock.allocations += bench::allocations() - g_phaseClock.startedAllocations;
  }

 private:
  bool start_;
};

// Heap allocations per steady rendered frame of the level scene with `objects` props, a tenth of
// them moved every frame.
double levelSceneAllocations(int objects) {
  auto e = levelEngine(objects);
  std::vector<SceneObject*> moving;
  for (int i = 0; i < objects; i += 10) {
    moving.push_back(e->find("Prop" + std::to_string(i)));
    moving.back()->getComponent<MeshRenderer>()->isStatic = false;
  }
  auto frame = [&] {
    for (SceneObject* o : moving) o->setPosition(o->position() + Vec3{0, 0, 0.01f});
    e->runFrame(1.0 / 60);
  };
  for (int i = 0; i < 30; ++i) frame();
  const long before = bench::allocations();
  for (int i = 0; i < kCpuSideFrames; ++i) frame();
  const double perFrame = double(bench::allocations() - before) / kCpuSideFrames;
  if (Renderer::stats().instancedObjects <= 0) return -1;  // the props were not drawn
  return perFrame;
}

int cpuSideChild() {
  setenv("GALLIUM_NOOP", "true", 1);
  Log::setEcho(false);
  registerGameTypes();
  Engine::registerModuleFactory(UiModule::kOrder - 1, [](Engine& e) { e.addModule(std::make_shared<PhaseClockModule>(true)); });
  Engine::registerModuleFactory(RenderModule::kOrder + 1, [](Engine& e) { e.addModule(std::make_shared<PhaseClockModule>(false)); });
  Window window;
  std::shared_ptr<RenderBackend> gles = bench::openOffscreenGles("render_bench (no-op driver)", window);
  if (!gles) return 1;
  // Every way out drops the backend before the window's context goes.
  struct DropBackend {
    ~DropBackend() { Renderer::setBackend(nullptr); }
  } dropBackend;
  const char* driver = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!driver || !std::strstr(driver, "NOOP")) {
    std::fprintf(stderr, "the no-op driver did not load (renderer \"%s\")\n", driver ? driver : "");
    return 1;
  }
  auto e = stuntEngine();
  if (!e) return std::fprintf(stderr, "the stunt level did not load\n"), 1;
  if (std::string why = notDriving(*e); !why.empty()) return std::fprintf(stderr, "%s\n", why.c_str()), 1;
  Renderer::setBackend(gles);
  for (int i = 0; i < 30; ++i) e->runFrame(1.0 / 60);  // every mesh and texture uploaded
  std::vector<double> blocks;
  g_phaseClock = {};
  const long before = bench::allocations();
  for (int b = 0; b < kCpuSideBlocks; ++b) {
    const double seconds = g_phaseClock.seconds;
    for (int i = 0; i < kCpuSideFrames; ++i) {
      e->input().setAxis("Vertical", 0.7f);
      e->input().setAxis("Horizontal", 1);
      e->runFrame(1.0 / 60);
    }
    blocks.push_back((g_phaseClock.seconds - seconds) / kCpuSideFrames);
  }
  constexpr double frames = kCpuSideBlocks * kCpuSideFrames;
  g_cpuSide.frameAllocations = double(bench::allocations() - before) / frames;
  g_cpuSide.renderAllocations = double(g_phaseClock.allocations) / frames;
  g_cpuSide.drawCalls = Renderer::stats().drawCalls;
  if (std::string why = notDriving(*e); !why.empty()) return std::fprintf(stderr, "after the run: %s\n", why.c_str()), 1;
  if (g_cpuSide.drawCalls <= 0) return std::fprintf(stderr, "the render phase drew nothing\n"), 1;
  e.reset();
  g_cpuSide.fewObjectAllocations = levelSceneAllocations(kFewObjects);
  g_cpuSide.manyObjectAllocations = levelSceneAllocations(kManyObjects);
  if (g_cpuSide.fewObjectAllocations < 0 || g_cpuSide.manyObjectAllocations < 0)
    return std::fprintf(stderr, "the level scene's props were not drawn\n"), 1;
  Renderer::setBackend(nullptr);
  std::sort(blocks.begin(), blocks.end());
  std::printf("%.9f %d %.4f %.4f %.4f %.4f\n", blocks[blocks.size() / 2], g_cpuSide.drawCalls, g_cpuSide.frameAllocations,
              g_cpuSide.renderAllocations, g_cpuSide.fewObjectAllocations, g_cpuSide.manyObjectAllocations);
  return 0;
}

// Runs the child above; records its figure, or a failure that fails its targets.
void measureCpuSide() {
  const char* name = kCpuSide;
  const auto child = bench::runSelf("--cpu-side");
  if (!child) return bench::recordFailure(name, "the child process failed (its reason is on stderr above)");
  const std::string& text = *child;
  CpuSideFigures& f = g_cpuSide;
  if (std::sscanf(text.c_str(), "%lf %d %lf %lf %lf %lf", &f.seconds, &f.drawCalls, &f.frameAllocations,
                  &f.renderAllocations, &f.fewObjectAllocations, &f.manyObjectAllocations) != 6 || !(f.seconds > 0))
    return bench::recordFailure(name, "the child process printed no figure");
  bench::recordFigure(name, f.seconds);
  std::printf("%-48s %10.3f ms per rendered frame (process CPU of the render phase, median of %d blocks of %d "
              "frames), %d draw calls\n", name, f.seconds * 1e3, kCpuSideBlocks, kCpuSideFrames, f.drawCalls);
}

BENCHMARK(BM_StuntLevelRenderCpu)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);
BENCHMARK(BM_StuntLevelCollection)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_StuntLevelPhysicsStep)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelDrawGrouping)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoFrameNullBackend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond);

// Whether a --benchmark_filter on the command line (a regular expression, or one to leave out
// after "-") keeps the figure `name`, so a filtered run skips the child process.
bool selected(int argc, char** argv, const std::string& name) {
  const std::string flag = "--benchmark_filter=";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind(flag, 0) != 0) continue;
    std::string filter = a.substr(flag.size());
    const bool leaveOut = !filter.empty() && filter[0] == '-';
    if (leaveOut) filter.erase(0, 1);
    if (filter.empty() || filter == "all") return !leaveOut;
    try {
      return std::regex_search(name, std::regex(filter)) != leaveOut;
    } catch (const std::regex_error&) {
      return true;  // the benchmark library reports the bad expression itself
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--cpu-side") == 0) return cpuSideChild();
  Log::setEcho(false);
  registerGameTypes();
  Window window;
  g_gles = bench::openOffscreenGles("render_bench", window);
  if (!g_gles) return 1;
  if (selected(argc, argv, kCpuSide)) measureCpuSide();
  int status = bench::runWithTargets(argc, argv,
                                     {{bench::Target::Info, "BM_DemoFrame", "BM_DemoFrameNullBackend", 0, 1, 0,
                                       "whole frame (with the software GPU's work)"},
                                      {bench::Target::Info, "BM_LevelFrame", "BM_DemoFrame", 0, 1, 0,
                                       "whole frame (with the software GPU's work)"},
                                      {bench::Target::SecondsAtMost, "BM_StuntLevelCollection", "", 0.5e-3, 1, 0, "frame"},
                                      {bench::Target::Info, "BM_StuntLevelCollection", "BM_StuntLevelPhysicsStep", 0, 1, 0,
                                       "frame (collection) and physics step"},
                                      {bench::Target::SecondsAtMost, kCpuSide, "", 0.5e-3, 1, 0, "rendered frame"},
                                      {bench::Target::Info, kCpuSide, "BM_StuntLevelPhysicsStep", 0, 1, 0,
                                       "rendered frame (collection and submission) and physics step"},
                                      {bench::Target::Info, "BM_StuntLevelRenderCpu", "BM_StuntLevelPhysicsStep", 0, 1, 0,
                                       "frame (main-thread CPU with the software GPU's vertex work) and physics step"}});
  std::printf("units: ms per rendered frame, stunt level physics in ms per step (0.02 s)\n");
  if (g_stuntAllocationsPerFrame >= 0)
    std::printf("stunt level %d: %.1f heap allocations per steady-state rendered frame (whole frames on the software "
                "rasteriser, whose compiler allocates too)\n", kStuntLevel, g_stuntAllocationsPerFrame);
  if (const CpuSideFigures& f = g_cpuSide; f.fewObjectAllocations >= 0) {
    std::printf("stunt level %d, no-op driver: %.2f heap allocations per steady-state frame, %.2f of them in its "
                "render phase\n", kStuntLevel, f.frameAllocations, f.renderAllocations);
    // What the renderer allocates must not grow with what it draws.
    const bool flat = f.manyObjectAllocations <= f.fewObjectAllocations;
    std::printf("level scene: %.2f heap allocations per steady rendered frame at %d objects, %.2f at %d "
                "(target: none more at more objects) %s\n", f.fewObjectAllocations, kFewObjects,
                f.manyObjectAllocations, kManyObjects, flat ? "ok" : "MISSED");
    if (!flat) status = 1;
  }
  g_gles.reset();
  if (g_demoDrawCalls >= 0) std::printf("RenderDemo: %d draw calls per frame\n", g_demoDrawCalls);
  if (g_levelDrawCalls >= 0) {
    bool ok = g_levelDrawCalls <= 200;
    std::printf("level scene of %d objects: %d draw calls per frame (target <= 200) %s\n", g_levelObjects,
                g_levelDrawCalls, ok ? "ok" : "MISSED");
    if (!ok) status = 1;
  }
  return status;
}
