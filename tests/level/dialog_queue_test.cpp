// One dialog at a time in a level: the objective, tutorial tips, the air-control help and the
// result panels queue instead of stacking, and the objective panel stops the level in both
// scenes alike.
#include <gtest/gtest.h>

#include "level/dialog_queue.h"
#include "level/game_controller.h"
#include "level/gameplay_controller.h"
#include "level/gameplay_screens_handler.h"
#include "level/level_route.h"
#include "level/objective_panel.h"
#include "level_objects/help_manager.h"
#include "level_objects/tutorial_manager.h"
#include "level_scene.h"
#include "platform/physics/rigidbody.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Two tutorial tips due at once, the air-control help, a hazard warning and a falling crate.
const char* kGuidance = R"(,
  { "name": "TutorialUI", "children": [ { "name": "Tip0", "active": false }, { "name": "Tip1", "active": false } ] },
  { "name": "Tutorial", "components": [ { "type": "TutorialManager", "TutorialUIParent": "TutorialUI",
      "Tutorial": [ { "HelpGO": "TutorialUI/Tip0" }, { "HelpGO": "TutorialUI/Tip1" } ] } ] },
  { "name": "AirHelp", "active": false },
  { "name": "Line", "components": [ { "type": "Text" } ] },
  { "name": "Help", "components": [ { "type": "HelpManager", "AirControlsHelpImage": "AirHelp", "liveCommentaryText": "Line" } ] },
  { "name": "SandText" },
  { "name": "SandZone", "components": [ { "type": "Warning", "WarningText": "SandText" } ] },
  { "name": "Crate", "position": [30, 20, 0], "components": [ { "type": "Rigidbody", "mass": 10 },
      { "type": "BoxCollider", "size": [1, 1, 1] } ] })";

std::string withGuidance(std::string scene) {
  scene.insert(scene.rfind("] }"), kGuidance);
  return scene;
}

struct Level {
  TestGame game;
  explicit Level(bool mission) {
    game.store().setInt("firstTime", 1);
    startLevel(game, withGuidance(mission ? missionScene() : stuntScene()), 0, 0, mission ? 2 : 0);
  }
  bool up(const char* path) { return shown(game, path); }
  DialogQueue& queue() { return *DialogQueue::Instance.get(); }
  void touch(const char* target, const char* tag) {
    SceneObject* other = game.engine().createObject("Toucher");
    other->setTag(tag);
    Contact c;
    c.other = other;
    game.engine().dispatchContact(*game.findAny(target), Hook::TriggerEnter, c);
  }
  void airHelp() { HelpManager::Instance->showAirControlsHelpImage(); }
  TutorialManager* tutorial() { return game.findAny("Tutorial")->getComponent<TutorialManager>(); }
};

}  // namespace

TEST(OneDialogAtATime, TheObjectiveAndATipShowOneAfterTheOther) {
  // The stunt objective is up from the first frame; the mission's comes after a second and goes
  // in front of the tip that is up by then, which comes back once the objective is closed.
  for (bool mission : {false, true}) {
    SCOPED_TRACE(mission ? "mission" : "stunt");
    Level l(mission);
    const char* objective = mission ? "Objective" : "ObjectiveScreen";
    l.game.stepSeconds(1.2);
    EXPECT_TRUE(l.up(objective));
    EXPECT_FALSE(l.up("TutorialUI/Tip0")) << "no tip over the objective";
    EXPECT_FLOAT_EQ(timeScale(l.game), kObjectiveTimeScale);
    if (mission) l.game.findAny("Controller")->getComponent<GameplayController>()->Ok_Objective();
    else GameController::Instance->objectiveOkButton();
    EXPECT_FALSE(l.up(objective));
    EXPECT_TRUE(l.up("TutorialUI/Tip0")) << "the tip shows as the objective closes";
    EXPECT_EQ(timeScale(l.game), 1);
    l.game.stepSeconds(0.5);
    EXPECT_TRUE(l.up("TutorialUI/Tip0"));
    l.tutorial()->TutorialHelpDidCompleted(0);
    l.game.stepSeconds(0.2);
    EXPECT_TRUE(l.up("TutorialUI/Tip1"));
  }
}

