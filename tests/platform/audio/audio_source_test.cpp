// Sound sources in running scenes: play state and time without an audio device, loops and
// one-shots, mixer groups and the listener volume, spatial roll-off, the mix itself.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/scene_object.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {

AudioSource* sourceOn(TestGame& g, const char* object) {
  SceneObject* o = g.find(object);
  return o ? o->getComponent<AudioSource>() : nullptr;
}

// The shared mixer asset keeps its parameters between tests; each test starts from the file.
struct MixerReset {
  ~MixerReset() {
    if (auto m = Assets::load<AudioMixer>("Sounds/AudioMixer/Music")) {
      m->clearFloat("MusicVolume");
      m->clearFloat("EffectsVolume");
    }
  }
};

const char* kLoopAndOneShot = R"({"format": 1, "objects": [
  {"name": "Engine", "components": [{"type": "AudioSource", "clip": "Sounds/Effects/Vehicle/EngineLoop",
                                     "loop": true}]},
  {"name": "Coin", "components": [{"type": "AudioSource", "clip": "Sounds/Effects/Coin"}]},
  {"name": "Click", "components": [{"type": "AudioSource", "clip": "Sounds/Effects/Clicks/ClickSound",
                                    "playOnCreate": false, "rolloffMode": "Linear"}]}]})";

// Summed magnitudes of the left and right channels of an interleaved stereo buffer.
struct ChannelLoudness {
  float left = 0, right = 0;
};
ChannelLoudness loudness(const std::vector<float>& out) {
  ChannelLoudness c;
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    c.left += std::fabs(out[i]);
    c.right += std::fabs(out[i + 1]);
  }
  return c;
}

}  // namespace

TEST(AudioSource, LoopKeepsPlayingOneShotEndsWithoutADevice) {
  TestGame g;
  ASSERT_TRUE(g.loadText(kLoopAndOneShot));
  g.step();
  AudioSource* engine = sourceOn(g, "Engine");
  AudioSource* coin = sourceOn(g, "Coin");
  AudioSource* click = sourceOn(g, "Click");
  ASSERT_TRUE(engine && coin && click);
  EXPECT_TRUE(engine->isPlaying());
  EXPECT_TRUE(coin->isPlaying());
  EXPECT_FALSE(click->isPlaying());  // play on create off

  g.stepSeconds(0.25);
  EXPECT_TRUE(coin->isPlaying());
  EXPECT_NEAR(coin->time(), 0.25, 0.02);
  g.stepSeconds(2.0);  // the 0.35 s coin is over; the 1 s engine loop went round twice
  EXPECT_FALSE(coin->isPlaying());
  EXPECT_TRUE(engine->isPlaying());
  EXPECT_LT(engine->time(), 1.0f);
  EXPECT_NEAR(engine->time(), 0.25, 0.03);
}

TEST(AudioSource, PlayRestartsStopPauseAndRealTime) {
  TestGame g;
  ASSERT_TRUE(g.loadText(kLoopAndOneShot));
  g.step();
  AudioSource* engine = sourceOn(g, "Engine");
  g.stepSeconds(0.5);
  engine->Play();  // from the beginning
  EXPECT_NEAR(engine->time(), 0.0, 1e-6);
  g.stepSeconds(0.2);
  engine->Pause();
  EXPECT_FALSE(engine->isPlaying());
  float at = engine->time();
  g.stepSeconds(0.5);
  EXPECT_FLOAT_EQ(engine->time(), at);
  engine->UnPause();
  g.engine().time().setTimeScale(0);  // a frozen game still hears its sounds
  g.stepSeconds(0.1);
  EXPECT_TRUE(engine->isPlaying());
  EXPECT_NEAR(engine->time(), at + 0.1, 0.02);
  EXPECT_TRUE(engine->call("Stop"));
  EXPECT_FALSE(engine->isPlaying());
  EXPECT_FLOAT_EQ(engine->time(), 0);

  // Turning the object off stops its sound; the pitch sets the pace.
  engine->pitch = 2;
  engine->Play();
  g.stepSeconds(0.2);
  EXPECT_NEAR(engine->time(), 0.4, 0.04);
  engine->object().setActive(false);
  EXPECT_FALSE(engine->isPlaying());
}

