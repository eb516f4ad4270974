/*
 * Connects settings controls to the preferences and to the engine. On the first frame a widget
 * reads its stored value, replaces an unusable one, puts it into the control without raising a
 * change event and then calls its own setter. The setter reads the control, stores the value and
 * applies it, so start, user changes and reset share one path. The quality level can also be
 * applied without any widget, straight from the store.
 */
#include "app/settings_widgets.h"

#include <cmath>

#include "app/zelk_utility.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/quality_settings.h"
#include "platform/store/preferences.h"

namespace zelk {

void QualitySettingsDropDown::bind(TypeBuilder<QualitySettingsDropDown>& b) {
  b.field("Quality", &QualitySettingsDropDown::Quality)
      .method("SetQualityLevel", &QualitySettingsDropDown::SetQualityLevel)
      .method("ResetToDefault", &QualitySettingsDropDown::ResetToDefault);
}

void applyStoredQualityLevel(Preferences& store) {
  if (!store.hasKey(kQualityLevelKey)) return;
  const int stored = store.getInt(kQualityLevelKey, kDefaultQualityEntry);
  // An out-of-range value is skipped but stays in the store; the drop-down's start() replaces it
  // later.
  if (stored >= 0 && stored < QualitySettings::kLevelCount) QualitySettings::setLevel(stored);
}

void QualitySettingsDropDown::start() {
  // A Dropdown on the own object wins over one set in the scene.
  if (auto* own = object().getComponent<Dropdown>()) Quality = Ref<Dropdown>(own);
  Dropdown* d = Quality.get();
  if (!d) {
    logError("QualitySettingsDropDown on \"", object().path(), "\": no Dropdown on its object");
    return;
  }
  Preferences& store = prefs();
  if (!store.hasKey(kQualityLevelKey)) store.setInt(kQualityLevelKey, kDefaultQualityEntry);
  int stored = store.getInt(kQualityLevelKey, kDefaultQualityEntry);
  const int entries = int(d->options.size());
  // A stored level from another build (or a damaged store) may not be one of this list's entries.
  if (stored < 0 || stored >= entries || stored >= QualitySettings::kLevelCount) {
    // A list of three entries falls back to entry 1, a list with a single entry to entry 0.
    const int fallback = entries > kDefaultQualityEntry ? kDefaultQualityEntry : 0;
    logWarning("QualitySettingsDropDown: stored \"", kQualityLevelKey, "\" ", stored, " is not an entry of the ", entries,
               " in the list; using entry ", fallback);
    stored = fallback;
  }
  // Set without notifying, because the change event is bound to SetQualityLevel(); the direct call
  // below then runs it once and also stores a corrected value.
  d->SetValueWithoutNotify(stored);
  SetQualityLevel();
}

void QualitySettingsDropDown::SetQualityLevel() {
  Dropdown* d = Quality.get();
  if (!d) return;
  prefs().setInt(kQualityLevelKey, d->value);
  QualitySettings::setLevel(d->value);
}

void QualitySettingsDropDown::ResetToDefault() {
  if (Dropdown* d = Quality.get()) d->SetValueWithoutNotify(kDefaultQualityEntry);
  SetQualityLevel();
}

AudioMixer* MixerVolumeSlider::mixer() {
  // Loaded on first need and then kept. A failed load, or an asset of another type, leaves the
  // reference empty, so the next call tries again and warns again.
  if (!Mixer.asset) {
    std::string error;
    Mixer.asset = std::dynamic_pointer_cast<AudioMixer>(Assets::loadAny(typeid(AudioMixer), kGameAudioMixerPath, &error));
    if (!Mixer.asset) logWarning(type().name, ": no audio mixer (", error, "); the volume is stored only");
  }
  return Mixer.get();
}

void MixerVolumeSlider::start() {
  float stored = prefs().getFloat(key_, 0);
  // NaN or infinity would otherwise reach the slider and the mixer and be stored again. 0 dB
  // leaves the loudness unchanged.
  if (!std::isfinite(stored)) {
    logWarning(type().name, ": stored \"", key_, "\" is not a number; using 0 dB");
    stored = 0;
  }
  logInfo("Geting Camera Far Setings 2", stored);
  // Without a slider, SetValue() uses value_ as it stands, so it must be set before that call.
  value_ = stored;
  if (Slider* s = Slide.get()) s->SetValueWithoutNotify(stored);
  SetValue();
}

void MixerVolumeSlider::SetValue() {
  if (Slider* s = Slide.get()) value_ = s->value;
  logInfo("Seting Camera Far Setings ", value_);
  // Stored before the mixer is tried, so the setting is kept even when the mixer or its parameter
  // is missing.
  prefs().setFloat(key_, value_);
  if (AudioMixer* m = mixer(); m && !m->setFloat(parameter_, value_))
    logWarning(type().name, ": the mixer has no parameter \"", parameter_, "\"");
}

void MixerVolumeSlider::ResetToDefault() {
  value_ = 0;
  // The slider has to move as well, since SetValue() reads it back over value_; the assignment
  // above counts only when there is no slider.
  if (Slider* s = Slide.get()) s->SetValueWithoutNotify(0);
  SetValue();
}

}  // namespace zelk
