// UI cost per frame on a canvas of 2,000 elements: laying it out and hit-testing it, the input
// phase of a frame without pointer events (layout plus keyboard / gamepad navigation) and the
// whole UI frame (input phase, visual state, layout, draw list). Each is held against a bare loop
// placing and point-testing the same rectangles in a flat array (the shortest plain code doing
// that work) and against a fixed 16.7 ms frame budget.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/register_types.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_module.h"
#include "ratio_report.h"

namespace {

using namespace zelk;

constexpr int kRows = 100, kPerRow = 19;  // 100 rows + 1,900 cells = 2,000 elements
constexpr int kHitsPerFrame = 10;         // pointer events a busy multi-touch frame carries
int g_elements = 0;

// A scaled canvas of rows laid out by horizontal groups; cells are images, every fourth a
// button, every fifth with a label.
std::unique_ptr<Engine> uiEngine() {
  auto e = std::make_unique<Engine>();
  e->installRegisteredModules();
  SceneObject* root = e->createObject("Canvas");
  auto* canvas = root->addComponent<Canvas>();
  canvas->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  g_elements = 0;
  for (int r = 0; r < kRows; ++r) {
    SceneObject* row = e->createObject("Row" + std::to_string(r), root);
    auto* rt = row->addComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, 7};
    rt->anchoredPosition = {0, -7.2f * float(r)};
    auto* group = row->addComponent<HorizontalLayoutGroup>();
    group->spacing = 2;
    group->childForceExpandWidth = false;
    ++g_elements;
    for (int c = 0; c < kPerRow; ++c) {
      SceneObject* cell = e->createObject("Cell" + std::to_string(c), row);
      cell->addComponent<RectTransform>()->sizeDelta = {64, 7};
      if (c % 5 == 0) {
        auto* t = cell->addComponent<Text>();
        t->text = "Item";
        t->fontSize = 6;
      } else {
        cell->addComponent<Image>()->color = {0.2f, 0.4f, 0.8f, 1};
      }
      if (c % 4 == 0) cell->addComponent<Button>();
      ++g_elements;
    }
  }
  e->runFrame(1.0 / 60);
  return e;
}

std::vector<Vec2> hitPoints() {
  std::vector<Vec2> pts;
  for (int i = 0; i < kHitsPerFrame; ++i)
    pts.push_back({float(Screen::width()) * (0.05f + 0.09f * float(i)), float(Screen::height()) * (0.95f - 0.09f * float(i))});
  return pts;
}

// One frame's pointer work: lay the canvas out and hit-test the points; returns the hits.
int layoutAndHitTest(Engine& e, UiModule& ui, const std::vector<Vec2>& pts) {
  ui.layout(e);
  int hits = 0;
  for (Vec2 p : pts) hits += ui.raycast(p) != nullptr;
  return hits;
}

void BM_UiLayoutAndHitTest(benchmark::State& state) {
  auto e = uiEngine();
  UiModule* ui = UiModule::of(*e);
  auto pts = hitPoints();
  int hits = 0;
  for (auto _ : state) hits += layoutAndHitTest(*e, *ui, pts);
  benchmark::DoNotOptimize(hits);
  state.counters["elements"] = double(ui->nodes().size());
}

void BM_UiWholeFrame(benchmark::State& state) {
  auto e = uiEngine();
  UiModule* ui = UiModule::of(*e);
  auto pts = hitPoints();
  int hits = 0;
  for (auto _ : state) {
    hits += layoutAndHitTest(*e, *ui, pts);
    ui->render(*e);  // visual state, layout again, draw list
  }
  benchmark::DoNotOptimize(hits);
  state.counters["vertices"] = double(e->service<UiDrawList>()->vertices.size());
}

// Phase 1 of a frame without pointer events: layout for navigation, then the navigation pass
// over every element (finding the menu panel and the usable controls).
void BM_UiInputPhase(benchmark::State& state) {
  auto e = uiEngine();
  UiModule* ui = UiModule::of(*e);
  for (auto _ : state) ui->afterInput(*e);
  benchmark::DoNotOptimize(ui->nodes().size());
}

// The floor: the same 2,000 rectangles placed by a 2D affine map and point-tested, with no
// scene objects, components or groups involved.
void BM_BareRectLoop(benchmark::State& state) {
  struct Box {
    Rect local;
    Affine2 toScreen, fromScreen;
  };
  std::vector<Box> boxes(size_t(kRows * (kPerRow + 1)));
  auto pts = hitPoints();
  int hits = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      float x = float(i % 20) * 66, y = float(i / 20) * 7.2f;
      boxes[i].local = {-32, -3.5f, 64, 7};
      boxes[i].toScreen = Affine2::translation({x, 720 - y}) * Affine2::scaling({1, 1});
      boxes[i].fromScreen = boxes[i].toScreen.inverse();
    }
    for (Vec2 p : pts)
      for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
        if (it->local.contains(it->fromScreen.apply(p))) {
          ++hits;
          break;
        }
  }
  benchmark::DoNotOptimize(hits);
}

BENCHMARK(BM_UiLayoutAndHitTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiWholeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiInputPhase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareRectLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Log::setEcho(false);
  registerGameTypes();
  Screen::set(1280, 720);
  using bench::Target;
  constexpr double kBudget = 0.0167;  // seconds of a 60 Hz frame
  std::printf("units: microseconds per frame of the UI work named; budget: a 16.7 ms frame\n");
  int status = bench::runWithTargets(
      argc, argv,
      {// Against the same rectangles placed and tested by a bare loop over a flat array.
       {Target::AtMost, "BM_UiLayoutAndHitTest", "BM_BareRectLoop", 15, 1, 0, "frame"},
       {Target::AtMost, "BM_UiInputPhase", "BM_BareRectLoop", 15, 1, 0, "frame"},
       {Target::Info, "BM_UiWholeFrame", "BM_BareRectLoop", 0, 1, 0, "frame"},
       // Against the frame: a canvas this size leaves nearly all of it to the game.
       {Target::BudgetAtMost, "BM_UiLayoutAndHitTest", "", 0.02, 1, kBudget, "frame"},
       {Target::BudgetAtMost, "BM_UiInputPhase", "", 0.02, 1, kBudget, "frame"},
       {Target::BudgetAtMost, "BM_UiWholeFrame", "", 0.05, 1, kBudget, "frame"}});
  std::printf("canvas of %d elements, %d hit tests per frame\n", g_elements, kHitsPerFrame);
  return status;
}