TEST(AudioSource, MixerDecibelsAndListenerVolumeSetTheLoudness) {
  MixerReset reset;
  TestGame g;
  ASSERT_TRUE(g.loadText(R"({"format": 1, "objects": [
    {"name": "Fx", "components": [{"type": "AudioSource", "clip": "Sounds/Effects/Coin", "volume": 0.5,
                                   "outputMixerGroup": "Sounds/AudioMixer/Music:Effects"}]},
    {"name": "Tune", "components": [{"type": "AudioSource", "clip": "Sounds/Music/Background Music", "loop": true,
                                     "outputMixerGroup": "Sounds/AudioMixer/Music:Master/Music"}]}]})"));
  g.step();
  AudioSource* fx = sourceOn(g, "Fx");
  AudioSource* tune = sourceOn(g, "Tune");
  auto mixer = Assets::load<AudioMixer>("Sounds/AudioMixer/Music");
  ASSERT_TRUE(fx && tune && mixer);
  struct Case { float effectsDb, musicDb, listener; float fx, tune; };
  const Case cases[] = {
      {0, 0, 1, 0.5f, 1.0f},
      {-20, 0, 1, 0.05f, 1.0f},
      {0, -20, 1, 0.5f, 0.1f},
      {-6.0206f, -80, 1, 0.25f, 0.0f},
      {0, 0, 0, 0.0f, 0.0f},  // the global mute
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(mixer->setFloat("EffectsVolume", c.effectsDb));
    ASSERT_TRUE(mixer->setFloat("MusicVolume", c.musicDb));
    AudioListener::setVolume(c.listener);
    EXPECT_NEAR(fx->effectiveVolume(), c.fx, 1e-4) << c.effectsDb << " " << c.listener;
    EXPECT_NEAR(tune->effectiveVolume(), c.tune, 1e-4) << c.musicDb << " " << c.listener;
  }
  AudioListener::setVolume(1);
  ASSERT_TRUE(mixer->setFloat("MusicVolume", 0));
  // A group found at run time, as the UI sound helpers find the effects group.
  tune->setOutputMixerGroup(mixer->findMatchingGroups("Effects").at(0));
  EXPECT_EQ(tune->outputMixerGroup.path, "Sounds/AudioMixer/Music:Master/Effects");
  ASSERT_TRUE(mixer->setFloat("EffectsVolume", -20));
  EXPECT_NEAR(tune->effectiveVolume(), 0.1f, 1e-4);
  tune->setOutputMixerGroup(nullptr);
  EXPECT_NEAR(tune->effectiveVolume(), 1.0f, 1e-4);
  // Sliders and toggles drive sources by name; muted sources keep their place in time.
  EXPECT_TRUE(tune->call("SetVolume", 0.25f));
  EXPECT_NEAR(tune->effectiveVolume(), 0.25f, 1e-5);
  EXPECT_TRUE(tune->call("SetMute", true));
  EXPECT_FLOAT_EQ(tune->effectiveVolume(), 0);
  EXPECT_TRUE(tune->isPlaying());
}

TEST(AudioSource, SpatialRolloffAndPanFollowTheListener) {
  TestGame g;
  ASSERT_TRUE(g.loadText(R"({"format": 1, "objects": [
    {"name": "Ears", "components": [{"type": "AudioListener"}]},
    {"name": "Horn", "position": [5, 0, 0],
     "components": [{"type": "AudioSource", "clip": "Sounds/Effects/Coin", "spatialBlend": 1,
                     "rolloffMode": "Linear", "minDistance": 1, "maxDistance": 11}]}]})"));
  g.step();
  AudioSource* horn = sourceOn(g, "Horn");
  ASSERT_TRUE(horn);
  EXPECT_NEAR(horn->effectiveVolume(), 0.6f, 1e-4);  // 4 of the 10 metres between min and max
  EXPECT_NEAR(horn->effectivePan(), 1.0f, 1e-4);      // straight to the right
  g.find("Ears")->setRotation(Quat::euler(0, 180, 0));  // turned round: now on the left
  EXPECT_NEAR(horn->effectivePan(), -1.0f, 1e-4);
  horn->spatialBlend = 0.5f;
  EXPECT_NEAR(horn->effectiveVolume(), 0.8f, 1e-4);
  horn->spatialBlend = 1;
  horn->object().setPosition({0, 0, 20});
  EXPECT_FLOAT_EQ(horn->effectiveVolume(), 0.0f);
  horn->rolloffMode = AudioRolloffMode::Logarithmic;
  EXPECT_NEAR(horn->effectiveVolume(), 1.0f / 11.0f, 1e-4);  // beyond max: held at min / max
}

TEST(AudioSource, MissingClipLogsOncePlaysNothing) {
  TestGame g;
  ASSERT_TRUE(g.loadText(kLoopAndOneShot));
  g.step();
  AudioSource* click = sourceOn(g, "Click");
  click->setClip("Sounds/Effects/Clicks/Gone");
  click->Play();
  click->setClip("Sounds/Effects/Clicks/Gone");
  click->Play();
  g.step();
  EXPECT_FALSE(click->isPlaying());
  int errors = 0;
  for (auto& l : g.log().lines())
    if (l.level == LogLevel::Error && l.text.find("Clicks/Gone") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);

  // A scene naming a missing sound still loads; the sound plays nothing and is reported once.
  std::string why;
  ASSERT_TRUE(g.loadText(R"({"format": 1, "objects": [
      {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "Sounds/NotThere"}]},
      {"name": "Quiet2", "components": [{"type": "AudioSource", "clip": "Sounds/NotThere"}]}]})", &why)) << why;
  g.step();
  EXPECT_FALSE(sourceOn(g, "Quiet")->isPlaying());
  EXPECT_EQ(sourceOn(g, "Quiet")->currentClip(), nullptr);
  errors = 0;
  for (auto& l : g.log().lines())
    if (l.level == LogLevel::Error && l.text.find("Sounds/NotThere") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
}

