// Particle frames in a run that draws nothing: a box emitter holding about 1,500 particles (300
// emitted per second living 5 s), stepped one 60 Hz frame per iteration. What such a frame must do
// is draw the emission's random numbers and count which particles expire; the baseline does just
// that with the shortest plain code (three draws per particle, a queue of expiry times). The same
// emitter in a run that draws is printed beside it for scale: it moves and ages every particle.
#include <cstdlib>
#include <deque>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_draw_list.h"
#include "ratio_report.h"

using namespace zelk;

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr float kRate = 300, kLifetime = 5;

ParticleSystem* makeEmitter(Engine& e) {
  auto* ps = e.createObject("Snow")->addComponent<ParticleSystem>();
  ps->shape = EmitShape::Box;
  ps->shapeSize = {40, 1, 40};
  ps->startSpeed = 0;
  ps->gravityModifier = 0.05f;
  ps->emissionRate = kRate;
  ps->startLifetime = kLifetime;
  ps->maxParticles = 2000;
  ps->duration = 1e6f;
  for (int i = 0; i < int((kLifetime + 1) / kFrame); ++i) ps->simulate(kFrame);  // to steady state
  return ps;
}

void runEmitter(benchmark::State& state, bool draws) {
  Random::seed(1);
  Engine e;
  if (draws) e.setService<UiDrawList>(std::make_shared<UiDrawList>());
  ParticleSystem* ps = makeEmitter(e);
  const int steady = ps->particleCount();
  if (Renderer::drawsNothing(e) == draws || steady < 1400 || steady > 1600) {
    state.SkipWithError("the emitter is not holding about 1,500 particles in the run it names");
    return;
  }
  for (auto _ : state) ps->simulate(kFrame);
  if (std::abs(ps->particleCount() - steady) > 50) state.SkipWithError("the emitter stopped emitting or expiring");
}

void BM_ParticleFrameDrawingNothing(benchmark::State& state) { runEmitter(state, false); }
BENCHMARK(BM_ParticleFrameDrawingNothing);

void BM_ParticleFrameDrawn(benchmark::State& state) { runEmitter(state, true); }
BENCHMARK(BM_ParticleFrameDrawn);

// The same random draws and expiry by a queue of expiry times; the emission clock as the emitter's.
void BM_PlainEmitAndExpire(benchmark::State& state) {
  Random::seed(1);
  std::deque<double> expiry;
  double clock = 0;
  float owed = 0;
  auto frame = [&] {
    clock += kFrame;
    while (!expiry.empty() && expiry.front() <= clock) expiry.pop_front();
    owed += kRate * kFrame;
    int n = int(owed);
    owed -= float(n);
    for (int i = 0; i < n; ++i) {
      float x = Random::range(-0.5f, 0.5f), y = Random::range(-0.5f, 0.5f), z = Random::range(-0.5f, 0.5f);
      benchmark::DoNotOptimize(x + y + z);
      expiry.push_back(clock + kLifetime);
    }
  };
  for (int i = 0; i < int((kLifetime + 1) / kFrame); ++i) frame();
  if (expiry.size() < 1400) state.SkipWithError("the plain queue is not holding about 1,500 particles");
  for (auto _ : state) frame();
}
BENCHMARK(BM_PlainEmitAndExpire);

}  // namespace

int main(int argc, char** argv) {
  using zelk::bench::Target;
  return zelk::bench::runWithTargets(
      argc, argv,
      {{Target::AtMost, "BM_ParticleFrameDrawingNothing", "BM_PlainEmitAndExpire", 2.0, 1, 0, "frame"},
       {Target::Info, "BM_ParticleFrameDrawn", "BM_PlainEmitAndExpire", 0, 1, 0, "frame"}});
}
