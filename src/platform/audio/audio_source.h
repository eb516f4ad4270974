#pragma once
// A sound source on a scene object. It plays its clip through an optional mixer group; the
// loudness heard is volume x mixer groups x listener volume, and for spatial sources (spatial
// blend above 0) also the distance roll-off between minDistance and maxDistance (metres) from
// the active listener. Play restarts the clip from its beginning.
//
// Scene keys: "clip": "Sounds/Effects/Clicks/ClickSound", "outputMixerGroup":
// "Sounds/AudioMixer/Music:Effects", "loop", "volume", "pitch", "stereoPan", "spatialBlend",
// "priority", "mute", "playOnCreate", "rolloffMode": "Logarithmic" | "Linear", ...
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_voice.h"
#include "platform/core/component.h"

namespace zelk {

class AudioSystem;

enum class AudioRolloffMode { Logarithmic, Linear };
ZELK_ENUM_NAMES(AudioRolloffMode, "Logarithmic", "Linear");

class AudioSource : public Component {
  ZELK_COMPONENT(AudioSource)
 public:
  AssetRef<AudioClip> clip;
  AssetRef<AudioMixerGroup> outputMixerGroup;
  bool mute = false;
  bool bypassEffects = false;          // kept for scenes; the mixer has no effects to bypass
  bool bypassListenerEffects = false;
  bool bypassReverbZones = false;
  bool playOnCreate = true;            // starts when the source becomes enabled and active
  bool loop = false;
  int priority = 128;                  // 0 most important .. 256 least
  float volume = 1;                    // 0..1
  float pitch = 1;                     // playback speed factor, 0.01..3
  float stereoPan = 0;                 // -1 left .. 1 right
  float spatialBlend = 0;              // 0 flat .. 1 fully positional
  float reverbZoneMix = 1;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float minDistance = 1;               // metres: full loudness up to here
  float maxDistance = 500;             // metres: linear roll-off is silent from here

  // Operations (also by name: "Play", "Stop", "Pause", "UnPause"; "SetVolume" and "SetPitch"
  // take a float, "SetMute" a bool, so sliders and toggles can drive them).
  void Play();   // from the beginning of the clip; a playing clip restarts
  void Stop();
  void Pause();
  void UnPause();
  void SetVolume(float v) { volume = v < 0 ? 0 : (v > 1 ? 1 : v); }
  void SetPitch(float p) { pitch = p; }
  void SetMute(bool m) { mute = m; }
  // Plays `c` once over whatever plays, with the source's settings scaled by `volumeScale`.
  void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);

  bool isPlaying() const;  // false while paused, after Stop and once a one-shot clip ended
  float time() const;      // seconds into the clip
  void setTime(float seconds);
  // Sets the clip by resource name; a missing one logs one error and leaves no clip.
  void setClip(const std::string& name);
  void setClip(std::shared_ptr<AudioClip> c);
  // Sends the output to `g` (a group of a loaded mixer, e.g. from findMatchingGroups); null: none.
  void setOutputMixerGroup(AudioMixerGroup* g);
  AudioClip* currentClip() const { return clip.get(); }

  // What the listener hears now (volume after mixer, listener and distance; pan).
  float effectiveVolume() const;
  float effectivePan() const;


  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  static void bind(TypeBuilder<AudioSource>& b);

 private:
  friend class AudioSystem;  // steers the voices each frame, under its lock
  void stopAll();
  // The engine's audio, remembered at awake so steering each frame looks nothing up.
  AudioSystem* system() const;
  AudioSystem* system_ = nullptr;
  std::shared_ptr<AudioVoice> voice_;
  std::vector<std::shared_ptr<AudioVoice>> oneShots_;
  bool registered_ = false;
};

}  // namespace zelk
