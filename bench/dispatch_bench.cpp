// Per-frame dispatch: one Engine::runFrame over 10,000 components that each override update(),
// against a bare loop of 10,000 virtual calls over heap objects.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "ratio_report.h"

namespace {

constexpr int kComponents = 10000;

class FrameCounter : public zelk::Component {
  ZELK_COMPONENT(FrameCounter)
 public:
  int frames = 0;
  void update() override { ++frames; }
  static void bind(zelk::TypeBuilder<FrameCounter>& b) { b.field("frames", &FrameCounter::frames, 0); }
};

void engineFrame(benchmark::State& state) {
  zelk::Log::setEcho(false);
  zelk::Engine e;
  std::vector<FrameCounter*> counters;
  for (int i = 0; i < kComponents; ++i) counters.push_back(e.createObject("Counter")->addComponent<FrameCounter>());
  e.runFrame(1.0 / 60);  // first-frame calls: from here on every frame is dispatch only
  for (auto _ : state) e.runFrame(1.0 / 60);
  if (counters.back()->frames != int(state.iterations()) + 1) state.SkipWithError("a component was not updated");
}

struct Base {
  virtual ~Base() = default;
  virtual void tick() = 0;
};
struct Ticker : Base {
  int frames = 0;
  void tick() override { ++frames; }
};
// A second override keeps the call site truly virtual.
struct OtherTicker : Base {
  int frames = 0;
  void tick() override { frames += 2; }
};

void virtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Base>> objects;
  for (int i = 0; i < kComponents; ++i) {
    if (i == kComponents / 2) objects.push_back(std::make_unique<OtherTicker>());
    else objects.push_back(std::make_unique<Ticker>());
  }
  for (auto _ : state) {
    for (auto& o : objects) o->tick();
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(engineFrame)->Name("engine_frame_10k_updates");
BENCHMARK(virtualLoop)->Name("virtual_loop_10k");

int main(int argc, char** argv) {
  using zelk::bench::Target;
  return zelk::bench::runWithTargets(argc, argv, {{Target::AtMost, "engine_frame_10k_updates", "virtual_loop_10k", 2}});
}