TEST(OneDialogAtATime, HelpsWaitTheirTurnOnceAndExpireWhenLongPast) {
  Level l(false);
  GameController::Instance->objectiveOkButton();
  l.game.stepSeconds(0.2);
  ASSERT_TRUE(l.up("TutorialUI/Tip0"));
  // The air help behind the tip: asked for twice, it waits once.
  l.airHelp();
  l.airHelp();
  EXPECT_FALSE(l.up("AirHelp"));
  EXPECT_EQ(l.queue().waiting(), 1u);
  l.tutorial()->TutorialHelpDidCompleted(0);  // the next tip is asked for behind the air help
  l.game.step(2);
  EXPECT_TRUE(l.up("AirHelp"));
  EXPECT_FALSE(l.up("TutorialUI/Tip1"));
  EXPECT_FLOAT_EQ(timeScale(l.game), HelpManager::kAirHelpTimeScale);
  HelpManager::Instance->hideAirHelpImage();
  EXPECT_TRUE(l.up("TutorialUI/Tip1"));
  EXPECT_EQ(timeScale(l.game), 1);

  // A help asked for behind a tip that stays up longer than the help is due is dropped.
  Level late(false);
  GameController::Instance->objectiveOkButton();
  late.game.stepSeconds(0.2);
  late.airHelp();
  late.game.stepSeconds(HelpManager::kAirHelpDueSeconds + 0.5f);
  late.tutorial()->TutorialHelpDidCompleted(0);
  late.tutorial()->TutorialHelpDidCompleted(1);  // the last step ends the tutorial
  late.game.step(2);
  EXPECT_FALSE(late.up("AirHelp"));
  EXPECT_EQ(late.queue().waiting(), 0u);
  EXPECT_EQ(timeScale(late.game), 1);
}

