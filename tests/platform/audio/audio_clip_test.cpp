// Sound clips and mixers loaded from the packaged resources, and bad sound data.
#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/files.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

// Each clip's length is held between two bounds in seconds, so a wrong rate or channel count in
// the decoder would show up as a wrong duration as well as in the two fields checked below.
TEST(AudioClip, LoadsTheGameSoundsByResourceName) {
  TestGame game;
  struct Case { const char* name; double minSeconds, maxSeconds; };
  const Case cases[] = {
      {"Sounds/Effects/Clicks/ClickSound", 0.03, 0.06},         // WAV, folder case and extension left out
      {"Sounds/Music/Background Music", 15.9, 16.1},           // Ogg Vorbis
      {"sounds/Effects/Vehicle/EngineLoop.wav", 0.99, 1.01},
      {"Sounds/Effects/Vehicle/EngineStart", 1.2, 1.4},
      {"Sounds/Effects/Vehicle/Crash", 0.7, 0.9},
      {"Sounds/Effects/Coin", 0.3, 0.4},
  };
  for (const Case& c : cases) {
    auto clip = AudioClip::load(c.name);
    ASSERT_TRUE(clip) << c.name;
    EXPECT_GE(clip->length(), c.minSeconds) << c.name;
    EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->sampleRate, 22050);
  }
  EXPECT_EQ(AudioClip::load("Sounds/Effects/Clicks/ClickSound")->name(), "ClickSound");
  // Loading names without their extension or in another letter case must succeed silently: not one
  // line may reach the log.
  EXPECT_EQ(game.log().lines().size(), 0u);
}

// Music is decoded only when a device is to play it; its length from the stream's header is
// the length of the decoded samples.
TEST(AudioClip, AnOggClipDecodedOnDemandKeepsItsLength) {
  TestGame game;
  std::string error;
  auto bytes = Files::readResource("sounds/Music/Background Music.ogg");
  ASSERT_TRUE(bytes);
  auto clip = AudioClip::decode(*bytes, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_FALSE(clip->samplesReady());
  // Taken before decoding, so this is the length known without any samples; it is compared with
  // the decoded length further down.
  const size_t frames = clip->frames();
  EXPECT_GT(frames, 0u);
  ASSERT_TRUE(clip->decodeSamples());
  EXPECT_TRUE(clip->samplesReady());
  EXPECT_EQ(clip->frames(), frames);
  // The samples hold one value per channel for each frame, so a stereo clip would have twice as
  // many samples as frames.
  EXPECT_EQ(clip->samples.size(), frames * size_t(clip->channels));
  EXPECT_EQ(game.log().lines().size(), 0u);
}

TEST(AudioClip, BadDataIsAnErrorNotACrash) {
  // The RIFF case passes its length of 16 explicitly because the literal contains zero bytes;
  // built from the bare pointer, the string would end after the fifth byte.
  const std::string cases[] = {
      "",
      std::string("RIFF\x10\0\0\0WAVEfmt ", 16),     // header cut short
      std::string("OggS") + std::string(200, '\x7f'),  // not a Vorbis stream
      "ID3\x03 an mp3 is not one of ours",
      std::string(4096, '\0'),
  };
  for (const std::string& bytes : cases) {
    std::string error;
    EXPECT_EQ(AudioClip::decode(bytes, error), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

// The second load of the same name must fail again without a second error line. The path that
// climbs out of the resources is left out of the count, since the loop below only counts lines
// containing NoSuchSound.
TEST(AudioClip, MissingSoundLogsOnceAndGivesNone) {
  TestGame game;
  EXPECT_EQ(AudioClip::load("Sounds/Effects/NoSuchSound"), nullptr);
  EXPECT_EQ(AudioClip::load("Sounds/Effects/NoSuchSound"), nullptr);
  EXPECT_EQ(AudioClip::load("../../etc/passwd"), nullptr);  // stays inside the resources
  int errors = 0;
  for (auto& l : game.log().lines())
    if (l.level == LogLevel::Error && l.text.find("NoSuchSound") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
}

TEST(AudioMixer, TheGameMixerHasEffectsAndMusicWithDecibelParameters) {
  TestGame game;
  auto mixer = Assets::load<AudioMixer>("Sounds/AudioMixer/Music");
  ASSERT_TRUE(mixer);
  // A group is found by the last part of its path: "Effects" finds Master/Effects.
  auto effects = mixer->findMatchingGroups("Effects");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->groupPath, "Master/Effects");
  ASSERT_EQ(mixer->findMatchingGroups("Music").size(), 1u);
  EXPECT_TRUE(mixer->findMatchingGroups("ffects").empty());  // whole names only
  EXPECT_EQ(mixer->findMatchingGroups("").size(), 3u);

  EXPECT_TRUE(mixer->setFloat("MusicVolume", -20));
  float db = 0;
  EXPECT_TRUE(mixer->getFloat("MusicVolume", db));
  EXPECT_FLOAT_EQ(db, -20);
  // Decibels become a factor of 10^(dB/20), so -20 dB gives 10^-1 = 0.1. The Effects group has its
  // own parameter and stays at 1.
  EXPECT_NEAR(mixer->group("Music")->gain(), 0.1f, 1e-5);
  EXPECT_FLOAT_EQ(mixer->group("Effects")->gain(), 1.0f);
  EXPECT_FALSE(mixer->setFloat("NoSuchParameter", 0));
  // Clearing brings back the file's own value, here a gain of 1. The mixer asset is shared, so a
  // value left set would carry over into later tests.
  EXPECT_TRUE(mixer->clearFloat("MusicVolume"));
  EXPECT_FLOAT_EQ(mixer->group("Music")->gain(), 1.0f);

  // The formula alone would give 0.0001 for -80 dB, but the result must be exactly zero, so the
  // bottom of the scale is true silence. For -6 dB it gives 10^-0.3, about 0.501.
  EXPECT_FLOAT_EQ(decibelsToGain(-80), 0.0f);
  EXPECT_NEAR(decibelsToGain(-6), 0.501f, 1e-3);
}

TEST(AudioMixer, MalformedMixerFilesAreRefused) {
  const char* cases[] = {
      "not json",
      R"({"format": 2, "groups": [{"name": "Master"}]})",
      R"({"format": 1, "groups": []})",
      R"({"format": 1, "groups": [{"name": "Master"}, {"name": "Music"}]})",                // second root
      R"({"format": 1, "groups": [{"name": "Music", "parent": "Master"}]})",                // unknown parent
      R"({"format": 1, "groups": [{"name": "Master"}], "exposed": {"MusicVolume": "Music"}})",
      R"({"format": 1, "groups": [{"name": "Master", "volume": "loud"}]})",
  };
  // A refused file gives both a null mixer and a reason; callers can rely on the error text being
  // filled whenever the result is null.
  for (const char* text : cases) {
    std::string error;
    EXPECT_EQ(AudioMixer::parse(text, error), nullptr) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}
