#pragma once
// The level controller of the mission scene: a parking or driving task against the countdown
// with a limited number of chances. Every new contact with a chance-counting obstacle
// (`ColDetector`) uses one chance; the contact after the last one, or the time running out,
// fails the level. Completion pays the cash reward plus a bonus that depends on the damage.
#include <string>
#include <vector>

#include "level/timer.h"
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zelk {

class GameplayScreensHandler;

// One mission level, indexed by "SelectedLevel".
struct LevelInfo {
  ObjectRef PlayerPosition;  // start placement; also where ResetCarToOriginalPosition goes
  ObjectRef LevelItem;       // root of the level's content
  int CashReward = 0;        // coins paid on completion
  int NoOfChances = 3;       // contacts allowed before the next one fails the level
  float Time = 7200;         // countdown start, 1/60 s

  static void bind(RecordBuilder<LevelInfo>& b) {
    b.field("PlayerPosition", &LevelInfo::PlayerPosition)
        .field("LevelItem", &LevelInfo::LevelItem)
        .field("CashReward", &LevelInfo::CashReward, 0)
        .field("NoOfChances", &LevelInfo::NoOfChances, 3)
        .field("Time", &LevelInfo::Time, 7200.0f);
  }
};

class GameplayController : public Component {
  ZELK_COMPONENT(GameplayController)
 public:
  // Runtime, read from the store when the component is created.
  int selectedVehicle = 0;
  int SelectedLevel = 0;
  ObjectRef currentVehicle;

  std::vector<ObjectRef> Vehicles;
  std::vector<LevelInfo> Levels;
  std::vector<ObjectRef> LevelCompleteStars;
  ObjectRef sounds;            // the scene's SoundController object
  ObjectRef EngineStartButton;  // shown while the vehicle is at 5 km/h or slower
  Ref<Image> Parking;          // parking progress; its parent object is the progress panel
  ObjectRef missionSelection;  // objective panel
  ObjectRef vehicleSelection;  // in-level vehicle selection panel
  Ref<Timer> timer;
  Ref<Text> CashReward;
  int Chances = 0;
  Ref<Text> ChancesText;
  ObjectRef AngryEmoji, SmilingEmoji;
  int coins1 = 300, coins2 = 200, coins3 = 100;  // damage bonus: low, medium, high damage
  Ref<Text> coinsTextOnLevelComplete;
  Ref<Text> totalText;       // completion panel: the coin balance after reward and bonus
  Ref<Text> failReasonText;  // failed panel: why the level failed
  Ref<Text> damageText;
  Ref<GameplayScreensHandler> gpScreensHandler;

  void awake() override;
  void start() override;
  void update() override;

  void LevelComplete();
  void ColDetected();  // LevelComplete after 1.5 s of game time
  void ColDetection();
  void TimesUp();      // fails with "Time's up"
  void LevelFailed();  // fails with the reason given last (or none)
  void GameFailed();   // the water: fails with "Fell into the water"
  void FailWithReason(std::string reason);
  void DisplayObjective();
  void Ok_Objective();
  void VehicleSelectionPressed();
  void BackFromVehicleSelection();
  void NextButtonPressed();
  void PauseButtonPressed();
  void ResumeButtonPressed();
  void RestartButtonPressed();
  void HomeButtonPressed();
  void ResetCarPosition();
  void ResetCarToOriginalPosition();

  // Bonus coins for a damage percentage: below 20 `coins1`; 20 up to (not including) 40
  // `coins2`; 40 and above `coins3` (each tier starts at its lower bound).
  int damageBonus(float damage) const;
  const LevelInfo* selectedLevel() const;
  bool completed() const { return completed_; }
  const std::string& failReason() const { return failReason_; }

  static void bind(TypeBuilder<GameplayController>& b);

 private:
  GameplayScreensHandler* screens();
  int levelIndex_ = -1;  // checked index of SelectedLevel into Levels
  bool completed_ = false;
  std::string failReason_;
};

// A chance-counting obstacle: the first contact of the "Player" body uses one chance of the
// mission controller; further contacts while it lasts cost nothing; once the body has left,
// the next contact costs another. A car pressed against a wall loses and regains contact every
// few physics steps, and a car creeping through a spinner's sweep is knocked clear and caught
// again by the same arm within a second or so: one bump either way. So the contact only ends
// after the body has stayed clear for kClearSeconds of game time.
class ColDetector : public Component {
  ZELK_COMPONENT(ColDetector)
 public:
  Ref<GameplayController> gpController;
  int counter = 0;  // 1 while the current contact has been counted
  static constexpr float kClearSeconds = 1.5f;  // grace after the last touch

  void start() override;
  void onCollisionEnter(const Contact& c) override;
  void onCollisionExit(const Contact& c) override;
  void EndContact();  // delayed: the body stayed clear

  static void bind(TypeBuilder<ColDetector>& b);

 private:
  // The "Player" body's colliders in contact, once per touching pair. Kept by identity: a part
  // that breaks off loses its tag before its contact ends, and its exit must still count.
  std::vector<ObjectRef> touching_;
};

}  // namespace zelk
