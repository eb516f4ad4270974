// Start-up hand-over, scene changes through the animated loading scene, the level-scene names
// and the in-scene loading overlay, all through the running engine and the shipped scenes.
#include <gtest/gtest.h>

#include "app/async_scene_loader.h"
#include "app/zelk_application.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/vehicle/steering_settings.h"
#include "ui_anim/panel_fade.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// The shipped scene list plus small stand-ins for the menu and the two level scenes.
struct ShellGame : TestGame {
  // GamePlay and Gameplay differ only in case and are both registered with the stunt stub. Finding
  // the mission marker after asking for either name therefore shows that the request was
  // redirected to MissionLevels.
  ShellGame() {
    auto& s = engine().scenes();
    s.addScene("MainMenu", "tests/app/menu_stub.json");
    s.addScene("GamePlay", "tests/app/stunt_stub.json");
    s.addScene("Gameplay", "tests/app/stunt_stub.json");
    s.addScene("StuntLevels", "tests/app/stunt_stub.json");
    s.addScene("MissionLevels", "tests/app/mission_stub.json");
    s.addScene("Target", "tests/app/large_target.json");
  }
  const std::string& current() { return engine().scenes().currentSceneName(); }
  // Steps until `marker` exists or `seconds` pass; the seconds stepped, or -1.
  double stepUntilFound(const std::string& marker, double seconds) {
    // The marker is looked for before each step, so one that is already there gives 0. On a
    // timeout the result is -1, which makes the callers' "greater than" checks fail as well, with
    // no separate test for a missing marker.
    for (int i = 0; i < int(seconds / dt); ++i) {
      if (find(marker)) return i * dt;
      step();
    }
    // The loop ends with a step whose outcome it has not looked at, hence one more look here.
    return find(marker) ? seconds : -1;
  }
};
}  // namespace

TEST(StartLoading, DefaultsOpenTheMainMenuDirectlyAfterOnePointTwoSeconds) {
  ShellGame game;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
      { "name": "Start", "components": [ { "type": "ZELKStartLoading" } ] } ] })"));
  game.step();  // first frame schedules the hand-over
  // 1.15 s and then 0.1 s more bracket the 1.2 s delay. The component is given no fields in the
  // scene text, so both the delay and the target are its defaults.
  game.stepSeconds(1.15);
  EXPECT_EQ(game.find("MenuMarker"), nullptr);
  game.stepSeconds(0.1);
  EXPECT_NE(game.find("MenuMarker"), nullptr);
  EXPECT_EQ(game.current(), "MainMenu");
  EXPECT_EQ(game.store().getString("ZELKSceneToLoadName"), "") << "the first scene skips the loading scene";
}

TEST(StartLoading, RestoresTheStoredControlSchemeOncePerRun) {
  // 2 selects tilt and 1 the steering wheel, while 9, which matches no scheme, ends up as touch
  // buttons.
  struct Case {
    int stored;
    MobileController controller;
  } cases[] = {{2, MobileController::TiltSensor}, {1, MobileController::SteeringWheel},
               {9, MobileController::TouchButtons}};
  for (const Case& c : cases) {
    // The steering settings are one shared object that outlives each game. They are reset before
    // each case so that the previous result cannot pass for this one, and once more after the loop
    // so that later tests do not inherit a scheme.
    SteeringSettings::shared().applyControlScheme(0);
    ShellGame game;
    // The value has to be stored before the scene runs, since the starting component reads it in
    // its first frame.
    game.store().setInt("Controls", c.stored);
    ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
        { "name": "Start", "components": [ { "type": "ZELKStartLoading" } ] } ] })"));
    game.step();
    EXPECT_EQ(SteeringSettings::shared().mobileController, c.controller) << c.stored;
    EXPECT_EQ(SteeringSettings::shared().useTiltSteering, c.stored == 2);
  }
  SteeringSettings::shared().applyControlScheme(0);
}

