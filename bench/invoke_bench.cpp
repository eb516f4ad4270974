// Delayed calls: Component::invoke(name, 0) and the frame that fires it, with 10,000 other calls
// pending, per call. The baseline is the bare cost of one push and pop on a binary heap of that
// size plus an indirect call, for scale.
#include <functional>
#include <queue>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "ratio_report.h"

namespace {

constexpr int kPending = 10000;

class Fuse : public zelk::Component {
  ZELK_COMPONENT(Fuse)
 public:
  int fired = 0;
  void Fire() { ++fired; }
  void Later() {}
  static void bind(zelk::TypeBuilder<Fuse>& b) { b.method("Fire", &Fuse::Fire).method("Later", &Fuse::Later); }
};

// Calls per frame: 1 measures the whole frame around a single call; 100 the call itself.
void invokeAndFire(benchmark::State& state) {
  zelk::Log::setEcho(false);
  const int perFrame = int(state.range(0));
  zelk::Engine e;
  // The pending calls are spread over many components, as a level's timers and hazards are.
  for (int i = 0; i < kPending / 10; ++i) {
    auto* f = e.createObject("Waiting")->addComponent<Fuse>();
    for (int k = 0; k < 10; ++k) f->invoke("Later", 1e6f + float(i * 10 + k));
  }
  Fuse* fuse = e.createObject("Fuse")->addComponent<Fuse>();
  e.runFrame(1.0 / 60);
  for (auto _ : state) {
    for (int i = 0; i < perFrame; ++i) fuse->invoke("Fire", 0);
    e.runFrame(1.0 / 60);
  }
  if (fuse->fired != int(state.iterations()) * perFrame) state.SkipWithError("calls did not fire");
  state.SetItemsProcessed(state.iterations() * perFrame);
}

void heapBaseline(benchmark::State& state) {
  struct Item {
    double due;
    uint64_t seq;
    bool operator>(const Item& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  std::priority_queue<Item, std::vector<Item>, std::greater<>> q;
  uint64_t seq = 0;
  for (int i = 0; i < kPending; ++i) q.push({1e6 + i, seq++});
  int fired = 0;
  std::function<void()> call = [&] { ++fired; };
  double now = 0;
  for (auto _ : state) {
    q.push({now, seq++});
    now += 1.0 / 60;
    q.pop();
    call();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(fired);
}

}  // namespace

BENCHMARK(invokeAndFire)->Name("invoke_and_fire")->Arg(1);
BENCHMARK(invokeAndFire)->Name("invoke_and_fire_batched")->Arg(100);
BENCHMARK(heapBaseline)->Name("heap_push_pop_call");

int main(int argc, char** argv) {
  using zelk::bench::Target;
  return zelk::bench::runWithTargets(argc, argv,
                                     {{Target::SecondsAtMost, "invoke_and_fire", "", 1e-6},
                                      {Target::SecondsAtMost, "invoke_and_fire_batched", "", 1e-6, 100},
                                      {Target::Info, "invoke_and_fire_batched", "heap_push_pop_call", 0, 100}});
}
