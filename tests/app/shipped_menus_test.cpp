// The shipped main menu scene (resources/scenes/main_menu.json) through the running engine: what
// a returning player sees from the store, the back key on each panel, and the road from the
// main panel to a level with the keyboard alone and with the gamepad alone.
#include <gtest/gtest.h>

#include <memory>

#include "economy/daily_rewards_handler.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/default_bindings.h"
#include "platform/store/preferences.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_module.h"
#include "test_game.h"
#include "ui_anim/panel_switch.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// A closing panel fades out for 0.15 s and is off after that.
constexpr double kFadeOut = 0.2;

class ShippedMenus : public ::testing::Test {
 protected:
  void open(TestGame& game) {
    game.store().setString("DriverName", "Sam");
    game.store().setString("CompanyName", "Zelk Haulage");
    // Today's daily reward was claimed a moment ago: no dialog over the panels.
    game.store().setString("LastSavedTime", formatLocalTime(localClock().now()));
    ASSERT_TRUE(game.loadScene("MainMenu"));
    game.step(3);
  }
  static bool shown(TestGame& game, const std::string& path) {
    SceneObject* o = game.findAny(path);
    return o && o->activeInHierarchy();
  }
  static std::string text(TestGame& game, const std::string& path) {
    SceneObject* o = game.findAny(path);
    Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  // The exit dialogs open to the player; `closing`: also those fading out before they go.
  static int exitDialogs(TestGame& game, bool closing = false) {
    int n = 0;
    game.engine().visitObjects(false, [&](SceneObject& o) {
      if (o.name() == "ExitDialogue" && (closing ? !o.isPendingDestroy() : !isClosing(o))) ++n;
      return true;
    });
    return n;
  }
};

TEST_F(ShippedMenus, ShowsTheStoredBalanceSoundSchemeAndProfile) {
  TestGame game;
  game.store().setInt("TotalCoins", 1234);
  game.store().setInt("SoundOFF", 1);
  game.store().setInt("Controls", 2);
  open(game);
  EXPECT_EQ(text(game, "Canvas/MainPanel/Coins/Value"), "1234");
  EXPECT_EQ(text(game, "Canvas/Garage/Coins/Value"), "1234");
  EXPECT_EQ(text(game, "Canvas/MainPanel/Badge/Company"), "Zelk Haulage");
  EXPECT_EQ(text(game, "Canvas/MainPanel/Badge/Owner"), "Sam");
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_FALSE(shown(game, "Canvas/MainPanel/Controls/Buttons/Marker"));
  EXPECT_TRUE(shown(game, "Canvas/MainPanel/Controls/Tilt/Marker"));
  EXPECT_FALSE(shown(game, "Canvas/EditProfile"));  // named already: no first-start editor
  // No accelerometer here: the tilt button says so.
  EXPECT_EQ(text(game, "Canvas/MainPanel/Controls/Tilt/Text"), "Tilt (no sensor)");
  AudioListener::setVolume(1);
}

TEST_F(ShippedMenus, LevelSelectionLocksAllButTheUnlockedLevelsAndShowsStars) {
  struct Case {
    int unlockedStored;  // 0: a fresh install
    int open;            // levels shown playable
  };
  for (const Case& c : {Case{0, 1}, Case{3, 3}}) {
    SCOPED_TRACE(c.unlockedStored);
    TestGame game;
    if (c.unlockedStored) game.store().setInt("UnlockedLevelsCount", c.unlockedStored);
    game.store().setInt("Star0", 2);
    open(game);
    game.click("Canvas/MainPanel/Garage");
    game.step();
    game.click("Canvas/Garage/CarMenu/Continue");
    game.step(2);
    ASSERT_TRUE(shown(game, "Canvas/LevelSelection"));
    EXPECT_EQ(game.store().getInt("TotalLevels"), 20);
    EXPECT_EQ(game.store().getInt("UnlockedLevelsCount"), c.open);
    for (int i = 1; i <= 20; ++i) {
      const std::string button = "Canvas/LevelSelection/Levels/Level" + std::to_string(i);
      EXPECT_EQ(shown(game, button + "/UnLock"), i <= c.open) << i;
      EXPECT_EQ(shown(game, button + "/Lock"), i > c.open) << i;
    }
    // Two of level 1's three stars are coloured, the third keeps its grey.
    auto starColor = [&](int k) {
      SceneObject* o = game.findAny("Canvas/LevelSelection/Levels/Level1/Stars/Star" + std::to_string(k));
      return o->getComponent<Image>()->color;
    };
    EXPECT_FLOAT_EQ(starColor(1).g, 0.92f);
    EXPECT_FLOAT_EQ(starColor(2).g, 0.92f);
    EXPECT_LT(starColor(3).g, 0.5f);
  }
}

TEST_F(ShippedMenus, FirstStartOpensTheProfileEditorAndAnEmptyDriverNameIsRefused) {
  TestGame game;
  ASSERT_TRUE(game.loadScene("MainMenu"));
  game.step(3);
  ASSERT_TRUE(shown(game, "Canvas/EditProfile/Info"));
  game.click("Canvas/EditProfile/Info/Done");
  game.step();
  EXPECT_TRUE(shown(game, "Canvas/EditProfile/Warning"));
  // Escape closes the warning, then the editor still refuses to close without a driver.
  game.tap(Key::Escape);
  game.stepSeconds(kFadeOut);
  EXPECT_FALSE(shown(game, "Canvas/EditProfile/Warning"));
  EXPECT_TRUE(shown(game, "Canvas/EditProfile"));
  EXPECT_EQ(exitDialogs(game), 0);
}

TEST_F(ShippedMenus, BackKeyClosesTheTopPanelAndOnTheMainPanelTogglesTheExitDialog) {
  TestGame game;
  open(game);
  struct Case {
    std::vector<std::string> clicks;  // opening the panel from the main panel
    std::string closes, back;         // Escape hides `closes` and shows `back`
  };
  const Case cases[] = {
      {{"Canvas/MainPanel/Settings"}, "Canvas/Settings", "Canvas/MainPanel"},
      {{"Canvas/MainPanel/Settings", "Canvas/Settings/Window/Controls"}, "Canvas/ControlsPage", "Canvas/Settings"},
      {{"Canvas/MainPanel/Profile"}, "Canvas/CompanyProfile", "Canvas/MainPanel"},
      {{"Canvas/MainPanel/Play"}, "Canvas/ModeSelection", "Canvas/MainPanel"},
      {{"Canvas/MainPanel/Garage"}, "Canvas/Garage", "Canvas/MainPanel"},
      {{"Canvas/MainPanel/Garage", "Canvas/Garage/CarMenu/Continue"}, "Canvas/LevelSelection", "Canvas/MainPanel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closes);
    for (const std::string& path : c.clicks) {
      game.click(path);
      game.step();
    }
    ASSERT_TRUE(shown(game, c.closes));
    game.tap(Key::Escape);
    game.stepSeconds(kFadeOut);
    EXPECT_FALSE(shown(game, c.closes));
    EXPECT_TRUE(shown(game, c.back));
    EXPECT_EQ(exitDialogs(game), 0);
    // Back to the main panel for the next case.
    auto anyOpen = [&] {
      for (const Case& o : cases)
        if (shown(game, o.closes)) return true;
      return !shown(game, "Canvas/MainPanel");
    };
    for (int i = 0; i < 3 && anyOpen(); ++i) {
      game.tap(Key::Escape);
      game.stepSeconds(kFadeOut);
    }
    ASSERT_FALSE(anyOpen());
    ASSERT_EQ(exitDialogs(game), 0);
  }
  game.tap(Key::Escape);
  game.step();
  EXPECT_EQ(exitDialogs(game), 1);
  EXPECT_FLOAT_EQ(game.engine().time().timeScale(), 0.01f);
  game.tap(Key::Escape);
  game.step();
  EXPECT_EQ(exitDialogs(game), 0);
  EXPECT_FLOAT_EQ(game.engine().time().timeScale(), 1.0f);
}

TEST_F(ShippedMenus, AClosingPanelLeavesEscapeFocusAndTapsToTheMainPanelAndComesBackWhenOpenedAgain) {
  TestGame game;
  open(game);
  auto focusedUnder = [&](const std::string& path) {
    UiBehaviour* s = UiModule::of(game.engine())->selected();
    return s && s->object().path().rfind(path + "/", 0) == 0;
  };
  game.click("Canvas/MainPanel/Settings");
  game.stepSeconds(0.5);
  SceneObject* settings = game.findAny("Canvas/Settings");
  ASSERT_TRUE(openToPlayer(*settings));
  EXPECT_TRUE(focusedUnder("Canvas/Settings"));

  // Escape closes the settings: they fade out over the main panel, which has the focus at once.
  game.tap(Key::Escape);
  ASSERT_TRUE(settings->activeInHierarchy());
  EXPECT_FALSE(openToPlayer(*settings));
  EXPECT_TRUE(focusedUnder("Canvas/MainPanel"));
  // A second Escape in the fade is the main panel's: it opens the exit dialog, and a third closes
  // it: the dialog fades out too, taking no key meanwhile, and is gone after.
  game.tap(Key::Escape);
  EXPECT_EQ(exitDialogs(game), 1);
  game.tap(Key::Escape);
  EXPECT_EQ(exitDialogs(game), 0);
  EXPECT_EQ(exitDialogs(game, true), 1);
  game.stepSeconds(kFadeOut);
  EXPECT_FALSE(settings->activeInHierarchy());
  EXPECT_EQ(exitDialogs(game, true), 0);
  EXPECT_FLOAT_EQ(game.engine().time().timeScale(), 1.0f);

  // A tap on the main panel while the settings fade goes to the main panel.
  game.click("Canvas/MainPanel/Settings");
  game.stepSeconds(0.5);
  game.tap(Key::Escape);
  game.click("Canvas/MainPanel/Play");
  game.stepSeconds(kFadeOut);
  EXPECT_TRUE(shown(game, "Canvas/ModeSelection"));
  EXPECT_FALSE(settings->activeInHierarchy());
  game.tap(Key::Escape);
  game.stepSeconds(kFadeOut);
  ASSERT_TRUE(shown(game, "Canvas/MainPanel"));

  // Opened again in the middle of its fade, the settings stay, and take input again.
  game.click("Canvas/MainPanel/Settings");
  game.stepSeconds(0.5);
  game.tap(Key::Escape);
  game.click("Canvas/MainPanel/Settings");
  game.stepSeconds(0.5);
  EXPECT_TRUE(openToPlayer(*settings));
  EXPECT_TRUE(focusedUnder("Canvas/Settings"));
  game.tap(Key::Escape);
  game.stepSeconds(kFadeOut);
  EXPECT_FALSE(settings->activeInHierarchy());
  EXPECT_TRUE(shown(game, "Canvas/MainPanel"));
}

TEST_F(ShippedMenus, KeyboardAloneReachesALevel) {
  TestGame game;
  open(game);
  // Return presses the focused control: Play (focused on opening), stunt, the sedan's
  // "select & go", level 1; then down to the bottom row and right to Play.
  for (int i = 0; i < 4; ++i) {
    game.tap(Key::Return);
    game.step(2);
  }
  ASSERT_TRUE(shown(game, "Canvas/LevelSelection"));
  EXPECT_EQ(game.store().getInt("SelectedMode", -1), 0);
  game.tap(Key::Down);
  game.step(2);
  game.tap(Key::Right);
  game.step(2);
  game.tap(Key::Return);
  game.step(2);
  EXPECT_EQ(game.store().getString("ZELKSceneToLoadName"), "GamePlay");
  EXPECT_EQ(game.store().getInt("SelectedLevel", -1), 0);
}

TEST_F(ShippedMenus, GamepadAloneReachesTheMissionsLevelsAndBacksOut) {
  TestGame game;
  open(game);
  auto submit = [&] {
    game.input().queueButton(input_names::kSubmit, true);
    game.step();
    game.input().queueButton(input_names::kSubmit, false);
    game.step(2);
  };
  auto stick = [&](float x) {
    game.input().queueAxis(input_names::kUiHorizontal, x);
    game.step();
    game.input().queueAxis(input_names::kUiHorizontal, 0);
    game.step(2);
  };
  submit();  // Play
  ASSERT_TRUE(shown(game, "Canvas/ModeSelection"));
  stick(1);
  stick(1);  // stunt, free, missions
  submit();
  EXPECT_EQ(game.store().getInt("SelectedMode", -1), 2);
  ASSERT_TRUE(shown(game, "Canvas/Garage"));
  submit();  // the sedan's "select & go": the level selection names the missions
  ASSERT_TRUE(shown(game, "Canvas/LevelSelection"));
  EXPECT_TRUE(shown(game, "Canvas/LevelSelection/ModeMissions"));
  EXPECT_FALSE(shown(game, "Canvas/LevelSelection/ModeStunt"));
  // The Back button steps back to the garage; there, B (the back key in a menu) gives way to
  // the main panel.
  game.click("Canvas/LevelSelection/Back");
  game.step();
  ASSERT_TRUE(shown(game, "Canvas/Garage"));
  game.input().queueButton(input_names::kCancel, true);
  game.step();
  game.input().queueButton(input_names::kCancel, false);
  game.stepSeconds(kFadeOut);
  EXPECT_TRUE(shown(game, "Canvas/MainPanel"));
  EXPECT_FALSE(shown(game, "Canvas/Garage"));
  EXPECT_EQ(exitDialogs(game), 0);
}

}  // namespace

// The daily reward in the shipped menu, on the calendar clock: a first start offers it only once
// the profile editor is closed with a driver name, and once per run; a later start with a reward
// due offers it on the first frame; Escape closes it without the exit dialog; the menu's button
// opens it at any time.
TEST_F(ShippedMenus, DailyRewardWaitsForTheFirstStartsProfileAndOpensOncePerRun) {
  TestGame game;
  auto clock = std::make_shared<LocalClock>(&game.engine().time());
  game.engine().setService<LocalClock>(clock);
  clock->set(*parseLocalTime("2026-12-24 10:00:00"));
  DailyRewardsHandler::DailyRewardCheck = false;
  const std::string dialog = "Canvas/DailyRewardDialogue";
  ASSERT_TRUE(game.loadScene("MainMenu"));
  game.step(3);
  ASSERT_TRUE(shown(game, "Canvas/EditProfile/Info"));
  EXPECT_FALSE(shown(game, dialog)) << "the dialog opened over the profile editor";
  // Done without a driver name keeps the editor, and the dialog waits on.
  game.click("Canvas/EditProfile/Info/Done");
  game.step(2);
  EXPECT_TRUE(shown(game, "Canvas/EditProfile/Warning"));
  EXPECT_FALSE(shown(game, dialog));
  game.click("Canvas/EditProfile/Warning/Window/Ok");
  game.step();
  game.store().setString("DriverName", "Sam");  // what ending the driver field stores
  game.click("Canvas/EditProfile/Info/Done");
  game.step(2);
  EXPECT_FALSE(shown(game, "Canvas/EditProfile"));
  ASSERT_TRUE(shown(game, dialog));
  EXPECT_TRUE(shown(game, dialog + "/Window/Claim"));
  EXPECT_EQ(game.store().getInt("DailyRewardToShowNow"), 0);
  game.click(dialog + "/Window/Claim");
  game.step(2);
  EXPECT_FALSE(shown(game, dialog));
  EXPECT_EQ(game.store().getInt("TotalCoins"), 100);
  EXPECT_EQ(game.store().getInt("NextDailyRewardToShowIndex"), 1);

  // Back to the menu in the same run, a day later on the clock: nothing opens by itself.
  clock->advance(24 * 3600 + 1);
  ASSERT_TRUE(game.loadScene("MainMenu"));
  game.step(3);
  EXPECT_FALSE(shown(game, dialog));

  // The next start, with day 2 due: the dialog is there after the first frame.
  DailyRewardsHandler::DailyRewardCheck = false;
  ASSERT_TRUE(game.loadScene("MainMenu"));
  game.step();
  ASSERT_TRUE(shown(game, dialog));
  EXPECT_EQ(game.store().getInt("DailyRewardToShowNow"), 1);
  game.tap(Key::Escape);
  game.step(2);
  EXPECT_FALSE(shown(game, dialog));
  EXPECT_EQ(exitDialogs(game), 0);
  EXPECT_EQ(game.store().getInt("NextDailyRewardToShowIndex"), 1) << "closing claims nothing";
  // The Daily reward button opens it again, day 2 still claimable.
  game.click("Canvas/MainPanel/DailyReward");
  game.step(2);
  ASSERT_TRUE(shown(game, dialog));
  EXPECT_TRUE(shown(game, dialog + "/Window/Claim"));
}
