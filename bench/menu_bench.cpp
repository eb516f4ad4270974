// The main menu scene: loading it (its file and every template it instances, from text to the
// end of the first frame) against the bare JSON parse of the same files; and the
// draw calls of a garage frame (the 3D turntable with one vehicle model under the garage panel)
// drawn by the GLES 3.0 backend through SDL's offscreen driver, which must stay at 200 or fewer.
#include <epoxy/gl.h>
#include <algorithm>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/window.h"
#include "platform/core/engine.h"
#include "platform/core/event_list.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/register_types.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scene_object.h"
#include "platform/render/gl_backend.h"
#include "platform/render/renderer.h"
#include "platform/store/preferences.h"
#include "platform/ui/text.h"
#include "offscreen_gles.h"
#include "ratio_report.h"

namespace {

using namespace zelk;

constexpr int kStoredCoins = 4321;
const char* kMenuScene = "scenes/main_menu.json";

// Collects the template files a scene text instances ("template": "templates/...json"), and
// theirs, each once: the same files the scene load reads.
void templateFiles(const nlohmann::json& node, std::vector<std::string>& out) {
  if (node.is_object()) {
    auto t = node.find("template");
    if (t != node.end() && t->is_string()) {
      const std::string& file = t->get_ref<const std::string&>();
      if (file.size() > 5 && file.ends_with(".json") && std::find(out.begin(), out.end(), file) == out.end()) {
        out.push_back(file);
        if (auto text = Files::readResource(file)) templateFiles(nlohmann::json::parse(*text), out);
      }
    }
  }
  if (node.is_structured())
    for (const auto& child : node) templateFiles(child, out);
}

std::shared_ptr<RenderBackend> g_gles;
int g_garageDrawCalls = -1;
bool g_setUpFailed = false;  // a subject that did not do its work fails the run

void fail(benchmark::State& state, const char* problem) {
  g_setUpFailed = true;
  state.SkipWithError(problem);
}

// A returning player's menu: named already (no profile editor), with a balance to show.
std::unique_ptr<Engine> newEngine() {
  auto e = std::make_unique<Engine>();
  e->setService<Preferences>(Preferences::inMemory());
  e->installRegisteredModules();
  e->scenes().loadSceneList();
  prefs().setString("DriverName", "Sam");
  prefs().setInt("TotalCoins", kStoredCoins);
  return e;
}

// What the load must have done: the main panel open, its coin label showing the stored balance.
const char* menuProblem(Engine& e) {
  SceneObject* main = e.find("Canvas/MainPanel");
  if (!main || !main->activeInHierarchy()) return "the main panel is not open";
  SceneObject* coins = e.find("Canvas/MainPanel/Coins/Value");
  Text* t = coins ? coins->getComponent<Text>() : nullptr;
  if (!t || t->text != std::to_string(kStoredCoins)) return "the coin label does not show the stored balance";
  return nullptr;
}

void BM_MainMenuLoad(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto e = newEngine();
    state.ResumeTiming();
    bool loaded = e->scenes().loadSceneNow("MainMenu");
    e->runFrame(1.0 / 60);
    state.PauseTiming();
    if (!loaded) return fail(state, "MainMenu did not load");
    if (const char* p = menuProblem(*e)) return fail(state, p);
    e.reset();  // tearing the scene down is not part of loading it
    state.ResumeTiming();
  }
}

void BM_MainMenuJsonParse(benchmark::State& state) {
  auto scene = Files::readResource(kMenuScene);
  if (!scene) return fail(state, "the menu scene is missing");
  std::vector<std::string> files;
  templateFiles(nlohmann::json::parse(*scene), files);
  std::vector<std::string> texts{*scene};
  for (const std::string& f : files) {
    auto t = Files::readResource(f);
    if (!t) return fail(state, "a template of the menu is missing");
    texts.push_back(*t);
  }
  state.counters["files"] = double(texts.size());
  for (auto _ : state)
    for (const std::string& t : texts) {
      auto doc = nlohmann::json::parse(t);
      benchmark::DoNotOptimize(doc);
    }
}

// The garage opened as its button opens it, after the turntable's first frames.
std::unique_ptr<Engine> garageEngine(const char** problem) {
  auto e = newEngine();
  *problem = nullptr;
  if (!e->scenes().loadSceneNow("MainMenu")) return *problem = "MainMenu did not load", nullptr;
  e->runFrame(1.0 / 60);
  SceneObject* handlers = e->find("MenuHandlers");
  if (!handlers || !callOperation(*handlers, "MainMenuSceneHandler", "GarageButtonPressed", {}))
    return *problem = "the garage button's operation is missing", nullptr;
  for (int i = 0; i < 3; ++i) e->runFrame(1.0 / 60);
  SceneObject* garage = e->find("Canvas/Garage");
  SceneObject* model = e->find("GarageStage/Turntable/Vehicles/Sedan");
  if (!garage || !garage->activeInHierarchy()) *problem = "the garage panel is not open";
  else if (!model || !model->activeInHierarchy()) *problem = "no vehicle model is shown";
  return e;
}

void BM_GarageFrame(benchmark::State& state) {
  const char* problem = nullptr;
  auto e = garageEngine(&problem);
  if (problem) return fail(state, problem);
  Renderer::setBackend(g_gles);
  for (auto _ : state) {
    e->runFrame(1.0 / 60);
    glFinish();  // the frame's GPU work belongs to the frame
  }
  g_garageDrawCalls = Renderer::stats().drawCalls;
  state.counters["draw_calls"] = g_garageDrawCalls;
  Renderer::setBackend(nullptr);
}

// Medians of five runs each: on a shared machine a single run of either can catch a busy spell.
BENCHMARK(BM_MainMenuLoad)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_MainMenuJsonParse)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Log::setEcho(false);
  registerGameTypes();
  Window window;
  g_gles = bench::openOffscreenGles("menu_bench", window);
  if (!g_gles) return 1;
  int status = bench::runWithTargets(argc, argv, {{bench::Target::AtMost, "BM_MainMenuLoad", "BM_MainMenuJsonParse", 2}});
  g_gles.reset();
  if (g_setUpFailed) status = 1;
  if (g_garageDrawCalls >= 0) {
    bool ok = g_garageDrawCalls <= 200;
    std::printf("garage frame: %d draw calls per frame (target <= 200) %s\n", g_garageDrawCalls, ok ? "ok" : "MISSED");
    if (!ok) status = 1;
  }
  return status;
}
