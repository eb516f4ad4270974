// The real output through SDL2_mixer, on SDL's dummy audio driver: the device thread mixes and
// advances the voices while the main thread runs no frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/scene_object.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

TEST(AudioDevice, TheDeviceThreadPlaysAndEndsSounds) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TestGame g;
  ASSERT_TRUE(g.loadText(R"({"format": 1, "objects": [
    {"name": "Loop", "components": [{"type": "AudioSource", "clip": "Sounds/Effects/Vehicle/EngineLoop", "loop": true}]},
    {"name": "Click", "components": [{"type": "AudioSource", "clip": "Sounds/Effects/Clicks/ClickSound"}]}]})"));
  auto* sys = g.engine().module<AudioSystem>();
  if (!sys->openDevice()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  g.step();
  auto* loop = g.find("Loop")->getComponent<AudioSource>();
  auto* click = g.find("Click")->getComponent<AudioSource>();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_GT(loop->time(), 0.0f);  // advanced by the device, not by frames
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_FALSE(click->isPlaying());  // the 40 ms click is over
  sys->closeDevice();
  EXPECT_FALSE(sys->deviceOpen());
  unsetenv("SDL_AUDIODRIVER");
}
