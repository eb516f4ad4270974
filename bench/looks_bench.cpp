// The look's cost on a phone budget, drawn by the GLES 3.0 backend through SDL's offscreen driver:
//
// - The stunt level's busiest frame at the best and at the cheapest quality level: the most draw
//   calls and the most triangles of any frame (sampled every 20th frame) of a drive through the
//   longest levels, shadow pass and HUD included. Targets: <= 150 draw calls and <= 150,000
//   triangles at the best level, <= 60 and <= 40,000 at the cheapest. The timed frames of the
//   two levels are printed against each other for scale; the cheapest draws its 3D scene at its
//   render scale (0.6 of each side) and stretches it over the screen, the best at full size.
// - What the look adds to a level's first load: parsing every generated mesh the level scenes
//   use (vehicles, scenery, coins) and compiling the backend's shaders (Mesa's shader cache off),
//   the parse beside the plain read of the same mesh files as the baseline. Target: both
//   together <= 100 ms (each held to half of it).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/window.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/register_types.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/draw_batches.h"
#include "platform/render/gl_backend.h"
#include "platform/render/mesh.h"
#include "platform/render/quality_settings.h"
#include "platform/render/renderer.h"
#include "platform/store/preferences.h"
#include "platform/vehicle/car_controller.h"
#include "offscreen_gles.h"
#include "opening_panel.h"
#include "ratio_report.h"

namespace {

using namespace zelk;

std::shared_ptr<RenderBackend> g_gles;
constexpr int kBest = QualitySettings::kLevelCount - 1;
constexpr int kLevels[] = {8, 12, 19};  // plain, spinner and pendulum, the most jumps

struct FrameCost {
  int drawCalls = -1, triangles = -1;
  int worldDraws = -1;  // of the frame with the most draw calls: the camera pass's batches and effects
};
FrameCost g_busiest[QualitySettings::kLevelCount];
std::vector<std::string> g_meshFiles;

std::unique_ptr<Engine> stuntEngine(int level) {
  auto e = std::make_unique<Engine>();
  auto store = Preferences::inMemory();
  store->setInt("SelectedMode", 0);
  store->setInt("SelectedLevel", level);
  store->setInt("SelectedVehicleNum", 0);
  e->setService<Preferences>(store);
  e->installRegisteredModules();
  e->scenes().loadSceneList();
  if (!e->scenes().loadSceneNow("StuntLevels")) return nullptr;
  e->runFrame(1.0 / 60);  // the level picks and places the player's car
  bench::pressOpeningPanelOk(*e);
  e->input().queueAxis("Vertical", 1);
  return e;
}

bool driving(Engine& e) {
  auto* car = e.findObjectOfType<CarController>();
  return car && car->isActiveAndEnabled() && std::abs(car->forwardSpeed()) > 5;
}

// The most draw calls and triangles of any sampled frame of the drive, at quality `q`.
FrameCost busiestFrame(int q, std::string& error) {
  QualitySettings::setLevel(q);
  FrameCost worst{0, 0};
  for (int level : kLevels) {
    auto e = stuntEngine(level);
    if (!e) {
      error = "stunt level " + std::to_string(level) + " did not load";
      break;
    }
    bool moved = false;
    for (int i = 0; i < 600; ++i) {
      // Only the sampled frames are drawn: the software rasteriser is slow.
      const bool sample = i % 20 == 19;
      Renderer::setBackend(sample ? g_gles : nullptr);
      e->runFrame(1.0 / 60);
      if (!sample) continue;
      moved = moved || driving(*e);
      if (Renderer::stats().drawCalls > worst.drawCalls) {
        SceneDraws d;
        collectSceneDraws(*e, *Camera::main(), 16.0f / 9.0f, d);
        worst.worldDraws = int(d.batches.size() + d.particles.size());
      }
      worst.drawCalls = std::max(worst.drawCalls, Renderer::stats().drawCalls);
      worst.triangles = std::max(worst.triangles, Renderer::stats().triangles);
    }
    Renderer::setBackend(nullptr);
    if (!moved) error = "the car of stunt level " + std::to_string(level) + " never drove";
    if (worst.triangles <= 0) error = "nothing was drawn";
  }
  QualitySettings::setLevel(QualitySettings::kDefaultLevel);
  return worst;
}

void stuntFrameAtQuality(benchmark::State& state, int q) {
  std::string error;
  g_busiest[q] = busiestFrame(q, error);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  QualitySettings::setLevel(q);
  auto e = stuntEngine(kLevels[2]);
  if (!e) return state.SkipWithError("the stunt level did not load");
  Renderer::setBackend(g_gles);
  for (int i = 0; i < 120; ++i) e->runFrame(1.0 / 60);
  glFinish();
  // The frame is drawn at the level's render scale, the UI at the screen's size.
  const RenderStats first = Renderer::stats();
  const float scale = QualitySettings::current().renderScale;
  if (first.sceneWidth != QualitySettings::scaledSide(Screen::width(), scale) ||
      first.sceneHeight != QualitySettings::scaledSide(Screen::height(), scale)) {
    Renderer::setBackend(nullptr);
    QualitySettings::setLevel(QualitySettings::kDefaultLevel);
    return state.SkipWithError("the scene was not drawn at the quality level's render scale");
  }
  for (auto _ : state) {
    Renderer::backend().renderFrame(*e);
    glFinish();
  }
  state.counters["draw_calls"] = Renderer::stats().drawCalls;
  state.counters["triangles"] = Renderer::stats().triangles;
  state.counters["scene_pixels"] = double(first.sceneWidth) * double(first.sceneHeight);
  Renderer::setBackend(nullptr);
  QualitySettings::setLevel(QualitySettings::kDefaultLevel);
}

// Named apart (not by argument) so that the report can set one against the other.
void BM_StuntFrameBestQuality(benchmark::State& state) { stuntFrameAtQuality(state, kBest); }
void BM_StuntFrameCheapestQuality(benchmark::State& state) { stuntFrameAtQuality(state, 0); }

// Every mesh file the level scenes draw from (generated by the scene scripts).
void findMeshFiles() {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(Files::resourceDir()) / "meshes";
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
    if (it->path().extension() == ".obj") g_meshFiles.push_back(fs::relative(it->path(), Files::resourceDir()).string());
  std::sort(g_meshFiles.begin(), g_meshFiles.end());
}

void BM_ReadMeshFiles(benchmark::State& state) {
  if (g_meshFiles.empty()) return state.SkipWithError("no mesh files under resources/meshes");
  size_t bytes = 0;
  for (auto _ : state)
    for (const std::string& f : g_meshFiles) {
      auto text = Files::readResource(f);
      bytes += text ? text->size() : 0;
    }
  benchmark::DoNotOptimize(bytes);
}

void BM_ParseMeshFiles(benchmark::State& state) {
  if (g_meshFiles.empty()) return state.SkipWithError("no mesh files under resources/meshes");
  size_t triangles = 0;
  for (auto _ : state) {
    triangles = 0;
    for (const std::string& f : g_meshFiles) {
      auto text = Files::readResource(f);
      std::string error;
      auto mesh = text ? Mesh::parseObj(*text, error) : nullptr;
      if (!mesh) return state.SkipWithError((f + ": " + error).c_str());
      triangles += mesh->triangleCount();
    }
  }
  state.counters["meshes"] = double(g_meshFiles.size());
  state.counters["triangles"] = double(triangles);
}

void BM_CompileShaders(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    auto backend = createGlesBackend(error);
    if (!backend) return state.SkipWithError(error.c_str());
    glFinish();
  }
}

