#pragma once
// The in-level settings dialog: sound on and off, the three quality choices and closing.
//
//   choice   quality level   snow effects   log line
//   0        0               off            "quality setting is Simple"
//   1        3               on             "quality setting is Beautiful"
//   2        5               on             "quality setting is Fantastic"
//
// The snow effects are the two of the level's StuntStart; the choice itself is not stored.
#include "platform/core/component.h"

namespace zelk {

inline constexpr const char* kSoundOffKey = "SoundOFF";

class SettingController : public Component {
  ZELK_COMPONENT(SettingController)
 public:
  ObjectRef soundOn, SoundOff;  // the dialog's toggles; the code leaves them as they are
  ObjectRef BlackOut;
  ObjectRef SettingScreen;

  void SoundOnBtn();
  void SoundOffBtn();
  void SetQualitySettings(int choice);
  void Close();

  static void bind(TypeBuilder<SettingController>& b);
};

}  // namespace zelk
