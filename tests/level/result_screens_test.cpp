// Result and pause screens, the back key and the exit dialog.
#include <gtest/gtest.h>

#include "level/exit_dialog.h"
#include "level/gameplay_screens_handler.h"
#include "level_scene.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// The pause, complete and fail panels start active so that the first frame has something to hide,
// and the handler gets no reference to them. CardScreen differs: it starts inactive and is named
// in RandomCardScreen. giveCard is spliced in as a JSON boolean.
std::string screensScene(bool giveCard = false) {
  return std::string(R"({ "format": 1, "objects": [
    { "name": "Screens", "components": [ { "type": "GameplayScreensHandler", "RandomCardScreen": "CardScreen",
                                           "GiveCardOnLevelComplete": )") +
         (giveCard ? "true" : "false") + R"( } ] },
    { "name": "PauseScreen" }, { "name": "GameCompleteScreen" }, { "name": "GameFailScreen" },
    { "name": "CardScreen", "active": false },
    { "name": "Canvas", "children": [
      { "name": "ExitDialog", "active": false, "components": [ { "type": "ExitButtonGameplayHandler" } ] } ] },
    { "name": "Back", "components": [ { "type": "GamePlaySceneBackHandler", "ExitDialogue": "Canvas/ExitDialog" } ] } ] })";
}

struct Screens {
  TestGame game;
  explicit Screens(bool giveCard = false) {
    std::string errors;
    EXPECT_TRUE(game.loadText(screensScene(giveCard), &errors)) << errors;
    // Runs the scene's first frame, which hides the panels and requests the start advert, so every
    // test body begins after that set-up.
    game.step();
  }
  GameplayScreensHandler* handler() { return GameplayScreensHandler::Instance.get(); }
  // The selected level counts from zero while the other two are counts: with 3 unlocked, the
  // highest playable level is selected as 2. Call it before the action under test, which reads
  // these values from the store.
  void progress(int unlocked, int selected, int total) {
    game.store().setInt(keys::UnlockedLevelsCount, unlocked);
    game.store().setInt(keys::SelectedLevel, selected);
    game.store().setInt(keys::TotalLevels, total);
  }
  // Adverts are recognised by their log text, so rewording that message breaks the tests that
  // count them.
  int adverts(const char* event) { return game.log().count(std::string("Trying To Show Ad") + event); }
  // Counts open dialogs only. The inactive template under Canvas has the same name and must stay
  // out of the count, as must a dialog already marked for destruction.
  int dialogs() {
    int n = 0;
    game.engine().visitObjects(false, [&](SceneObject& o) {
      n += o.name() == "ExitDialog" && !o.isPendingDestroy();
      return true;
    });
    return n;
  }
};
}  // namespace

TEST(ResultScreens, FirstFrameHidesThePanelsFoundByName) {
  Screens s;
  ASSERT_NE(s.handler(), nullptr);
  EXPECT_FALSE(shown(s.game, "PauseScreen"));
  EXPECT_FALSE(shown(s.game, "GameCompleteScreen"));
  EXPECT_FALSE(shown(s.game, "GameFailScreen"));
  // Level start: banner hidden, then the start-of-play advert.
  EXPECT_EQ(s.adverts("GameplayStart"), 1);
}

TEST(ResultScreens, CompletionUnlocksOnlyAfterTheHighestUnlockedLevel) {
  // In order: the highest unlocked level adds one (3 to 4), a replay of an earlier level adds
  // none, the last level stays capped at 20, a fresh start goes from 1 to 2, a total of 0 leaves
  // the count alone, and a shorter game is capped at 5.
  struct Case {
    int unlocked, selected, total, expected;
  } cases[] = {{3, 2, 20, 4}, {3, 1, 20, 3}, {20, 19, 20, 20}, {1, 0, 20, 2}, {1, 0, 0, 1}, {5, 4, 5, 5}};
  for (auto& c : cases) {
    // Completion takes effect once per scene, so each case needs a newly loaded one.
    Screens s;
    s.progress(c.unlocked, c.selected, c.total);
    GameplayScreensHandler::LevelDidCompleted();
    EXPECT_EQ(s.game.store().getInt(keys::UnlockedLevelsCount), c.expected)
        << c.unlocked << " " << c.selected << " " << c.total;
    // Completion stops time entirely, whereas pausing and failing leave it at 0.01.
    EXPECT_EQ(timeScale(s.game), 0);
    EXPECT_TRUE(shown(s.game, "GameCompleteScreen"));
  }
}