TEST(AudioSystem, MixResamplesPansAndAdvances) {
  TestGame g;
  ASSERT_TRUE(g.loadText(R"({"format": 1, "objects": [{"name": "S", "components": [{"type": "AudioSource",
      "clip": "Sounds/Effects/Vehicle/EngineLoop", "loop": true, "stereoPan": -1}]}]})"));
  g.step();
  AudioSource* s = sourceOn(g, "S");
  auto* sys = g.engine().module<AudioSystem>();
  ASSERT_TRUE(s && sys);
  const float before = s->time();
  std::vector<float> out(2 * 4410, 0.0f);
  sys->mix(out.data(), 4410, 44100);  // a tenth of a second at twice the clip's rate
  EXPECT_NEAR(s->time() - before, 0.1, 1e-3);
  const auto [left, right] = loudness(out);
  EXPECT_GT(left, 1.0f);
  EXPECT_FLOAT_EQ(right, 0.0f);  // panned hard left

  AudioListener::setPause(true);
  std::fill(out.begin(), out.end(), 0.0f);
  sys->mix(out.data(), 4410, 44100);
  EXPECT_EQ(out[100], 0.0f);
  AudioListener::setPause(false);
}

TEST(AudioSystem, OnlyTheMostImportantVoicesAreHeard) {
  TestGame g;
  ASSERT_TRUE(g.loadText(R"({"format": 1, "objects": [{"name": "Base"}]})"));
  std::vector<AudioSource*> sources;
  auto clip = AudioClip::load("Sounds/Effects/Vehicle/EngineLoop");
  for (int i = 0; i < AudioSystem::kMaxAudibleVoices + 1; ++i) {
    SceneObject* o = g.engine().createObject("V" + std::to_string(i));
    auto* s = o->addComponent<AudioSource>();
    s->setClip(clip);
    s->loop = true;
    // The first is the least important and the only one on the left.
    s->priority = i == 0 ? 256 : 0;
    s->stereoPan = i == 0 ? -1.0f : 1.0f;
    sources.push_back(s);
  }
  g.step();
  for (auto* s : sources) s->Play();
  g.step();
  auto* sys = g.engine().module<AudioSystem>();
  EXPECT_EQ(sys->voiceCount(), size_t(AudioSystem::kMaxAudibleVoices + 1));
  std::vector<float> out(2 * 256, 0.0f);
  sys->mix(out.data(), 256, 22050);
  const auto [left, right] = loudness(out);
  EXPECT_FLOAT_EQ(left, 0.0f);
  EXPECT_GT(right, 0.0f);
  EXPECT_TRUE(sources[0]->isPlaying());  // silent, but its time runs on
  EXPECT_GT(sources[0]->time(), 0.0f);
}

// Without a device the frames leave loudness alone; a mix asked for later hears the sources as
// they are then (volume and mixer group), not as they were when the sounds started.
TEST(AudioSystem, MixWithoutDeviceHearsTheLatestVolumes) {
  TestGame g;
  ASSERT_TRUE(g.loadText(R"({"format": 1, "objects": [
      {"name": "L", "components": [{"type": "AudioSource", "clip": "Sounds/Effects/Vehicle/EngineLoop",
       "loop": true, "stereoPan": -1}]},
      {"name": "R", "components": [{"type": "AudioSource", "clip": "Sounds/Effects/Vehicle/EngineLoop",
       "loop": true, "stereoPan": 1, "outputMixerGroup": "Sounds/AudioMixer/Music:Effects"}]}]})"));
  g.step();
  AudioSource* right = sourceOn(g, "R");
  auto* sys = g.engine().module<AudioSystem>();
  ASSERT_TRUE(right && sys && right->outputMixerGroup);
  auto* mixer = right->outputMixerGroup->mixer;
  ASSERT_TRUE(mixer->setFloat("EffectsVolume", gainToDecibels(0.5f)));
  right->SetVolume(0.5f);
  g.stepSeconds(0.5);
  std::vector<float> out(2 * 1024, 0.0f);
  sys->mix(out.data(), 1024, 22050);
  const auto [l, r] = loudness(out);
  ASSERT_GT(l, 0.0f);
  EXPECT_NEAR(r / l, 0.25f, 1e-3f);
  mixer->clearFloat("EffectsVolume");
}
