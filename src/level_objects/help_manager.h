#pragma once
// In-level guidance: the one-time air-control help picture (shown with the game nearly frozen
// while the stored "firstTime" is 1 or less) and the live commentary line, which fades in over
// 1 s, holds for `commentaryTextDisappearingTime` and fades out over 2 s. The help picture is a
// dialog of the level's queue: behind another one it waits its turn.
#include <string>
#include <vector>

#include "level/scene_instance.h"
#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace zelk {

class HelpManager : public Component {
  ZELK_COMPONENT(HelpManager)
 public:
  static SceneInstance<HelpManager> Instance;
  static constexpr float kAirHelpTimeScale = 0.0001f;
  // Game seconds after the trigger within which a queued air help may still show.
  static constexpr float kAirHelpDueSeconds = 3;
  static constexpr float kFadeInSeconds = 1, kFadeOutSeconds = 2;

  ObjectRef AirControlsHelpImage;
  Ref<Text> liveCommentaryText;
  float commentaryTextDisappearingTime = 3;  // seconds of game time
  std::vector<std::string> badGoingStringArrays, perfectLandingStringArrays, worstLandingStringArrays;
  int isFirstTime = 1;  // air-help closings plus 1

  void awake() override;
  void start() override;
  void onDestroy() override;

  void showAirControlsHelpImage();
  void hideAirHelpImage();
  void showBadGoingString() { showRandom(badGoingStringArrays); }
  void showPerfectLandingString() { showRandom(perfectLandingStringArrays); }
  void showWorstLandingString() { showRandom(worstLandingStringArrays); }
  void setLiveCommentary(std::string newText);
  void hideLiveCommentary();

  static void bind(TypeBuilder<HelpManager>& b);

 private:
  void showRandom(const std::vector<std::string>& phrases);
  Routine fade(float from, float to, float seconds);
};

}  // namespace zelk
