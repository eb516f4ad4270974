// UI animation runs per frame: one Engine::runFrame advancing 10,000 tweens started by the
// animation runner (2,500 looping panels, each animating scale, rotation, anchored position and
// opacity), against a bare loop that eases the same 10,000 values and writes them to plain
// structs.
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_runner.h"
#include "platform/tween/tweens.h"

#include "allocation_hook.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ratio_report.h"
#include "ui_anim/ui_view_animation_events.h"

namespace {

constexpr int kPanels = 2500;
constexpr int kPerPanel = 4;  // scale, rotate, move, fade
constexpr int kTweens = kPanels * kPerPanel;
constexpr float kFrame = 1.0f / 60;  // seconds
constexpr float kRun = 0.75f;        // seconds per run

zelk::UIAnimationEvent loopEvent() {
  zelk::UIAnimationEvent e;
  e.Time = kRun;
  e.loopType = 2;  // ping-pong: never ends
  e.easeType = 16;
  e.Scale.enabled = true;
  e.Scale.Scale = {1.2f, 1.2f, 1};
  e.Rotate.enabled = true;
  e.Rotate.Rotate = {0, 0, 10};
  e.Move.enabled = true;
  e.Move.Move = {0, 40, 0};
  e.Fade.enabled = true;
  e.Fade.Alpha = 0.5f;
  return e;
}

void uiTweenFrame(benchmark::State& state) {
  zelk::Log::setEcho(false);
  zelk::Engine e;
  zelk::registerTypes<zelk::UIViewAnimationEvents>();
  zelk::SceneObject* canvas = e.createObject("Canvas");
  // No Canvas component: its layout and drawing are not what is measured.
  std::vector<zelk::UIViewAnimationEvents*> views;
  for (int i = 0; i < kPanels; ++i) {
    zelk::SceneObject* p = e.createObject("Panel", canvas);
    p->setActive(false);  // configured first, shown when switched on
    p->addComponent<zelk::RectTransform>();
    p->addComponent<zelk::Image>();
    auto* v = p->addComponent<zelk::UIViewAnimationEvents>();
    v->StartBehavior = zelk::ShowOnEnable;
    v->OnShow.enabled = false;
    v->Loop = loopEvent();
    views.push_back(v);
  }
  for (auto* v : views) v->object().setActive(true);  // shows, then starts the loop
  e.runFrame(kFrame);  // the tweens join the engine's runner and take their first steps
  e.runFrame(kFrame);
  int live = 0;
  e.visitObjects(false, [&](zelk::SceneObject& o) {
    live += zelk::Tweens::count(o);
    return true;
  });
  const zelk::TweenRunner* runner = zelk::TweenRunner::find(e);
  if (live != kTweens || !runner || runner->liveCount() != kTweens) {
    state.SkipWithError(("the runner did not hold 4 tweens per panel: " + std::to_string(live)).c_str());
    return;
  }
  // And they move their panels: one frame changes every panel's scale, rotation, anchored
  // position and opacity.
  struct Look {
    zelk::Vec3 scale;
    zelk::Quat rotation;
    zelk::Vec2 position;
    float alpha;
  };
  auto look = [](zelk::UIViewAnimationEvents* v) {
    const zelk::SceneObject& o = v->object();
    return Look{o.localScale(), o.localRotation(), o.getComponent<zelk::RectTransform>()->anchoredPosition,
                o.getComponent<zelk::Image>()->color.a};
  };
  std::vector<Look> before;
  for (auto* v : views) before.push_back(look(v));
  e.runFrame(kFrame);
  int moved = 0;
  for (size_t i = 0; i < views.size(); ++i) {
    const Look a = before[i], b = look(views[i]);
    moved += a.scale.x != b.scale.x && a.rotation.z != b.rotation.z && a.position.y != b.position.y && a.alpha != b.alpha;
  }
  if (moved != kPanels) {
    state.SkipWithError(("not every panel moved in a frame: " + std::to_string(moved)).c_str());
    return;
  }
  // Steady state allocates nothing: a second of frames, in which every tween ends a run and
  // starts the next with their messages (after a first second, in which each message finds
  // its receivers).
  for (int i = 0; i < 60; ++i) e.runFrame(kFrame);
  const long allocated = zelk::bench::allocations();
  for (int i = 0; i < 60; ++i) e.runFrame(kFrame);
  if (const long n = zelk::bench::allocations() - allocated; n != 0) {
    state.SkipWithError(("the frames allocated " + std::to_string(n) + " times in a second").c_str());
    return;
  }
  for (auto _ : state) e.runFrame(kFrame);
  state.SetItemsProcessed(int64_t(state.iterations()) * kTweens);
}

// The same work without the facility: per panel, advance the four runs' time, ping-pong it, ease
// it, and write the results where the tweens write them (a scale, a rotation made from Euler
// angles, an anchored position, an opacity).
struct PlainPanel {
  zelk::Vec3 scale{1, 1, 1};
  zelk::Quat rotation;
  zelk::Vec2 position;
  float alpha = 1;
};

void bareEaseLoop(benchmark::State& state) {
  std::vector<float> elapsed(kTweens, 0);
  std::vector<char> backward(kTweens, 0);
  std::vector<PlainPanel> panels(kPanels);
  auto progress = [&](size_t i) {
    float t = elapsed[i] + kFrame;
    if (t >= kRun) {
      t -= kRun;
      backward[i] = !backward[i];
    }
    elapsed[i] = t;
    const float p = t / kRun;
    return zelk::ease(zelk::EaseType(16), backward[i] ? 1 - p : p);
  };
  for (auto _ : state) {
    for (size_t k = 0; k < size_t(kPanels); ++k) {
      PlainPanel& p = panels[k];
      const size_t i = k * kPerPanel;
      const float s = 1 + 0.2f * progress(i);
      p.scale = {s, s, 1};
      p.rotation = zelk::Quat::euler({0, 0, 10 * progress(i + 1)});
      p.position = {0, 40 * progress(i + 2)};
      p.alpha = 1 - 0.5f * progress(i + 3);
    }
    benchmark::DoNotOptimize(panels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kTweens);
}

}  // namespace

BENCHMARK(uiTweenFrame)->Name("engine_frame_10k_ui_animation_tweens");
BENCHMARK(bareEaseLoop)->Name("bare_ease_and_write_10k");

int main(int argc, char** argv) {
  using zelk::bench::Target;
  return zelk::bench::runWithTargets(
      argc, argv,
      {{Target::AtMost, "engine_frame_10k_ui_animation_tweens", "bare_ease_and_write_10k", 2, 1, 0, "frame (10,000 tweens)"}});
}
