#pragma once
// Audio mixers: assets holding a tree of groups, each with a volume in decibels, and exposed
// parameters that name one group's volume ("MusicVolume" -> group "Music"). A sound source sends
// its output to one group; its loudness is scaled by every group on the way up to the root.
// Parameter values are run-time state of the shared asset and last until changed.
//
// Resource (JSON), e.g. "Sounds/AudioMixer/Music":
//   { "format": 1,
//     "groups": [ {"name": "Master"}, {"name": "Music", "parent": "Master"},
//                 {"name": "Effects", "parent": "Master", "volume": 0} ],
//     "exposed": { "MusicVolume": "Music", "EffectsVolume": "Effects" } }
//
// A group is named in scene files as "<mixer>:<group path>", e.g. "Sounds/AudioMixer/Music:Effects"
// or "Sounds/AudioMixer/Music:Master/Effects".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.h"

namespace zelk {

class AudioMixer;

// Decibels at and below which a volume is silence.
inline constexpr float kSilenceDb = -80.0f;
float decibelsToGain(float db);  // 0 dB -> 1, -6 dB -> ~0.5, <= -80 dB -> 0
float gainToDecibels(float gain);

class AudioMixerGroup : public Asset {
 public:
  std::string name;       // "Effects"
  std::string groupPath;  // "Master/Effects"
  float volumeDb = 0;
  AudioMixerGroup* parent = nullptr;
  AudioMixer* mixer = nullptr;  // owner; groups live as long as their mixer asset

  // Gain of this group and all its parents, linear.
  float gain() const;

  static void registerLoader();
};

class AudioMixer : public Asset, public std::enable_shared_from_this<AudioMixer> {
 public:
  std::vector<std::shared_ptr<AudioMixerGroup>> groups;  // parents before children

  // The exposed parameter's value in decibels; false when the mixer has no such parameter.
  bool setFloat(const std::string& parameter, float db);
  bool getFloat(const std::string& parameter, float& db) const;
  // Puts an exposed parameter back to the value of the file.
  bool clearFloat(const std::string& parameter);
  // Every group whose path ends with `subPath` ("Effects" matches "Master/Effects"), or every
  // group for "" — the lookup the UI sound helpers use.
  std::vector<AudioMixerGroup*> findMatchingGroups(const std::string& subPath) const;
  AudioMixerGroup* group(const std::string& pathOrName) const;  // exact path, else first by name
  // A reference to one of this mixer's groups that keeps the mixer alive (for sources).
  std::shared_ptr<AudioMixerGroup> share(AudioMixerGroup* g);

  static std::shared_ptr<AudioMixer> parse(const std::string& text, std::string& error);
  static void registerLoader();

 private:
  struct Exposed {
    AudioMixerGroup* group;
    float fileValue;
  };
  std::map<std::string, Exposed> exposed_;
};

}  // namespace zelk