TEST(ResultScreens, CompletionAndFailureHappenOncePerScene) {
  Screens s;
  s.progress(1, 0, 20);
  GameplayScreensHandler::LevelDidCompleted();
  GameplayScreensHandler::LevelDidCompleted();
  s.handler()->LevelDidCompletedNonStatic();
  EXPECT_EQ(s.game.store().getInt(keys::UnlockedLevelsCount), 2);
  // This count is what exposes a repeated completion. With level 0 selected and 2 already
  // unlocked, a second run would count as a replay and leave the unlock count at 2 anyway.
  EXPECT_EQ(s.adverts("GameComplete"), 1);
  GameplayScreensHandler::LevelDidFailed();  // a late failure does not undo the completion
  EXPECT_FALSE(shown(s.game, "GameFailScreen"));
  EXPECT_EQ(timeScale(s.game), 0);

  // Instance is shared by the whole program, so from here the static calls act on this newer
  // scene, although s is still alive.
  Screens f;
  GameplayScreensHandler::LevelDidFailed();
  f.handler()->LevelDidFailedNonStatic();
  EXPECT_EQ(f.adverts("GameFail"), 1);
  EXPECT_TRUE(shown(f.game, "GameFailScreen"));
  EXPECT_FLOAT_EQ(timeScale(f.game), 0.01f);
  GameplayScreensHandler::LevelDidCompleted();  // nor is a failed level won afterwards
  EXPECT_FALSE(shown(f.game, "GameCompleteScreen"));
}

TEST(ResultScreens, CardGiftComesBeforeTheCompletionPanelAndItsAdvert) {
  Screens s(true);
  s.progress(1, 0, 20);
  GameplayScreensHandler::LevelDidCompleted();
  EXPECT_TRUE(shown(s.game, "CardScreen"));
  EXPECT_FALSE(shown(s.game, "GameCompleteScreen"));
  EXPECT_EQ(s.adverts("GameComplete"), 0);
  // Already open while the gift is up: leaving through the exit dialog now keeps the unlock.
  EXPECT_EQ(s.game.store().getInt(keys::UnlockedLevelsCount), 2);
  // Stands in for the end of the gift: the completion panel and its advert are held back until
  // this call.
  s.handler()->GiftDidGivenNonStatic();
  EXPECT_TRUE(s.game.log().contains("Gift Did Given Non Static"));
  EXPECT_FALSE(shown(s.game, "CardScreen"));
  EXPECT_TRUE(shown(s.game, "GameCompleteScreen"));
  EXPECT_EQ(s.adverts("GameComplete"), 1);
  EXPECT_EQ(s.game.store().getInt(keys::UnlockedLevelsCount), 2);
}

TEST(ResultScreens, PausingTwiceRequestsOnePauseAdvert) {
  Screens s;
  s.handler()->PauseButtonPressed();
  s.handler()->PauseButtonPressed();
  EXPECT_EQ(s.adverts("GamePause"), 1);
  EXPECT_TRUE(shown(s.game, "PauseScreen"));
  EXPECT_FLOAT_EQ(timeScale(s.game), 0.01f);
  s.handler()->ResumeButtonPressed();
  EXPECT_FALSE(shown(s.game, "PauseScreen"));
  EXPECT_EQ(timeScale(s.game), 1);
  // The guard against repeated pause adverts therefore has to be cleared by resuming.
  s.handler()->PauseButtonPressed();  // a new pause after resuming is a new advert point
  EXPECT_EQ(s.adverts("GamePause"), 2);
}

TEST(ResultScreens, RestartHomeAndNextLeaveThroughTheLoadingScene) {
  Screens s;
  s.progress(5, 3, 20);
  // Starts from stopped time, as after a completion, so that the check for 1 below proves that
  // leaving restores it.
  s.game.engine().time().setTimeScale(0);
  s.handler()->NextLevelButtonPressed();
  EXPECT_EQ(s.game.store().getInt(keys::SelectedLevel), 4);
  EXPECT_EQ(s.game.store().getString(keys::SceneToLoadName), "Gameplay");
  EXPECT_EQ(timeScale(s.game), 1);

  Screens last;
  // Level 19 is the last of 20 when counting from zero, so the selection must not move on to 20.
  last.progress(20, 19, 20);
  last.handler()->NextLevelButtonPressed();  // the last level replays
  EXPECT_EQ(last.game.store().getInt(keys::SelectedLevel), 19);
  EXPECT_EQ(last.game.store().getString(keys::SceneToLoadName), "Gameplay");

  Screens home;
  home.game.engine().time().setTimeScale(0.01f);
  home.handler()->HomeButtonPressed();
  EXPECT_EQ(home.game.store().getString(keys::SceneToLoadName), "MainMenu");
  EXPECT_EQ(home.adverts("GameplayHome"), 1);
  EXPECT_EQ(timeScale(home.game), 1);
}