TEST(OneDialogAtATime, AResultClosesTheTipAndDropsTheHelpThatWaits) {
  struct Case {
    const char* name;
    bool mission;
    void (*end)();
    const char* panel;
  };
  const Case cases[] = {
      {"stunt failure", false, [] { GameController::Instance->FailWithReason("Crashed"); }, "FailedScreen"},
      {"stunt completion", false, [] { GameController::Instance->GameComplete(); }, "CardScreen"},
      {"mission failure", true,
       [] { Engine::get().findObjectOfType<GameplayController>()->FailWithReason("Time's up"); }, "GameFailScreen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level l(c.mission);
    l.game.findAny("Screens")->getComponent<GameplayScreensHandler>()->GiveCardOnLevelComplete = true;
    if (c.mission) l.game.findAny("Controller")->getComponent<GameplayController>()->Ok_Objective();
    else GameController::Instance->objectiveOkButton();
    l.game.step();
    ASSERT_TRUE(l.up("TutorialUI/Tip0"));
    l.airHelp();
    ASSERT_EQ(l.queue().waiting(), 1u) << "the help waits behind the tip";
    c.end();
    l.game.step();
    EXPECT_TRUE(l.up(c.panel));
    EXPECT_FALSE(l.up("TutorialUI/Tip0"));
    l.game.stepSeconds(1);
    EXPECT_FALSE(l.up("AirHelp")) << "nothing shows over the result";
    EXPECT_EQ(l.queue().waiting(), 0u);
  }
}

TEST(OneDialogAtATime, PauseHidesTheHelpAndResumeBringsItBack) {
  Level l(false);
  GameController::Instance->objectiveOkButton();
  l.tutorial()->TutorialHelpDidCompleted(0);
  l.tutorial()->TutorialHelpDidCompleted(1);
  l.game.step();
  l.airHelp();
  ASSERT_TRUE(l.up("AirHelp"));
  auto* screens = l.game.findAny("Screens")->getComponent<GameplayScreensHandler>();
  screens->PauseButtonPressed();
  l.game.step();
  EXPECT_TRUE(l.up("PauseScreen"));
  EXPECT_FALSE(l.up("AirHelp"));
  screens->ResumeButtonPressed();
  l.game.step();
  EXPECT_TRUE(l.up("AirHelp"));
  EXPECT_FLOAT_EQ(timeScale(l.game), HelpManager::kAirHelpTimeScale);
}

TEST(OneDialogAtATime, WarningTextsKeepHiddenWhileADialogIsUp) {
  Level l(false);
  l.touch("SandZone", "Player");
  l.game.step();
  EXPECT_FALSE(l.up("SandText")) << "not over the objective";
  GameController::Instance->objectiveOkButton();
  l.game.step();
  EXPECT_FALSE(l.up("SandText")) << "not over the first tip";
  l.tutorial()->TutorialHelpDidCompleted(0);
  l.tutorial()->TutorialHelpDidCompleted(1);  // the last step ends the tutorial
  l.game.step(2);
  EXPECT_TRUE(l.up("SandText"));
  GameController::Instance->FailWithReason("Crashed");
  l.game.step();
  EXPECT_FALSE(l.up("SandText"));
}

TEST(ObjectivePanel, StopsTheStuntLevelsObjectsAsTheMissionsDoes) {
  for (bool mission : {false, true}) {
    SCOPED_TRACE(mission ? "mission" : "stunt");
    Level l(mission);
    l.game.stepSeconds(1.1);  // the mission's objective comes after a second
    SceneObject* crate = l.game.findAny("Crate");
    Timer* timer = l.game.findAny("Controller")->getComponent<Timer>();
    const float height = crate->position().y, clock = timer->CurrentTime;
    l.game.stepSeconds(3);
    EXPECT_NEAR(crate->position().y, height, 0.01f) << "the crate hangs while the objective is read";
    EXPECT_NEAR(timer->CurrentTime, clock, 0.01f);
    if (mission) l.game.findAny("Controller")->getComponent<GameplayController>()->Ok_Objective();
    else GameController::Instance->objectiveOkButton();
    l.game.stepSeconds(1);
    EXPECT_LT(crate->position().y, height - 2);
    EXPECT_LT(timer->CurrentTime, clock - 50);
  }
}

// On the shipped driving school: the message after a reset shows in its band beside the first
// tip, which does not cover it; a hazard warning under the tip waits until the tip has closed.
TEST(OneDialogAtATime, HudTextsShowBesideATipButNotUnderIt) {
  TestGame game;
  game.store().setInt(keys::SelectedLevel, 0);
  game.store().setInt(keys::SelectedMode, 0);
  game.store().setInt("firstTime", 2);
  ASSERT_TRUE(game.loadScene("StuntLevels"));
  game.step();
  game.click("Canvas/ObjectiveScreen/Window/Ok");
  game.stepSeconds(1.2);
  ASSERT_TRUE(game.find("Canvas/TutorialUI/Step0"));
  LevelRoute* route = LevelRoute::active();
  ASSERT_NE(route, nullptr);
  route->showMessage("Back on the road.");
  game.step();
  EXPECT_TRUE(game.find("Canvas/HUD/RouteMessage")) << "beside the tip";
  SceneObject* warnings = game.findAny("Canvas/HazardWarnings");
  ASSERT_TRUE(warnings && !warnings->children().empty());
  SceneObject* warning = warnings->children().front();
  DialogQueue::showText(ObjectRef(warning), true);
  game.step();
  EXPECT_FALSE(warning->activeSelf()) << "under the tip";
  game.click("Canvas/TutorialUI/Step0/Button");
  game.step(2);
  EXPECT_TRUE(warning->activeSelf());
}