TEST(StartLoading, ShippedFirstSceneHandsOverToTheMainMenu) {
  ShellGame game;
  EXPECT_EQ(game.engine().scenes().firstScene(), "StartLoading");
  ASSERT_TRUE(game.loadScene("StartLoading"));
  // The bound sits slightly below the 1.2 s delay to allow for frame rounding. It still rejects an
  // immediate hand-over, and the -1 of a timeout.
  EXPECT_GT(game.stepUntilFound("MenuMarker", 2.0), 1.1);
  EXPECT_EQ(game.current(), "MainMenu");
}

TEST(StartLoading, UnlistedTargetIsLoggedAndTheSceneGoesOn) {
  TestGame game;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
      { "name": "Start", "components": [ { "type": "ZELKStartLoading", "SceneToLoad": "NotAScene" } ] } ] })"));
  // Two seconds is well past the hand-over delay, so the failed attempt has been made by the time
  // the log is read. Start still being there shows that the old scene was not torn down for a
  // target that could not be loaded.
  game.stepSeconds(2);
  EXPECT_TRUE(game.log().contains("Scene 'NotAScene' couldn't be loaded"));
  EXPECT_NE(game.find("Start"), nullptr);
}

TEST(AsyncLoading, ProgressFollowsTheLoadAndTheTargetReplacesTheLoadingScene) {
  ShellGame game;
  ASSERT_TRUE(game.loadScene("StartLoading"));
  game.engine().time().setTimeScale(0.01f);  // the loader must not wait on a frozen game
  // LoadLevel stores the target's name and asks for the loading scene, which becomes current
  // during the next step. The loader reads the target from the store later.
  ZELKApplication::LoadLevel("Target");
  game.step();
  EXPECT_EQ(game.store().getString("ZELKSceneToLoadName"), "Target");
  ASSERT_EQ(game.current(), "ZELKInGameLoadingAnimated");

  game.step();  // first frame of the loading scene: the loader starts
  // These raw pointers belong to the loading scene and are valid only until the target replaces
  // it.
  auto* loader = game.find("Loader")->getComponent<ASyncSceneLoader>();
  auto* fill = game.find("Canvas/LoadingScreen/ProgressBack/ProgressFill")->getComponent<Image>();
  auto* percent = game.find("Canvas/LoadingScreen/Percentage")->getComponent<Text>();
  EXPECT_FLOAT_EQ(game.engine().time().timeScale(), 1);
  EXPECT_TRUE(game.find("Canvas/LoadingScreen")->activeSelf());
  auto* black = game.find("Canvas/BlackGui")->getComponent<PanelFade>();
  auto* screen = game.find("Canvas/LoadingScreen")->getComponent<PanelFade>();
  EXPECT_TRUE(black->TextOut && !black->TextIn) << "the black overlay fades out";
  EXPECT_TRUE(screen->TextIn && !screen->TextOut) << "the loading panel fades in";
  EXPECT_TRUE(game.find("Canvas/LoadingScreen")->getComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_EQ(percent->text, "0");
  EXPECT_EQ(loader->async, nullptr) << "the load starts after a second";

  game.stepSeconds(1.0);
  EXPECT_FLOAT_EQ(game.find("Canvas/LoadingScreen")->getComponent<CanvasGroup>()->alpha, 1);
  EXPECT_FLOAT_EQ(game.find("Canvas/BlackGui")->getComponent<CanvasGroup>()->alpha, 0);
  ASSERT_NE(loader->async, nullptr);
  // The loader is destroyed together with its scene. This shared copy keeps the operation alive,
  // so isDone() and progress() can still be read after the change.
  std::shared_ptr<SceneLoadOperation> op = loader->async;
  // The bar and the label show the progress the load had when they were drawn, before the
  // frame's slice of loading work (frame phase 8).
  std::vector<int> percents;
  // The cap of 50 frames keeps a stalled load from hanging the test; the assertion after the loop
  // then reports it.
  for (int frames = 0; frames < 50; ++frames) {
    float before = op->progress();
    game.step();
    // This has to come before the checks below, because fill and percent no longer exist once the
    // target scene is in place.
    if (op->isDone()) break;  // the loading scene is gone
    // The bar runs a tenth ahead of the label: a progress of 0.25 gives a fill of 0.35 and the
    // text "25".
    EXPECT_NEAR(fill->fillAmount, before + 0.1f, 1e-5f);
    EXPECT_EQ(percent->text, std::to_string(int(before * 100)));
    percents.push_back(std::stoi(percent->text));
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_GE(percents.size(), 2u) << "a level-sized scene takes several frames";
  // Equal neighbours are allowed, since the percentage is cut to a whole number and may not move
  // in every frame. The next check demands that it rises overall.
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_GT(percents.back(), percents.front());
  EXPECT_EQ(game.current(), "Target");
  EXPECT_NE(game.find("TargetMarker"), nullptr);
  EXPECT_EQ(game.find("Loader"), nullptr);
}

TEST(AsyncLoading, SecondRequestOfTheFrameWins) {
  ShellGame game;
  // Both requests are made before any step, so the second replaces the stored target before the
  // loading scene reads it.
  ZELKApplication::LoadLevel("MainMenu");
  ZELKApplication::LoadLevel("Gameplay");
  // More than a second must pass because the route still includes the loader's one-second wait
  // before the load begins.
  EXPECT_GT(game.stepUntilFound("StuntMarker", 3.0), 1.0);
  EXPECT_EQ(game.find("MenuMarker"), nullptr);
}

// A target that cannot be opened never leaves the player on the loading screen: an unknown name
// (the exit dialog's Yes once sent ""), a scene whose file fails its check.
TEST(AsyncLoading, TargetThatCannotBeOpenedFallsBackToTheFirstScene) {
  for (const char* target : {"NoSuchScene", "", "Broken"}) {
    ShellGame game;
    // Broken is a listed scene, so its name is accepted and the failure shows up only when its
    // file is read. The unknown name fails earlier, at the lookup, yet both must end in the same
    // fallback.
    game.engine().scenes().addScene("Broken", "tests/core/broken_scene.json");
    ZELKApplication::LoadLevel(target);
    game.stepSeconds(3);
    EXPECT_TRUE(game.log().contains("\" cannot be opened; opening \"StartLoading\" instead")) << target;
    // The fallback opens StartLoading rather than the menu itself, so reaching the menu takes that
    // scene's own delay as well.
    EXPECT_NE(game.stepUntilFound("MenuMarker", 3.0), -1) << target << ": the first scene hands over to the main menu";
  }
}

TEST(LevelSceneNames, BothNamesReachTheSameLevelScenePerMode) {
  // Modes 0 and 1 share the stunt scene and keep their stored value, and mode 2 goes to the
  // mission scene. Modes 3 and -4 are out of range, so they open the stunt scene and are stored
  // back as 0.
  struct Case {
    int mode;
    const char* marker;
    int storedAfter;  // a mode outside 0..2 is mended to the stunt mode
  } cases[] = {{0, "StuntMarker", 0}, {1, "StuntMarker", 1}, {2, "MissionMarker", 2}, {3, "StuntMarker", 0},
               {-4, "StuntMarker", 0}};
  for (auto& c : cases)
    for (const char* name : {"GamePlay", "Gameplay"}) {
      ShellGame game;
      game.store().setInt("SelectedMode", c.mode);
      ASSERT_TRUE(game.loadScene(name));
      EXPECT_NE(game.find(c.marker), nullptr) << name << " in mode " << c.mode;
      EXPECT_EQ(game.store().getInt("SelectedMode"), c.storedAfter) << c.mode;
      // The log names the key only when the stored value was mended; a valid mode must leave no
      // such line.
      EXPECT_EQ(game.log().contains("\"SelectedMode\""), c.mode != c.storedAfter) << c.mode;
    }
}

TEST(LevelSceneNames, ResultScreenRouteThroughTheLoadingSceneReachesTheMissionScene) {
  ShellGame game;
  game.store().setInt("SelectedMode", 2);
  ZELKApplication::LoadLevel("Gameplay");
  EXPECT_GT(game.stepUntilFound("MissionMarker", 3.0), 1.0);
  // The store keeps the name as it was requested. The choice between the level scenes is made when
  // that name is opened, not when it is stored.
  EXPECT_EQ(game.store().getString("ZELKSceneToLoadName"), "Gameplay");
}

TEST(LoadingSpin, OverlayHidesTheMenuAndOpensTheSceneDirectly) {
  // The delay is counted from the call of the operation. The game starts loading the scene 1 s
  // after GamePlayLoading and 0.3 s after MainMenuLoading.
  struct Case {
    const char* operation;
    const char* logLine;
    const char* lineWhenOpening;  // "" for none
    double delay;
    const char* marker;
  } cases[] = {{"GamePlayLoading", "GamePlay", "", 1.0, "StuntMarker"},
               {"MainMenuLoading", "MainMenu", "MainMenuCalled", 0.3, "MenuMarker"}};
  for (auto& c : cases) {
    ShellGame game;
    ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
        { "name": "Bg" }, { "name": "Buttons" }, { "name": "Title" },
        { "name": "Spin", "components": [ { "type": "LoadingSpin", "LoadingBg": "Bg",
                                            "LoadingRawData": ["Buttons", "Title"] } ] } ] })"));
    game.step();
    EXPECT_EQ(game.find("Bg"), nullptr) << "the overlay starts hidden";
    game.engine().time().setTimeScale(0.01f);  // a paused menu
    // The operation is called by component and method name. The checks below run before the next
    // step, so the time scale and the swap of overlay and menu must change within the call.
    ASSERT_TRUE(callOperation(*game.find("Spin"), "LoadingSpin", c.operation, {}));
    EXPECT_FLOAT_EQ(game.engine().time().timeScale(), 1);
    EXPECT_NE(game.find("Bg"), nullptr);
    EXPECT_EQ(game.find("Buttons"), nullptr);
    EXPECT_EQ(game.find("Title"), nullptr);
    EXPECT_EQ(game.log().count(c.logLine), 1);
    double took = game.stepUntilFound(c.marker, 2.0);
    // The tolerance of 0.05 s is about three frames at 60 per second. A timeout returns -1 and
    // fails here too.
    EXPECT_NEAR(took, c.delay, 0.05) << c.operation;
    if (*c.lineWhenOpening) {
      EXPECT_EQ(game.log().count(c.lineWhenOpening), 1);
    }
    EXPECT_EQ(game.store().getString("ZELKSceneToLoadName"), "") << "not through the loading scene";
  }
}

TEST(LoadingVariants, ImmediateLoaderAndNamedStarterOpenTheirTargets) {
  {
    ShellGame game;  // immediate variant: the stored target at once
    game.store().setString("ZELKSceneToLoadName", "MainMenu");
    ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
        { "name": "Loading", "components": [ { "type": "ZELKInGameLoading" } ] } ] })"));
    // One step is enough for this variant, as it has neither a wait nor a progress display.
    game.step();
    EXPECT_NE(game.find("MenuMarker"), nullptr);
  }
  {
    ShellGame game;  // animated loader started with a configured name (default "MainMenu")
    // The stored name deliberately differs from the configured one, so the test can tell which was
    // used: the menu must open and the stunt marker must stay absent.
    game.store().setString("ZELKSceneToLoadName", "Gameplay");
    ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
        { "name": "Loader", "components": [ { "type": "ASyncSceneLoader" },
                                            { "type": "LoadCustomSceneOnStartWithSceneName", "Loader": "Loader" } ] } ] })"));
    EXPECT_GT(game.stepUntilFound("MenuMarker", 3.0), 1.0);
    EXPECT_EQ(game.find("StuntMarker"), nullptr);
  }
}
