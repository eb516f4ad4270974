#pragma once
// The point the game is heard from, usually on the main camera. Spatial sources are panned by
// their direction in the listener's own axes and attenuated by their distance. The listener
// volume is global (the game's mute) and outlives scenes: AudioListener::setVolume(0) silences
// everything until it is set back.
#include "platform/core/component.h"

namespace zelk {

class AudioListener : public Component {
  ZELK_COMPONENT(AudioListener)
 public:
  static float volume();
  static void setVolume(float v);  // 0..1
  static bool pause();
  static void setPause(bool p);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  static void bind(TypeBuilder<AudioListener>& b) {
    b.method("Mute", &AudioListener::Mute).method("Unmute", &AudioListener::Unmute);
  }
  void Mute() { setVolume(0); }
  void Unmute() { setVolume(1); }

 private:
  bool registered_ = false;
};

}  // namespace zelk
