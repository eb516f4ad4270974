#pragma once
// Click sounds without a theme, and a toggle's on / off objects.
//
// ButtonClickSound and SelectableSoundHandler (the same behaviour under two names): on the first
// frame they bind the button's click and the dropdown's, slider's and toggle's value change on
// their own object to play `Clip` through a new flat sound source. `Mixer` left empty routes it
// through the game's "Effects" mixer group, so the effects volume and the mute act on it.
//
// TogleHandler: shows `OnOn` while the toggle on its own object is on and `OnOff` while it is off.
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/ui/toggle.h"
#include "ui_style/style_effects.h"

namespace zelk {

class ClickSoundBase : public Component {
 public:
  AssetRef<AudioClip> Clip;
  AssetRef<AudioMixerGroup> Mixer;

  void start() override;
  void ProduceSound();
  AudioSource* audio() const { return Audio.get(); }

 protected:
  template <class T>
  static void bindClickSound(TypeBuilder<T>& b) {
    b.field("Clip", inherited<T>(&ClickSoundBase::Clip))
        .field("Mixer", inherited<T>(&ClickSoundBase::Mixer))
        .method("ProduceSound", &T::ProduceSound);
  }

 private:
  Ref<AudioSource> Audio;
};

class ButtonClickSound : public ClickSoundBase {
  ZELK_COMPONENT(ButtonClickSound)
 public:
  static void bind(TypeBuilder<ButtonClickSound>& b) { bindClickSound(b); }
};

class SelectableSoundHandler : public ClickSoundBase {
  ZELK_COMPONENT(SelectableSoundHandler)
 public:
  static void bind(TypeBuilder<SelectableSoundHandler>& b) { bindClickSound(b); }
};

class TogleHandler : public Component {
  ZELK_COMPONENT(TogleHandler)
 public:
  ObjectRef OnOn, OnOff;
  Ref<Toggle> Tog;  // always replaced by the toggle on the own object

  void start() override;
  void update() override;

  static void bind(TypeBuilder<TogleHandler>& b) {
    b.field("OnOn", &TogleHandler::OnOn).field("OnOff", &TogleHandler::OnOff).field("Tog", &TogleHandler::Tog);
  }
};

}  // namespace zelk
