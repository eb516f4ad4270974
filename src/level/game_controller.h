#pragma once
// The level controller of the stunt scene, also used for free mode ("SelectedMode" not 0), where
// the objective panel is hidden and the `GameFail` hazards do nothing. On the first frame it
// activates only the selected level's content and vehicle, places the vehicle, clears the damage
// score and starts the countdown. `GameComplete` rates the damage with stars, pays the level
// reward and hands over to the result screens; `GameFailed` shows its own failed panel. The
// objective panel, up at the start of a stunt level, pauses the level as the mission's does.
#include <string>
#include <vector>

#include "level/scene_instance.h"
#include "level/timer.h"
#include "platform/core/component.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_camera.h"

namespace zelk {

// One level of the stunt scene, indexed by "SelectedLevel".
struct LevelInfos {
  ObjectRef PlayerPosition;  // its position and rotation place the vehicle at start
  float levelTime = 7200;    // countdown start, 1/60 s (7200 shows 02:00)
  ObjectRef levelDetail;     // root of the level's content
  int levelReward = 0;       // coins paid on completion

  static void bind(RecordBuilder<LevelInfos>& b) {
    b.field("PlayerPosition", &LevelInfos::PlayerPosition)
        .field("levelTime", &LevelInfos::levelTime, 7200.0f)
        .field("levelDetail", &LevelInfos::levelDetail)
        .field("levelReward", &LevelInfos::levelReward, 0);
  }
};

class GameController : public Component {
  ZELK_COMPONENT(GameController)
 public:
  static SceneInstance<GameController> Instance;

  // Runtime state, read from the store on the first frame.
  bool isFreeMode = false;
  int selectedVehicle = 0;
  int currentLevelNo = 0;
  int selectedMode = 0;
  ObjectRef currentVehicle;

  // Scene set-up.
  std::vector<ObjectRef> Vehicles;
  std::vector<LevelInfos> levelInfo;
  std::vector<ObjectRef> starsArray;  // completion panel stars, first star first
  ObjectRef lackCoinsDialog;
  ObjectRef gameCompleteScreen, gameFailedScreen, gamePauseScreen, gameSettingScreen, objectiveScreen;
  Ref<Text> damageText, coinsText, levelReward;
  Ref<Text> totalText;       // completion panel: the coin balance after the reward
  Ref<Text> failReasonText;  // failed panel: why the level failed
  Ref<Timer> timerManager;   // found on the controller's own object
  Ref<VehicleCamera> vehicleCamera;  // the chase camera; `CinematicCam` changes its mode

  void awake() override;
  void start() override;
  void onDestroy() override;

  void GameComplete();
  void GameCompleteAfterInvoke();  // GameComplete after 1.5 s of game time
  void GameFailed();  // a crash hazard: fails with "Crashed"
  void GameFailedAfterInvoke();
  // The countdown reached 0: fails the level with "Time's up"; free mode drives on.
  void TimesUp();
  // Fails the level (once, never after completion), showing `reason` on the failed panel.
  void FailWithReason(std::string reason);  // GameFailed after 1 s of game time
  // Stars for a damage percentage (more damage, more stars: up to 50 one, up to 70 two, above
  // 70 three); stores the best per level and shows the first `count` star images.
  int updateStar(float damage);
  void showLackCoinsDialog();
  void okBtnLackCoinsDialog();
  void objectiveOkButton();
  void continuePlaying();
  void SettingButtonPressed();
  void CinematicCam();
  void ResetCarPosition();

  // The level record at `index`, or null (logged) when the scene has no such level.
  const LevelInfos* levelAt(int index) const;
  bool completed() const { return completed_; }
  bool failed() const { return failed_; }
  const std::string& failReason() const { return failReason_; }

  static int starsForDamage(float damage);
  static void bind(TypeBuilder<GameController>& b);

 private:
  void updateStarByName(float damage) { updateStar(damage); }
  bool completed_ = false;
  bool failed_ = false;
  std::string failReason_;
};

}  // namespace zelk
