#include "level/gameplay_screens_handler.h"

#include "ads/ad_initializer.h"
#include "app/zelk_application.h"
#include "level/level_flow.h"
#include "level/progress_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"

namespace zelk {

SceneInstance<GameplayScreensHandler> GameplayScreensHandler::Instance;

namespace {
constexpr const char* kLevelScene = "Gameplay";
constexpr const char* kMainMenu = "MainMenu";

bool shown(const ObjectRef& panel) {
  SceneObject* o = panel.get();
  return o && o->activeSelf();
}

GameplayScreensHandler* instanceOrLog(const char* operation) {
  GameplayScreensHandler* h = GameplayScreensHandler::Instance.get();
  // Before the handler's first frame the instance is not set yet; the scene's handler still answers.
  if (!h) h = Engine::get().findObjectOfType<GameplayScreensHandler>();
  if (!h) logError(operation, ": no GameplayScreensHandler in this scene");
  return h;
}
}  // namespace

void GameplayScreensHandler::bind(TypeBuilder<GameplayScreensHandler>& b) {
  b.field("PauseScreen", &GameplayScreensHandler::PauseScreen)
      .field("GCScreen", &GameplayScreensHandler::GCScreen)
      .field("GFScreen", &GameplayScreensHandler::GFScreen)
      .field("RandomCardScreen", &GameplayScreensHandler::RandomCardScreen)
      .field("GiveCardOnLevelComplete", &GameplayScreensHandler::GiveCardOnLevelComplete, false)
      .field("sounds", &GameplayScreensHandler::sounds)
      .method("LevelDidCompletedNonStatic", &GameplayScreensHandler::LevelDidCompletedNonStatic)
      .method("ShowLevelCompleteScreen", &GameplayScreensHandler::ShowLevelCompleteScreenNonStatic)
      .method("GiftDidGivenNonStatic", &GameplayScreensHandler::GiftDidGivenNonStatic)
      .method("LevelDidFailedNonStatic", &GameplayScreensHandler::LevelDidFailedNonStatic)
      .method("PauseButtonPressed", &GameplayScreensHandler::PauseButtonPressed)
      .method("ResumeButtonPressed", &GameplayScreensHandler::ResumeButtonPressed)
      .method("RestartButtonPressed", &GameplayScreensHandler::RestartButtonPressed)
      .method("HomeButtonPressed", &GameplayScreensHandler::HomeButtonPressed)
      .method("NextLevelButtonPressed", &GameplayScreensHandler::NextLevelButtonPressed);
}

void GameplayScreensHandler::start() {
  Instance.set(this);
  Engine& e = engine();
  if (!PauseScreen) PauseScreen = e.find("PauseScreen");
  if (!GCScreen) GCScreen = e.find("GameCompleteScreen");
  if (!GFScreen) GFScreen = e.find("GameFailScreen");
  setShown(GCScreen, false);
  setShown(PauseScreen, false);
  setShown(GFScreen, false);
}

void GameplayScreensHandler::onDestroy() { Instance.clear(this); }

void GameplayScreensHandler::LevelDidCompleted() {
  if (auto* h = instanceOrLog("LevelDidCompleted")) h->LevelDidCompletedNonStatic();
}

void GameplayScreensHandler::ShowLevelCompleteScreen() {
  if (auto* h = instanceOrLog("ShowLevelCompleteScreen")) h->ShowLevelCompleteScreenNonStatic();
}

void GameplayScreensHandler::LevelDidFailed() {
  if (auto* h = instanceOrLog("LevelDidFailed")) h->LevelDidFailedNonStatic();
}

void GameplayScreensHandler::LevelDidCompletedNonStatic() {
  // A level that already failed stays failed, and a second completion must not freeze the game
  // behind a panel that is not shown again.
  if (failed_ || completed_) {
    logWarning("Level outcome already decided; completion ignored");
    return;
  }
  completed_ = true;
  setTimeScale(0);
  // The next level opens at the completion itself, not when its panel appears after the card
  // gift: a player who leaves through the exit dialog while the gift is up keeps the unlock.
  unlockNextLevel();
  if (GiveCardOnLevelComplete) {
    setShown(RandomCardScreen, true);
    return;  // the card-gift panel calls GiftDidGivenNonStatic once its gift is handed out
  }
  ShowLevelCompleteScreenNonStatic();
}

void GameplayScreensHandler::unlockNextLevel() {
  Preferences& store = prefs();
  int unlocked = store.getInt(keys::UnlockedLevelsCount);
  int selected = store.getInt(keys::SelectedLevel);
  int total = store.getInt(keys::TotalLevels);
  // Only completing the highest unlocked level unlocks one more, and never past the last level.
  if (selected + 1 == unlocked && selected + 1 < total) store.setInt(keys::UnlockedLevelsCount, unlocked + 1);
}

void GameplayScreensHandler::GiftDidGivenNonStatic() {
  logInfo("Gift Did Given Non Static");
  setShown(RandomCardScreen, false);
  ShowLevelCompleteScreenNonStatic();
}

void GameplayScreensHandler::ShowLevelCompleteScreenNonStatic() {
  if (completeShown_ || shown(GCScreen)) return;
  completeShown_ = true;
  unlockNextLevel();  // already done at the completion; a second call finds nothing to open
  setShown(GCScreen, true);
  AdInitializer::ShowGameCompleteScreenAdd();
}

void GameplayScreensHandler::LevelDidFailedNonStatic() {
  if (failed_ || completed_ || shown(GFScreen)) return;
  failed_ = true;
  setShown(GFScreen, true);
  setTimeScale(0.01f);
  AdInitializer::ShowGameFaillScreenAdd();
}

bool GameplayScreensHandler::pauseOpen() const { return PauseScreen ? shown(PauseScreen) : pauseShown_; }

void GameplayScreensHandler::PauseButtonPressed() {
  setTimeScale(0.01f);
  if (pauseOpen()) return;
  pauseShown_ = true;
  setShown(PauseScreen, true);
  AdInitializer::ShowGamePausedAdd();
  playClick(sounds);
}

void GameplayScreensHandler::ResumeButtonPressed() {
  setTimeScale(1);
  if (!pauseOpen()) return;
  pauseShown_ = false;
  setShown(PauseScreen, false);
  playClick(sounds);
}

void GameplayScreensHandler::RestartButtonPressed() {
  setTimeScale(1);
  ZELKApplication::LoadLevel(kLevelScene);
  playClick(sounds);
}

void GameplayScreensHandler::HomeButtonPressed() {
  setTimeScale(1);
  ZELKApplication::LoadLevel(kMainMenu);
  AdInitializer::ShowBackToMainMenuScreenAdd();
  playClick(sounds);
}

void GameplayScreensHandler::NextLevelButtonPressed() {
  Preferences& store = prefs();
  int selected = store.getInt(keys::SelectedLevel);
  int total = store.getInt(keys::TotalLevels);
  if (selected < total - 1) store.setInt(keys::SelectedLevel, selected + 1);  // the last level replays
  playClick(sounds);
  RestartButtonPressed();
}

}  // namespace zelk