TEST(ExitDialog, BackKeyTwiceOpensThenClosesAndLeavesTimeScaleOne) {
  Screens s;
  s.game.tap(Key::Escape);
  EXPECT_EQ(s.dialogs(), 1);
  EXPECT_EQ(s.game.log().count("Instantiating Exit Dialogue"), 1);
  EXPECT_FLOAT_EQ(timeScale(s.game), 0.01f);
  EXPECT_EQ(s.adverts("GameplayExitDialogue"), 1);
  s.game.tap(Key::Back);
  s.game.step();
  EXPECT_EQ(s.dialogs(), 0);
  // Escape and Back each add one line, so both keys reach the same handler.
  EXPECT_EQ(s.game.log().count("Escape Button Pressed"), 2);
  EXPECT_EQ(s.game.log().count("Destroy Exit Dialogue"), 1);
  EXPECT_EQ(timeScale(s.game), 1);
}

TEST(ExitDialog, BackKeyInConsecutiveFramesStillEndsAtTimeScaleOne) {
  Screens s;
  // Separate press and release calls keep the two key presses one frame apart, so closing falls in
  // the very frame in which the dialog sets itself up.
  s.game.press(Key::Escape);
  s.game.step();  // opens
  s.game.release(Key::Escape);
  s.game.press(Key::Back);
  s.game.step();  // the dialog's first frame slows the game, then the back key closes it
  s.game.step();
  EXPECT_EQ(s.dialogs(), 0);
  EXPECT_EQ(timeScale(s.game), 1);
}

TEST(ExitDialog, CancelClosesItAndTheNextBackKeyOpensANewOne) {
  Screens s;
  s.game.tap(Key::Escape);
  SceneObject* dialog = nullptr;
  s.game.engine().visitObjects(false, [&](SceneObject& o) {
    if (o.name() == "ExitDialog") dialog = &o;
    // Returning false ends the visit at the first dialog found.
    return !dialog;
  });
  ASSERT_NE(dialog, nullptr);
  dialog->getComponent<ExitButtonGameplayHandler>()->ExitGameplayNoPressed();
  s.game.step();
  EXPECT_EQ(s.dialogs(), 0);
  EXPECT_EQ(timeScale(s.game), 1);
  s.game.tap(Key::Escape);
  EXPECT_EQ(s.dialogs(), 1);
  EXPECT_EQ(s.game.log().count("Instantiating Exit Dialogue"), 2);
  // Cancelling goes through the dialog's own handler, so the back key's closing message never
  // appears. The back key handler must still notice that its dialog has gone, or the second Escape
  // would not open a new one.
  EXPECT_EQ(s.game.log().count("Destroy Exit Dialogue"), 0);
}

TEST(ExitDialog, ButtonsPressedBeforeTheDialogIsSetUpDoNothing) {
  Screens s;
  s.game.press(Key::Escape);
  s.game.step();  // the back key makes the dialog; its first frame is the next one
  ExitButtonGameplayHandler* h = s.game.engine().findObjectOfType<ExitButtonGameplayHandler>();
  ASSERT_NE(h, nullptr);
  h->ExitGameplayYesPressed();
  h->ExitGameplayNoPressed();
  EXPECT_EQ(s.game.store().getString(keys::SceneToLoadName), "") << "no load of the scene \"\"";
  EXPECT_TRUE(s.game.log().contains("Yes pressed before the dialog was set up; ignored"));
  s.game.release(Key::Escape);
  s.game.step();
  // The early No was dropped, not kept for later: the dialog is still open after its set-up frame,
  // and the same handler now accepts Yes.
  EXPECT_EQ(s.dialogs(), 1);
  h->ExitGameplayYesPressed();
  EXPECT_EQ(s.game.store().getString(keys::SceneToLoadName), "MainMenu");
}

TEST(ExitDialog, ConfirmGoesToTheMainMenuThroughTheLoadingScene) {
  Screens s;
  s.game.tap(Key::Escape);
  ExitButtonGameplayHandler* h = s.game.engine().findObjectOfType<ExitButtonGameplayHandler>();
  ASSERT_NE(h, nullptr);
  // The scene text gives no exit scene, so this name comes from the component itself.
  EXPECT_EQ(h->GameplayExitSceneName, "MainMenu");
  h->ExitGameplayYesPressed();
  EXPECT_EQ(s.game.store().getString(keys::SceneToLoadName), "MainMenu");
  // Confirming requests the same advert event as the Home button.
  EXPECT_EQ(s.adverts("GameplayHome"), 1);
  EXPECT_EQ(timeScale(s.game), 1);
}
