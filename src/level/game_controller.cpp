/*
 * Runs a stunt level from set-up to its outcome. start() turns the selection saved in the
 * preferences into one active level, one placed vehicle and a countdown; GameComplete or
 * FailWithReason later ends the level, with completed_ and failed_ shutting out a second outcome.
 * The damage score is a static shared with DamageManager: it is zeroed at the start, read for
 * stars and text on completion, and zeroed again by either outcome. Coins and best stars live in
 * the preferences, so they outlast the scene.
 */
#include "level/game_controller.h"

#include "ads/ad_initializer.h"
#include "level/damage_manager.h"
#include "level/gameplay_screens_handler.h"
#include "level/dialog_queue.h"
#include "level/level_flow.h"
#include "level/objective_panel.h"
#include "level/progress_keys.h"
#include "platform/core/event_list.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"

namespace zelk {

// Set in awake() and cleared in onDestroy(), so it refers to a controller only between those two
// calls.
SceneInstance<GameController> GameController::Instance;

// The delayed calls further down name "GameComplete" and "GameFailed" as strings, so a rename has
// to change both places. "updateStar" is bound to a wrapper that drops the returned star count.
void GameController::bind(TypeBuilder<GameController>& b) {
  b.field("isFreeMode", &GameController::isFreeMode, false)
      .field("selectedVehicle", &GameController::selectedVehicle, 0)
      .field("currentLevelNo", &GameController::currentLevelNo, 0)
      .field("selectedMode", &GameController::selectedMode, 0)
      .field("currentVehicle", &GameController::currentVehicle)
      .field("Vehicles", &GameController::Vehicles)
      .field("levelInfo", &GameController::levelInfo)
      .field("starsArray", &GameController::starsArray)
      .field("lackCoinsDialog", &GameController::lackCoinsDialog)
      .field("gameCompleteScreen", &GameController::gameCompleteScreen)
      .field("gameFailedScreen", &GameController::gameFailedScreen)
      .field("gamePauseScreen", &GameController::gamePauseScreen)
      .field("gameSettingScreen", &GameController::gameSettingScreen)
      .field("objectiveScreen", &GameController::objectiveScreen)
      .field("damageText", &GameController::damageText)
      .field("coinsText", &GameController::coinsText)
      .field("levelReward", &GameController::levelReward)
      .field("totalText", &GameController::totalText)
      .field("failReasonText", &GameController::failReasonText)
      .field("timerManager", &GameController::timerManager)
      .field("vehicleCamera", &GameController::vehicleCamera)
      .method("GameComplete", &GameController::GameComplete)
      .method("GameCompleteAfterInvoke", &GameController::GameCompleteAfterInvoke)
      .method("GameFailed", &GameController::GameFailed)
      .method("GameFailedAfterInvoke", &GameController::GameFailedAfterInvoke)
      .method("TimesUp", &GameController::TimesUp)
      .method("FailWithReason", &GameController::FailWithReason)
      .method("updateStar", &GameController::updateStarByName)
      .method("showLackCoinsDialog", &GameController::showLackCoinsDialog)
      .method("okBtnLackCoinsDialog", &GameController::okBtnLackCoinsDialog)
      .method("objectiveOkButton", &GameController::objectiveOkButton)
      .method("continuePlaying", &GameController::continuePlaying)
      .method("SettingButtonPressed", &GameController::SettingButtonPressed)
      .method("CinematicCam", &GameController::CinematicCam)
      .method("ResetCarPosition", &GameController::ResetCarPosition);
}

void GameController::awake() {
  Instance.set(this);
  DialogQueue::ensureOn(object());
}
void GameController::onDestroy() { Instance.clear(this); }

// The result points into levelInfo, so it must not be kept across a change to that vector.
const LevelInfos* GameController::levelAt(int index) const {
  int i = checkedIndex(index, levelInfo.size(), "stunt level");
  return i < 0 ? nullptr : &levelInfo[size_t(i)];
}

// Order matters here: the timer is looked up before it is started, and the vehicle is activated
// before it is placed and handed to the nitro. An unusable level or vehicle index skips the steps
// that need it and lets the rest run.
void GameController::start() {
  Preferences& store = prefs();
  if (Text* t = coinsText.get()) t->text = std::to_string(store.getInt(keys::TotalCoins));
  timerManager = getComponent<Timer>();
  DamageManager::damageScore = 0;
  currentLevelNo = store.getInt(keys::SelectedLevel);
  selectedVehicle = store.getInt(keys::SelectedVehicleNum);
  selectedMode = store.getInt(keys::SelectedMode, 0);

  int levelIndex = checkedIndex(currentLevelNo, levelInfo.size(), "stunt level");
  const LevelInfos* level = levelIndex < 0 ? nullptr : &levelInfo[size_t(levelIndex)];
  // The countdown also starts in free mode, since the mode is checked just below; TimesUp() is
  // what ignores its end there.
  if (Timer* t = timerManager.get(); t && level) t->StartTimer(level->levelTime);
  if (selectedMode != 0) {
    logInfo("Its a Free Mode");
    isFreeMode = true;
    setShown(objectiveScreen, false);
  }

  // With index 2 and four records, root 2 is switched on and 0, 1 and 3 are switched off. A
  // negative index matches no record, so every root goes off.
  for (size_t i = 0; i < levelInfo.size(); ++i)
    if (SceneObject* root = levelInfo[i].levelDetail.get()) root->setActive(int(i) == levelIndex);

  int vehicleIndex = checkedIndex(selectedVehicle, Vehicles.size(), "vehicle", keys::SelectedVehicleNum);
  activateOnly(Vehicles, vehicleIndex);
  currentVehicle = vehicleIndex < 0 ? ObjectRef() : Vehicles[size_t(vehicleIndex)];
  if (SceneObject* v = currentVehicle.get(); v && level)
    if (SceneObject* place = level->PlayerPosition.get()) moveToPlacement(*v, *place);
  if (SceneObject* v = currentVehicle.get()) handVehicleToNitro(*v);
  // The panel is opened only if the scene has it active already; a stunt level whose panel starts
  // hidden begins without one.
  if (SceneObject* o = objectiveScreen.get(); !isFreeMode && o && o->activeSelf()) showObjectivePanel(objectiveScreen);
}

// Both bounds belong to the lower tier: 50 gives 1 star, 50.5 gives 2, 70 gives 2 and 70.5 gives
// 3. The result is at least 1.
int GameController::starsForDamage(float damage) {
  if (damage <= 50) return 1;
  if (damage <= 70) return 2;
  return 3;
}

// Stores under currentLevelNo, which start() fills in; before that the key would be the one for
// level 0.
int GameController::updateStar(float damage) {
  int count = starsForDamage(damage);
  Preferences& store = prefs();
  std::string key = keys::star(currentLevelNo);
  // With 3 stars stored and 1 earned now, the store keeps 3 while the panel shows 1.
  if (count > store.getInt(key, 0)) store.setInt(key, count);  // the best per level only grows
  activateFirst(starsArray, count);
  return count;
}

void GameController::GameComplete() {
  // Once per scene: two triggers (or a trigger and a wired button) must not pay twice, and a
  // failed level cannot be won afterwards.
  if (completed_ || failed_) {
    logWarning("GameComplete ignored: the level has already ", completed_ ? "been completed" : "failed");
    return;
  }
  // Set before the payout, so a repeated call stops at the check above.
  completed_ = true;
  setTimeScale(0.01f);
  // Stars and damage text must both be taken before damageScore is zeroed further down.
  updateStar(DamageManager::damageScore);
  if (Text* t = damageText.get()) t->text = percentText(DamageManager::damageScore);

  Preferences& store = prefs();
  // Without a valid level record no reward is paid, but the balance is still shown and the result
  // screens still follow.
  if (const LevelInfos* level = levelAt(store.getInt(keys::SelectedLevel))) {
    if (Text* t = levelReward.get()) t->text = std::to_string(level->levelReward);
    // The reward is added to the stored balance: 500 coins and a reward of 200 store 700, and the
    // panel then reads "Total: 700 coins".
    store.setInt(keys::TotalCoins, store.getInt(keys::TotalCoins) + level->levelReward);
  }
  // The HUD's coin counter shows the balance: it follows the reward at once.
  const int total = store.getInt(keys::TotalCoins);
  if (Text* t = coinsText.get()) t->text = std::to_string(total);
  if (Text* t = totalText.get()) t->text = "Total: " + std::to_string(total) + " coins";
  DamageManager::damageScore = 0;
  GameplayScreensHandler::LevelDidCompleted();
}

// A failure during the 1.5 s wait wins: GameComplete then finds failed_ set, logs a warning and
// pays nothing.
void GameController::GameCompleteAfterInvoke() { invoke("GameComplete", 1.5f); }

void GameController::GameFailed() { FailWithReason("Crashed"); }

// The mode is tested here and not in FailWithReason, so other callers of FailWithReason still fail
// the level in free mode.
void GameController::TimesUp() {
  if (isFreeMode) {
    logInfo("Time's up in free mode: driving on");
    return;
  }
  FailWithReason("Time's up");
}

void GameController::FailWithReason(std::string reason) {
  // Once per scene, and never after the level was completed: several hazards in a row show the
  // failed panel and request its advert once.
  if (completed_ || failed_) return;
  // The first reason stays: after "Crashed", a later "Time's up" returns at the check above and
  // leaves text and panel alone.
  failed_ = true;
  failReason_ = std::move(reason);
  logInfo("Level failed: ", failReason_);
  if (Text* t = failReasonText.get()) t->text = failReason_;
  // At this scale 1 s of game time lasts about 100 s of real time, so calls still waiting on game
  // time are held back while the panel is up.
  setTimeScale(0.01f);
  DamageManager::damageScore = 0;
  setShown(gameFailedScreen, true);
  AdInitializer::ShowGameFaillScreenAdd();
}

void GameController::GameFailedAfterInvoke() { invoke("GameFailed", 1.0f); }

void GameController::showLackCoinsDialog() { setShown(lackCoinsDialog, true); }
void GameController::okBtnLackCoinsDialog() { setShown(lackCoinsDialog, false); }

void GameController::objectiveOkButton() { closeObjectivePanel(objectiveScreen); }

// Undoes the 0.01 set by GameComplete. completed_ stays true, so driving on can neither pay the
// reward again nor fail the level.
void GameController::continuePlaying() {
  setShown(gameCompleteScreen, false);
  setTimeScale(1);
}

// Swaps the two panels and leaves the time scale as it was.
void GameController::SettingButtonPressed() {
  setShown(gamePauseScreen, false);
  setShown(gameSettingScreen, true);
}

void GameController::CinematicCam() {
  if (VehicleCamera* cam = vehicleCamera.get()) cam->CinematicMode();
  else logWarning("CinematicCam: no vehicle camera set");
}

// currentVehicle is empty when the saved vehicle index was unusable, and the reset then does
// nothing.
void GameController::ResetCarPosition() {
  if (SceneObject* v = currentVehicle.get()) resetVehicle(*v);
}

}  // namespace zelk
