#pragma once
// Scene sounds made at scene start on the component's own object: the looping background sound
// of a vehicle or scene (BusSoundController, playback 0.1 s after the start) and the shared
// button-click sound (SoundController, one per scene; other screens call ButtonClick).
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace zelk {

class BusSoundController : public Component {
  ZELK_COMPONENT(BusSoundController)
 public:
  Ref<AudioSource> BgSource;            // created at start, also without a clip
  AssetRef<AudioClip> BgSourceClip;     // optional looping clip

  void start() override;
  void PlayBgSounds();  // delayed call

  static void bind(TypeBuilder<BusSoundController>& b);
};

class SoundController : public Component {
  ZELK_COMPONENT(SoundController)
 public:
  Ref<AudioSource> ButtonAudioSource;   // created at start when a clip is set
  AssetRef<AudioClip> ButtonAudioClip;

  void start() override;
  // Plays the click once from its beginning.
  void ButtonClick();

  static void bind(TypeBuilder<SoundController>& b);

 private:
  bool warned_ = false;
};

}  // namespace zelk
