// Frames rendered by the GLES 3.0 backend through SDL's offscreen driver (Mesa's software
// rasteriser here, so whole-frame times are for comparison within the run only): the demo scene,
// a level-sized scene of 2,000 static objects, and the same demo frame with the null backend as
// the baseline. Prints the draw calls per frame of each scene; the level scene must stay at 200
// or fewer.
//
// The stunt level as a player sees it (level 8, the car driving, HUD up): the CPU time of one
// rendered frame's collection (the UI's draw list, the camera's and the shadow pass's draws;
// target <= 0.5 ms) and the main thread's CPU time for the whole render phase through the GLES
// backend (up to but not including waiting for the GPU), each beside the same scene's physics
// step, and the heap allocations of a steady-state rendered frame (counted by a hook on
// operator new).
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
#include "platform/render/renderer.h"
#include "platform/physics/physics_world.h"
#include "platform/store/preferences.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/ui_module.h"
#include "platform/vehicle/car_controller.h"
#include "allocation_hook.h"
#include "offscreen_gles.h"
#include "opening_panel.h"
#include "ratio_report.h"

#include <ctime>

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
std::unique_ptr<Engine> levelEngine() {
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
  for (int i = 0; i < 2000; ++i) {
    SceneObject* o = e->createObject("Prop" + std::to_string(i));
    o->setPosition({float(i % 50) * 4 - 100, 0.5f, float(i / 50) * 5 - 90});
    o->setEulerAngles({0, float(i * 37 % 360), 0});
    o->addComponent<MeshFilter>()->shape = shapes[i % 5];
    auto* r = o->addComponent<MeshRenderer>();
    r->setSharedMaterial(mats[(i / 5) % 12]);
    r->isStatic = true;
  }
  g_levelObjects = 2000;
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

BENCHMARK(BM_StuntLevelRenderCpu)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);
BENCHMARK(BM_StuntLevelCollection)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_StuntLevelPhysicsStep)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelDrawGrouping)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoFrameNullBackend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Log::setEcho(false);
  registerGameTypes();
  Window window;
  g_gles = bench::openOffscreenGles("render_bench", window);
  if (!g_gles) return 1;
  int status = bench::runWithTargets(argc, argv,
                                     {{bench::Target::Info, "BM_DemoFrame", "BM_DemoFrameNullBackend"},
                                      {bench::Target::Info, "BM_LevelFrame", "BM_DemoFrame"},
                                      {bench::Target::SecondsAtMost, "BM_StuntLevelCollection", "", 0.5e-3, 1, 0, "frame"},
                                      {bench::Target::Info, "BM_StuntLevelCollection", "BM_StuntLevelPhysicsStep", 0, 1, 0,
                                       "frame (collection) and physics step"},
                                      {bench::Target::Info, "BM_StuntLevelRenderCpu", "BM_StuntLevelPhysicsStep", 0, 1, 0,
                                       "frame (main-thread CPU with the software GPU's vertex work) and physics step"}});
  std::printf("units: ms per rendered frame, stunt level physics in ms per step (0.02 s)\n");
  if (g_stuntAllocationsPerFrame >= 0)
    std::printf("stunt level %d: %.1f heap allocations per steady-state rendered frame\n", kStuntLevel,
                g_stuntAllocationsPerFrame);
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
