#pragma once
// Shared audio lookups of the menus and UI sounds: the scene's "SoundManager" object that holds
// generated audio sources, the default click sound and music, and the groups of the game's audio
// mixer. Missing resources give null; callers go on without the sound.
#include <memory>
#include <string>

namespace zelk {

class AudioClip;
class AudioMixerGroup;
class AudioSource;
class SceneObject;

inline constexpr const char* kSoundManagerObjectName = "SoundManager";
inline constexpr const char* kButtonClickClipPath = "Sounds/Effects/Clicks/ClickSound";
inline constexpr const char* kBackgroundMusicClipPath = "Sounds/Music/Background Music";
inline constexpr const char* kGameAudioMixerPath = "Sounds/AudioMixer/Music";

class ZELKUtility {
 public:
  // The active object named "SoundManager" in the current scenes, created empty when none exists.
  static SceneObject* GetSoundManagerObject();
  // A new object named `name` under the sound manager, carrying a new audio source.
  static AudioSource* AddAudioSourceWithName(const std::string& name);
  static std::shared_ptr<AudioClip> GetButtonClickDefaultAudioClip();
  static std::shared_ptr<AudioClip> GetBackgroundMusicDefaultAudioClip();
  // The first group of the game's mixer whose path ends with `name` ("Effects" matches
  // "Master/Effects"); null when the mixer or the group is missing.
  static AudioMixerGroup* GetDefaultAudioMixerGroupWithGroupName(const std::string& name);
  static AudioMixerGroup* GetDefaultAudioMixerGroupEffects() { return GetDefaultAudioMixerGroupWithGroupName("Effects"); }
  static AudioMixerGroup* GetDefaultAudioMixerGroupMusic() { return GetDefaultAudioMixerGroupWithGroupName("Music"); }
};

}  // namespace zelk
