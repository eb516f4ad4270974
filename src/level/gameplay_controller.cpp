/*
 * Runs a mission level and counts the bumps that can fail it. awake() picks and places the saved
 * level and vehicle, start() begins the countdown and sets the chances, and update() refreshes the
 * chance counter and engine button. ColDetector merges the player's touches on an obstacle into
 * single contacts and reports each to ColDetection(), which fails the level once the chances are
 * overspent. The outcome is kept in two places: completion in completed_ here, failure in the
 * screens handler, so the ending methods consult both. Coins pass through the preferences.
 */
#include "level/gameplay_controller.h"

#include <algorithm>

#include "level/damage_manager.h"
#include "level/dialog_queue.h"
#include "level/gameplay_screens_handler.h"
#include "level/level_flow.h"
#include "level/level_route.h"
#include "level/objective_panel.h"
#include "level/progress_keys.h"
#include "level/vehicle_state.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"

namespace zelk {

// "LevelComplete" and "DisplayObjective" are also invoked by name after a delay, so these strings
// and the invoke() calls have to stay the same.
void GameplayController::bind(TypeBuilder<GameplayController>& b) {
  b.field("selectedVehicle", &GameplayController::selectedVehicle, 0)
      .field("SelectedLevel", &GameplayController::SelectedLevel, 0)
      .field("currentVehicle", &GameplayController::currentVehicle)
      .field("Vehicles", &GameplayController::Vehicles)
      .field("Levels", &GameplayController::Levels)
      .field("LevelCompleteStars", &GameplayController::LevelCompleteStars)
      .field("sounds", &GameplayController::sounds)
      .field("EngineStartButton", &GameplayController::EngineStartButton)
      .field("Parking", &GameplayController::Parking)
      .field("missionSelection", &GameplayController::missionSelection)
      .field("vehicleSelection", &GameplayController::vehicleSelection)
      .field("timer", &GameplayController::timer)
      .field("CashReward", &GameplayController::CashReward)
      .field("Chances", &GameplayController::Chances, 0)
      .field("ChancesText", &GameplayController::ChancesText)
      .field("AngryEmoji", &GameplayController::AngryEmoji)
      .field("SmilingEmoji", &GameplayController::SmilingEmoji)
      .field("coins1", &GameplayController::coins1, 300)
      .field("coins2", &GameplayController::coins2, 200)
      .field("coins3", &GameplayController::coins3, 100)
      .field("coinsTextOnLevelComplete", &GameplayController::coinsTextOnLevelComplete)
      .field("totalText", &GameplayController::totalText)
      .field("failReasonText", &GameplayController::failReasonText)
      .field("damageText", &GameplayController::damageText)
      .field("gpScreensHandler", &GameplayController::gpScreensHandler)
      .method("LevelComplete", &GameplayController::LevelComplete)
      .method("ColDetected", &GameplayController::ColDetected)
      .method("ColDetection", &GameplayController::ColDetection)
      .method("TimesUp", &GameplayController::TimesUp)
      .method("LevelFailed", &GameplayController::LevelFailed)
      .method("GameFailed", &GameplayController::GameFailed)
      .method("FailWithReason", &GameplayController::FailWithReason)
      .method("DisplayObjective", &GameplayController::DisplayObjective)
      .method("Ok_Objective", &GameplayController::Ok_Objective)
      .method("VehicleSelectionPressed", &GameplayController::VehicleSelectionPressed)
      .method("BackFromVehicleSelection", &GameplayController::BackFromVehicleSelection)
      .method("NextButtonPressed", &GameplayController::NextButtonPressed)
      .method("PauseButtonPressed", &GameplayController::PauseButtonPressed)
      .method("ResumeButtonPressed", &GameplayController::ResumeButtonPressed)
      .method("RestartButtonPressed", &GameplayController::RestartButtonPressed)
      .method("HomeButtonPressed", &GameplayController::HomeButtonPressed)
      .method("ResetCarPosition", &GameplayController::ResetCarPosition)
      .method("ResetCarToOriginalPosition", &GameplayController::ResetCarToOriginalPosition);
}

// Can still return null when the scene has no handler, so callers test the result. Once found, the
// handler is kept in gpScreensHandler and the search is not repeated.
GameplayScreensHandler* GameplayController::screens() {
  // The handler may be created after this controller; look again until it is found.
  if (!gpScreensHandler) gpScreensHandler = engine().findObjectOfType<GameplayScreensHandler>(true);
  return gpScreensHandler.get();
}

// levelIndex_ is -1 until awake() has checked the saved level, so an earlier call gets null. After
// that the index is known to fit Levels.
const LevelInfo* GameplayController::selectedLevel() const {
  return levelIndex_ < 0 ? nullptr : &Levels[size_t(levelIndex_)];
}

void GameplayController::awake() {
  DialogQueue::ensureOn(object());
  screens();
  Preferences& store = prefs();
  selectedVehicle = store.getInt(keys::SelectedVehicleNum);
  SelectedLevel = store.getInt(keys::SelectedLevel);
  // This index decides everything level-specific: if it is negative, the loop below switches every
  // level root off and selectedLevel() returns null, so there is no placement and no countdown.
  levelIndex_ = checkedIndex(SelectedLevel, Levels.size(), "mission level");
  for (size_t i = 0; i < Levels.size(); ++i)
    if (SceneObject* root = Levels[i].LevelItem.get()) root->setActive(int(i) == levelIndex_);

  int vehicleIndex = checkedIndex(selectedVehicle, Vehicles.size(), "vehicle", keys::SelectedVehicleNum);
  activateOnly(Vehicles, vehicleIndex);
  currentVehicle = vehicleIndex < 0 ? ObjectRef() : Vehicles[size_t(vehicleIndex)];
  if (SceneObject* v = currentVehicle.get(); v && selectedLevel())
    if (SceneObject* place = selectedLevel()->PlayerPosition.get()) moveToPlacement(*v, *place);
}

void GameplayController::start() {
  if (!timer) timer = getComponent<Timer>();  // a scene that leaves it unset keeps the timer beside it
  // The panel comes 1 s of game time later, while the countdown is started in this same call.
  invoke("DisplayObjective", 1.0f);
  const LevelInfo* level = selectedLevel();
  if (Timer* t = timer.get(); t && level) t->StartTimer(level->Time);
  // Without a level there are 0 chances, so the first counted contact already fails.
  Chances = level ? level->NoOfChances : 0;
  setShown(AngryEmoji, false);
  setShown(SmilingEmoji, false);
  DamageManager::damageScore = 0;
  // On the first frame, not when placed: by then every object of the scene, the nitro among
  // them, exists.
  if (SceneObject* v = currentVehicle.get()) handVehicleToNitro(*v);
}

void GameplayController::update() {
  // At 5 km/h the engine button shows, at 5.1 it hides. If no speed can be read, the button keeps
  // its present state.
  if (SceneObject* v = currentVehicle.get())
    if (auto speed = vehicleSpeedKmh(*v)) setShown(EngineStartButton, *speed <= 5.0f);
  // The contact after the last chance fails the level: the counter itself never reads below 0.
  if (Text* t = ChancesText.get()) t->text = std::to_string(std::max(Chances, 0));
}

// With 3 chances the first three contacts bring the counter to 2, 1 and 0, the third turning it
// red and showing the angry face. The fourth makes it -1 and fails the level. Chances itself does
// go negative; update() clamps just the displayed number.
void GameplayController::ColDetection() {
  --Chances;
  // The counter turns red on the last chance used, and stays red.
  if (Chances <= 0) {
    if (Text* t = ChancesText.get()) t->color = Color{1, 0, 0, 1};
    setShown(AngryEmoji, true);
  }
  // Contacts after the failure still lower Chances and come through here again, but FailWithReason
  // drops them because the outcome is decided.
  if (Chances < 0) FailWithReason("Out of chances");
}

int GameplayController::damageBonus(float damage) const {
  if (damage < 20) return coins1;
  if (damage < 40) return coins2;
  return coins3;
}

void GameplayController::LevelComplete() {
  // Once per scene: the parking spot and a wired delayed completion must not pay twice, and a
  // failed level is not won afterwards.
  GameplayScreensHandler* h = screens();
  // With no handler in the scene a failure cannot be seen here, and completed_ alone decides.
  if (completed_ || (h && h->levelFailed())) {
    logWarning("LevelComplete ignored: the level's outcome is already decided");
    return;
  }
  completed_ = true;
  Preferences& store = prefs();
  // The level is read from the store again and not taken from levelIndex_. If the index is
  // unusable the cash reward is skipped, while the damage bonus below is still paid.
  int levelIndex = checkedIndex(store.getInt(keys::SelectedLevel), Levels.size(), "mission level");
  if (levelIndex >= 0) {
    int reward = Levels[size_t(levelIndex)].CashReward;
    if (Text* t = CashReward.get()) t->text = std::to_string(reward);
    store.setInt(keys::TotalCoins, store.getInt(keys::TotalCoins) + reward);
  }
  // Mission stars are a random 1..3, not a rating, and are not stored.
  activateFirst(LevelCompleteStars, Random::range(1, 4));
  // The score is read but not cleared; start() zeroes it for the next run of the scene.
  float damage = DamageManager::damageScore;
  if (Text* t = damageText.get()) t->text = percentText(damage);
  int bonus = damageBonus(damage);
  if (Text* t = coinsTextOnLevelComplete.get()) t->text = std::to_string(bonus);
  // The balance is fetched afresh so the bonus lands on top of the reward stored above. Starting
  // at 1000 coins with a reward of 500 and damage 25, the store goes to 1500, then to 1700 with
  // the default bonus of 200.
  store.setInt(keys::TotalCoins, store.getInt(keys::TotalCoins, 0) + bonus);
  if (Text* t = totalText.get()) t->text = "Total: " + std::to_string(store.getInt(keys::TotalCoins)) + " coins";
  // Called last, when the texts and stars of the result have been filled in.
  GameplayScreensHandler::LevelDidCompleted();
}

// The level can still fail during the 1.5 s; LevelComplete checks again when it runs and then pays
// nothing.
void GameplayController::ColDetected() { invoke("LevelComplete", 1.5f); }

void GameplayController::TimesUp() { FailWithReason("Time's up"); }

// Can be called directly as well as through FailWithReason. In a direct call without an earlier
// reason, failReason_ is empty, so nothing is logged and the reason text is blanked.
void GameplayController::LevelFailed() {
  if (completed_) return;  // a completed level is not failed afterwards (a late contact or time-out)
  GameplayScreensHandler* h = screens();
  if (h && h->levelFailed()) return;  // the first reason stays on the panel
  if (!failReason_.empty()) logInfo("Level failed: ", failReason_);
  if (Text* t = failReasonText.get()) t->text = failReason_;
  GameplayScreensHandler::LevelDidFailed();
}

void GameplayController::FailWithReason(std::string reason) {
  GameplayScreensHandler* h = screens();
  // LevelFailed makes the same test, but it has to come before the assignment too: otherwise a
  // "Time's up" after "Out of chances" would change failReason() while the panel kept the first
  // text.
  if (completed_ || (h && h->levelFailed())) return;
  failReason_ = std::move(reason);
  LevelFailed();
}

void GameplayController::GameFailed() {
  // Vibrates before the outcome is checked, so a fall into the water is felt even when the level
  // has already ended.
  vibrateOnce();
  FailWithReason("Fell into the water");
}

void GameplayController::DisplayObjective() { showObjectivePanel(missionSelection); }

void GameplayController::Ok_Objective() { closeObjectivePanel(missionSelection); }

void GameplayController::VehicleSelectionPressed() { setShown(vehicleSelection, true); }
void GameplayController::BackFromVehicleSelection() { setShown(vehicleSelection, false); }

// This and the next four buttons work alike: the click sounds first, whether or not a handler is
// found, and the action itself is left to the screens handler.
void GameplayController::NextButtonPressed() {
  playClick(sounds);
  if (auto* h = screens()) h->NextLevelButtonPressed();
}

void GameplayController::PauseButtonPressed() {
  playClick(sounds);
  if (auto* h = screens()) h->PauseButtonPressed();
}

void GameplayController::ResumeButtonPressed() {
  playClick(sounds);
  if (auto* h = screens()) h->ResumeButtonPressed();
}

void GameplayController::RestartButtonPressed() {
  playClick(sounds);
  if (auto* h = screens()) h->RestartButtonPressed();
}

void GameplayController::HomeButtonPressed() {
  playClick(sounds);
  if (auto* h = screens()) h->HomeButtonPressed();
}

void GameplayController::ResetCarPosition() {
  if (SceneObject* v = currentVehicle.get()) resetVehicle(*v);
}

// Unlike ResetCarPosition, which hands the vehicle to resetVehicle, this moves it to the level's
// own start placement. Nothing happens if vehicle, level or placement is missing, and the message
// appears only while a route is active.
void GameplayController::ResetCarToOriginalPosition() {
  SceneObject* v = currentVehicle.get();
  const LevelInfo* level = selectedLevel();
  if (!v || !level) return;
  if (SceneObject* place = level->PlayerPosition.get()) {
    moveToPlacement(*v, *place);
    // Configured actions (an off-road zone) call this as well as the button; the line marks each reset.
    logInfo("Car back at the level's start: ", place->path());
    if (LevelRoute* route = LevelRoute::active()) route->showMessage("Back at the start.");
  }
}

// ----- ColDetector -----

namespace {
// Collisions name the other side by its body: the "Player" tag sits on the vehicle's body.
bool isPlayer(const Contact& c) {
  // A contact without a body falls back to the touched object itself, so a tagged object that has
  // no body still counts as the player.
  SceneObject* o = c.otherBody ? c.otherBody : c.other;
  return o && o->compareTag("Player");
}
}  // namespace

void ColDetector::bind(TypeBuilder<ColDetector>& b) {
  b.field("gpController", &ColDetector::gpController)
      .field("counter", &ColDetector::counter, 0)
      .method("EndContact", &ColDetector::EndContact);
}

// A controller set in the scene is kept; the search is a fallback and may find none, in which case
// contacts are tracked but cost no chance.
void ColDetector::start() {
  if (!gpController) gpController = engine().findObjectOfType<GameplayController>();
}

void ColDetector::onCollisionEnter(const Contact& c) {
  if (!isPlayer(c)) return;
  // Recorded before the counter check, because each touching pair must be listed for its exit to
  // be matched, even when the contact was already counted.
  touching_.push_back(c.other);
  cancelInvoke("EndContact");  // back within the gap: still the same contact
  if (counter != 0) return;
  vibrateOnce();
  // Stays 1 until EndContact() clears it, so further shapes touching during this contact return
  // above without using a chance.
  counter = 1;
  if (GameplayController* g = gpController.get()) g->ColDetection();
}

void ColDetector::onCollisionExit(const Contact& c) {
  // A body touching with several shapes (or several part bodies) has left only when the last
  // one has, and stayed clear for kClearSeconds.
  auto it = std::find(touching_.begin(), touching_.end(), ObjectRef(c.other));
  // The exit is matched against the recorded objects and not by tag. Objects that were not
  // recorded as the player's end here.
  if (!c.other || it == touching_.end()) return;
  // Removes one entry per exit: with two parts touching, the first exit leaves one entry and the
  // contact goes on, and the second empties the list and starts the wait.
  touching_.erase(it);
  // If the last part leaves at 10.0 s, a touch at 11.0 s cancels this call and costs nothing,
  // while one at 12.0 s comes after counter was cleared at 11.5 s and uses another chance.
  if (touching_.empty()) invoke("EndContact", kClearSeconds);
}

void ColDetector::EndContact() {
  // The list is tested again because this method is public and bound by name: a direct call during
  // a contact must not let the same bump count twice.
  if (touching_.empty()) counter = 0;
}

}  // namespace zelk
