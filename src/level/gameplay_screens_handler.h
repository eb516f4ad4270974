#pragma once
// The panels around play in every level scene: pause, level complete, level failed and card
// gift. Completion freezes the game (time scale 0), unlocks the next level and shows the
// completion panel; failure slows it to 0.01 and shows the failed panel. Each happens at most
// once per scene, and whichever of the two comes first is the level's outcome. Restart, next and
// home leave through the loading scene.
#include "level/scene_instance.h"
#include "platform/core/component.h"

namespace zelk {

class GameplayScreensHandler : public Component {
  ZELK_COMPONENT(GameplayScreensHandler)
 public:
  static SceneInstance<GameplayScreensHandler> Instance;

  ObjectRef PauseScreen;   // looked up by the name "PauseScreen" when not set
  ObjectRef GCScreen;      // "GameCompleteScreen"
  ObjectRef GFScreen;      // "GameFailScreen"
  ObjectRef RandomCardScreen;
  bool GiveCardOnLevelComplete = false;
  ObjectRef sounds;  // the scene's SoundController object

  void start() override;
  void onDestroy() override;

  // Static forms act on the scene's instance (logged and ignored when there is none).
  static void LevelDidCompleted();
  static void ShowLevelCompleteScreen();
  static void LevelDidFailed();

  void LevelDidCompletedNonStatic();
  void ShowLevelCompleteScreenNonStatic();
  void GiftDidGivenNonStatic();
  void LevelDidFailedNonStatic();
  void PauseButtonPressed();
  void ResumeButtonPressed();
  void RestartButtonPressed();
  void HomeButtonPressed();
  void NextLevelButtonPressed();

  bool levelCompleted() const { return completed_; }
  bool levelFailed() const { return failed_; }

  static void bind(TypeBuilder<GameplayScreensHandler>& b);

 private:
  void unlockNextLevel();
  bool pauseOpen() const;
  bool completed_ = false;      // the level's outcome is a completion
  bool completeShown_ = false;  // completion panel shown (and its advert requested)
  bool failed_ = false;
  bool pauseShown_ = false;     // for scenes without a pause panel
};

}  // namespace zelk
