// Tweens per frame: one Engine::runFrame advancing 10,000 running value tweens (100 objects with
// 100 each, every step handed to an update function), against a bare loop that evaluates the
// same ease curves for 10,000 values and stores them.
#include <vector>

#include "allocation_hook.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweens.h"
#include "ratio_report.h"

namespace {

constexpr int kTweens = 10000;
constexpr int kObjects = 100;
constexpr float kFrame = 1.0f / 60;  // seconds

// The curves the tweens use, a mix of cheap and costly ones as UI animations pick them.
zelk::EaseType curveOf(int i) { return zelk::EaseType(i % zelk::kEaseTypeCount); }
float durationOf(int i) { return 0.5f + float(i % 7) * 0.25f; }  // seconds

void tweenFrame(benchmark::State& state) {
  zelk::Log::setEcho(false);
  zelk::Engine e;
  std::vector<float> values(kTweens, 0);
  std::vector<zelk::SceneObject*> objects;
  for (int i = 0; i < kObjects; ++i) objects.push_back(e.createObject("Tweened"));
  for (int i = 0; i < kTweens; ++i) {
    zelk::TweenArgs a{{"from", 0.0f}, {"to", 100.0f}, {"time", durationOf(i)}, {"easetype", int(curveOf(i))},
                      {"looptype", "loop"}};
    float* out = &values[size_t(i)];
    a.onUpdate([out](const zelk::Variant& v) { *out = std::get<float>(v); });
    zelk::Tweens::valueTo(*objects[size_t(i % kObjects)], a);
  }
  e.runFrame(kFrame);  // the tweens join the engine's runner; from here on every frame steps all
  e.runFrame(kFrame);
  auto live = [&] {
    int n = 0;
    e.visitObjects(false, [&](zelk::SceneObject& o) {
      n += zelk::Tweens::count(o);
      return true;
    });
    return n;
  };
  // Every tween runs and hands a new value over in each frame.
  const std::vector<float> before = values;
  e.runFrame(kFrame);
  int changed = 0;
  for (size_t i = 0; i < values.size(); ++i) changed += values[i] != before[i];
  if (live() != kTweens || changed != kTweens) {
    state.SkipWithError(("not every tween ran: " + std::to_string(live()) + " live, " + std::to_string(changed) +
                         " values changed")
                            .c_str());
    return;
  }
  // Steady state allocates nothing: two seconds of frames, in which every tween loops.
  const long allocated = zelk::bench::allocations();
  for (int i = 0; i < 120; ++i) e.runFrame(kFrame);
  if (const long n = zelk::bench::allocations() - allocated; n != 0) {
    state.SkipWithError(("the frames allocated " + std::to_string(n) + " times in two seconds").c_str());
    return;
  }
  for (auto _ : state) {
    e.runFrame(kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kTweens);
  if (live() != kTweens) state.SkipWithError("a tween stopped");
}

// The same work without the facility: advance each value's time, wrap it like a loop, ease it.
void bareEaseLoop(benchmark::State& state) {
  std::vector<float> elapsed(kTweens, 0), duration(kTweens), values(kTweens, 0);
  std::vector<zelk::EaseType> curve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    duration[size_t(i)] = durationOf(i);
    curve[size_t(i)] = curveOf(i);
  }
  for (auto _ : state) {
    for (size_t i = 0; i < size_t(kTweens); ++i) {
      float t = elapsed[i] + kFrame;
      if (t >= duration[i]) t -= duration[i];
      elapsed[i] = t;
      values[i] = 100.0f * zelk::ease(curve[i], t / duration[i]);
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kTweens);
}

}  // namespace

BENCHMARK(tweenFrame)->Name("engine_frame_10k_value_tweens");
BENCHMARK(bareEaseLoop)->Name("bare_ease_loop_10k");

int main(int argc, char** argv) {
  using zelk::bench::Target;
  return zelk::bench::runWithTargets(argc, argv,
                                     {{Target::AtMost, "engine_frame_10k_value_tweens", "bare_ease_loop_10k", 2, 1, 0,
                                       "frame (10,000 tweens)"}});
}
