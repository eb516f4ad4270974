#pragma once
// The framework's settings widgets: the graphics quality drop-down and the two volume sliders.
// Each restores its stored value on its first frame and stores every change at once.
//
//   widget                    key                      unit / range           applies to
//   QualitySettingsDropDown   "QualityLevel" (int)     drop-down entry index  engine quality level
//   BackgroundMusicVolume     "BackgroundMusicVolume"  decibels (float)       mixer "MusicVolume"
//   EffectsVolume             "EffectsVolume"          decibels (float)       mixer "EffectsVolume"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"

namespace zelk {

inline constexpr const char* kQualityLevelKey = "QualityLevel";
inline constexpr int kDefaultQualityEntry = 1;

class Preferences;
// Applies the quality level stored by the drop-down in an earlier run (nothing when none is
// stored or it is out of range), so it counts from the first menu, not once settings are opened.
void applyStoredQualityLevel(Preferences& store);

class QualitySettingsDropDown : public Component {
  ZELK_COMPONENT(QualitySettingsDropDown)
 public:
  Ref<Dropdown> Quality;  // taken from this object on the first frame

  void start() override;
  // Stores the drop-down's entry under "QualityLevel" and makes it the engine's quality level
  // (bound to the drop-down's value change in the scene).
  void SetQualityLevel();
  void ResetToDefault();

  static void bind(TypeBuilder<QualitySettingsDropDown>& b);
};

// A slider in decibels that drives one exposed parameter of an audio mixer.
class MixerVolumeSlider : public Component {
 public:
  Ref<Slider> Slide;
  AssetRef<AudioMixer> Mixer;  // empty: the game's mixer "Sounds/AudioMixer/Music"

  void start() override;
  // Takes the slider's value (when there is a slider), stores it and sets the mixer parameter.
  void SetValue();
  void ResetToDefault();

 protected:
  MixerVolumeSlider(const char* key, const char* parameter) : key_(key), parameter_(parameter) {}
  template <class T>
  static void bindSlider(TypeBuilder<T>& b) {
    using Operation = void (T::*)();
    b.field("Slide", static_cast<Ref<Slider> T::*>(&MixerVolumeSlider::Slide))
        .field("Mixer", static_cast<AssetRef<AudioMixer> T::*>(&MixerVolumeSlider::Mixer))
        .method("SetValue", static_cast<Operation>(&MixerVolumeSlider::SetValue))
        .method("ResetToDefault", static_cast<Operation>(&MixerVolumeSlider::ResetToDefault));
  }

 private:
  AudioMixer* mixer();
  const char* key_;
  const char* parameter_;
  float value_ = 0;
};

class BackgroundMusicVolume : public MixerVolumeSlider {
  ZELK_COMPONENT(BackgroundMusicVolume)
 public:
  BackgroundMusicVolume() : MixerVolumeSlider("BackgroundMusicVolume", "MusicVolume") {}
  static void bind(TypeBuilder<BackgroundMusicVolume>& b) { bindSlider(b); }
};

class EffectsVolume : public MixerVolumeSlider {
  ZELK_COMPONENT(EffectsVolume)
 public:
  EffectsVolume() : MixerVolumeSlider("EffectsVolume", "EffectsVolume") {}
  static void bind(TypeBuilder<EffectsVolume>& b) { bindSlider(b); }
};

}  // namespace zelk
