/*
 * Handles the buttons of the in-level settings dialog. The sound buttons store the choice and
 * change the listener volume at once. A quality button looks up its row in a table, sets the
 * engine's level and switches the snow objects of the current StuntStart, if there is one. Closing
 * hides the dialog and lets game time run again.
 */
#include "app/setting_controller.h"

#include "level_objects/stunt_start.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/quality_settings.h"
#include "platform/store/preferences.h"

namespace zelk {

namespace {
struct QualityChoice {
  int level;
  bool snow;
  const char* logLine;
};
// The button's choice is the row index, so the order of rows is fixed by the scene's bindings.
// Choice 1 gives engine level 3 with snow, not level 1.
constexpr QualityChoice kQualityChoices[] = {
    {0, false, "quality setting is Simple"},
    {3, true, "quality setting is Beautiful"},
    {5, true, "quality setting is Fantastic"},
};

// Switches the object directly; an unset reference is skipped.
void show(const ObjectRef& o, bool on) {
  if (SceneObject* s = o.get()) s->setActive(on);
}
}  // namespace

void SettingController::bind(TypeBuilder<SettingController>& b) {
  b.field("soundOn", &SettingController::soundOn)
      .field("SoundOff", &SettingController::SoundOff)
      .field("BlackOut", &SettingController::BlackOut)
      .field("SettingScreen", &SettingController::SettingScreen).required()
      .method("SoundOnBtn", &SettingController::SoundOnBtn)
      .method("SoundOffBtn", &SettingController::SoundOffBtn)
      .method("SetQualitySettings", &SettingController::SetQualitySettings)
      .method("Close", &SettingController::Close);
}

void SettingController::SoundOnBtn() {
  // The key records that sound is off, so 0 means on and 1 means off.
  prefs().setInt(kSoundOffKey, 0);
  AudioListener::setVolume(1);
}

void SettingController::SoundOffBtn() {
  prefs().setInt(kSoundOffKey, 1);
  AudioListener::setVolume(0);
}

void SettingController::SetQualitySettings(int choice) {
  // A number outside the table is ignored before anything changes; it would otherwise read past
  // the array.
  if (choice < 0 || choice >= int(std::size(kQualityChoices))) return;
  const QualityChoice& q = kQualityChoices[choice];
  QualitySettings::setLevel(q.level);
  show(BlackOut, true);
  if (StuntStart* level = StuntStart::Instance.get()) {
    show(level->SnowEffectsCar, q.snow);
    show(level->SnowEffectsTps, q.snow);
  } else {
    // Only the stunt scene has snow to switch; elsewhere the level still applies.
    logWarning("SettingController: no StuntStart in the scene; the snow effects are left as they are");
  }
  logInfo(q.logLine);
}

void SettingController::Close() {
  show(SettingScreen, false);
  // Sets normal speed whatever the scale was before, so a slowed or paused level resumes at 1.
  engine().time().setTimeScale(1);
}

}  // namespace zelk
