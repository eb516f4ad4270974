// Mixing cost of the game's audio: 32 looping voices (every channel audible) into one device
// buffer of 1024 stereo frames, against a bare loop that resamples and adds the same clips
// with fixed gains. The mixer adds gain ramps, pan and loop handling under one lock.
//
// And a frame of a run without an audio device: 32 spatial looping sources behind a listener,
// their pitch set every frame as a car's engine sound is; all such a frame must do is move each
// voice on by the frame's time at its pitch, which the baseline does with a bare loop. The
// set-up fails when the voices do not advance or a steady frame allocates.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "allocation_hook.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "ratio_report.h"

using namespace zelk;

namespace {
constexpr int kVoices = AudioSystem::kMaxAudibleVoices;
constexpr int kFrames = 1024;
constexpr int kDeviceRate = 48000;

std::shared_ptr<AudioClip> tone(int i) {
  std::vector<float> s(22050);
  for (size_t n = 0; n < s.size(); ++n) s[n] = std::sin(float(n) * 0.01f * float(i + 1));
  return AudioClip::fromSamples(std::move(s), 1, 22050);
}

void BM_MixVoices(benchmark::State& state) {
  Engine e;
  AudioSystem& sys = AudioSystem::install(e);
  for (int i = 0; i < kVoices; ++i) {
    auto* s = e.createObject("Voice")->addComponent<AudioSource>();
    s->setClip(tone(i));
    s->loop = true;
    s->stereoPan = float(i) / kVoices * 2 - 1;
    s->Play();
  }
  e.runFrame(1.0 / 60);  // steer once: gains, priorities
  std::vector<float> out(2 * kFrames);
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    sys.mix(out.data(), kFrames, kDeviceRate);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixVoices);

void BM_RawMix(benchmark::State& state) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (int i = 0; i < kVoices; ++i) clips.push_back(tone(i));
  std::vector<double> pos(kVoices, 0.0);
  std::vector<float> out(2 * kFrames);
  const double step = 22050.0 / kDeviceRate;
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (int v = 0; v < kVoices; ++v) {
      const auto& s = clips[v]->samples;
      const double len = double(s.size());
      double p = pos[v];
      for (int f = 0; f < kFrames; ++f) {
        if (p >= len) p -= len;
        size_t i0 = size_t(p), i1 = i0 + 1 < s.size() ? i0 + 1 : 0;
        float t = float(p - double(i0));
        float x = s[i0] + (s[i1] - s[i0]) * t;
        out[f * 2] += x * 0.5f;
        out[f * 2 + 1] += x * 0.5f;
        p += step;
      }
      pos[v] = p;
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_RawMix);

constexpr double kFrameSeconds = 1.0 / 60;

void BM_AudioFrameWithoutDevice(benchmark::State& state) {
  Engine e;
  AudioSystem& sys = AudioSystem::install(e);
  e.createObject("Ears")->addComponent<AudioListener>();
  std::vector<AudioSource*> sources;
  for (int i = 0; i < kVoices; ++i) {
    SceneObject* o = e.createObject("Engine");
    o->setPosition({float(i), 0, 10});
    auto* s = o->addComponent<AudioSource>();
    s->setClip(tone(i));
    s->loop = true;
    s->spatialBlend = 1;
    s->Play();
    sources.push_back(s);
  }
  float pitch = 1;
  auto frame = [&] {
    pitch = pitch > 1.5f ? 0.8f : pitch + 0.01f;
    for (AudioSource* s : sources) s->pitch = pitch;
    e.runFrame(kFrameSeconds);
  };
  for (int i = 0; i < 10; ++i) frame();
  const float before = sources[0]->time();
  const long allocated = zelk::bench::allocations();
  for (int i = 0; i < 10; ++i) frame();
  if (sys.deviceOpen() || sys.voiceCount() != size_t(kVoices) || !(sources[0]->time() > before)) {
    state.SkipWithError("the voices are not playing and advancing without a device");
    return;
  }
  if (const long n = zelk::bench::allocations() - allocated; n != 0) {
    state.SkipWithError(("a steady frame allocates: " + std::to_string(n) + " in 10 frames").c_str());
    return;
  }
  for (auto _ : state) frame();
}
BENCHMARK(BM_AudioFrameWithoutDevice);

void BM_RawAdvance(benchmark::State& state) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (int i = 0; i < kVoices; ++i) clips.push_back(tone(i));
  std::vector<double> pos(kVoices, 0.0);
  float pitch = 1;
  for (auto _ : state) {
    pitch = pitch > 1.5f ? 0.8f : pitch + 0.01f;
    for (int v = 0; v < kVoices; ++v) {
      const double len = double(clips[v]->frames());
      pos[v] = std::fmod(pos[v] + kFrameSeconds * pitch * clips[v]->sampleRate, len);
    }
    benchmark::DoNotOptimize(pos.data());
  }
}
BENCHMARK(BM_RawAdvance);

}  // namespace

int main(int argc, char** argv) {
  using zelk::bench::Target;
  return zelk::bench::runWithTargets(argc, argv,
                                     {{Target::AtMost, "BM_MixVoices", "BM_RawMix", 1.5},
                                      {Target::AtMost, "BM_AudioFrameWithoutDevice", "BM_RawAdvance", 3, 1, 0, "frame"}});
}