BENCHMARK(BM_StuntFrameBestQuality)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_StuntFrameCheapestQuality)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_ReadMeshFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseMeshFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileShaders)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  Log::setEcho(false);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);  // a first load compiles from scratch
  registerGameTypes();
  Window window;
  g_gles = bench::openOffscreenGles("looks_bench", window);
  if (!g_gles) return 1;
  findMeshFiles();
  int status = bench::runWithTargets(
      argc, argv,
      {{bench::Target::Info, "BM_StuntFrameCheapestQuality", "BM_StuntFrameBestQuality", 0, 1, 0,
        "rendered 1280x720 frame (3D scene, shadow pass and HUD)"},
       {bench::Target::Info, "BM_ParseMeshFiles", "BM_ReadMeshFiles", 0, 1, 0, "parse of every mesh and plain read"},
       {bench::Target::SecondsAtMost, "BM_ParseMeshFiles", "", 0.05, 1, 0, "first load (all meshes)"},
       {bench::Target::SecondsAtMost, "BM_CompileShaders", "", 0.05, 1, 0, "first load (all shaders)"}});
  g_gles.reset();
  struct Limit {
    int q, drawCalls, triangles;
  };
  for (Limit l : {Limit{kBest, 150, 150000}, Limit{0, 60, 40000}}) {
    const FrameCost& c = g_busiest[l.q];
    if (c.drawCalls < 0) continue;  // filtered out
    const bool ok = c.drawCalls <= l.drawCalls && c.triangles <= l.triangles;
    std::printf("stunt level busiest frame at quality %d: %d draw calls (target <= %d; %d of them the camera pass's "
                "batches and effects), %d triangles (target <= %d) %s\n",
                l.q, c.drawCalls, l.drawCalls, c.worldDraws, c.triangles, l.triangles, ok ? "ok" : "MISSED");
    if (!ok) status = 1;
  }
  std::printf("units: ms per rendered frame (scene_pixels: pixels of its 3D scene), ms per pass over all %zu mesh "
              "files, ms per shader set\n",
              g_meshFiles.size());
  return status;
}
