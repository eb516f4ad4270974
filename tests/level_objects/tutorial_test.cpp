// A five-step tutorial: step 0 completed by scene wiring, steps 1 to 4 by the tutorial buttons.
#include <gtest/gtest.h>

#include "level_objects/tutorial_manager.h"
#include "platform/core/engine.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Writes a tutorial scene as text and plays it through reports of completed steps. The scene has
// five steps, each with a help panel, a control and an object shown on completion, all named by
// the step's number. The fixture loads it and runs the first frame, which starts the delay of step
// 0. Reports then reach the manager directly or through the button component, and the tests read
// which objects are active.
std::string tutorialScene() {
  std::string objects, steps;
  for (int i = 0; i < 5; ++i) {
    std::string n = std::to_string(i);
    // Every object here ends in a comma because more objects follow in the scene text. The steps
    // fill a list of their own, so their comma goes in front of all but the first.
    objects += R"({ "name": "Help)" + n + R"(" }, { "name": "Control)" + n + R"(" }, { "name": "Done)" + n + R"(" },)";
    steps += std::string(i ? "," : "") + R"({ "HelpGO": "Help)" + n + R"(", "ControlGO": "Control)" + n +
             R"(", "GoOnCompletion": "Done)" + n + R"(", "Delay": 1 })";
  }
  return R"({ "format": 1, "objects": [ )" + objects + R"(
    { "name": "TutorialUI", "active": false },
    { "name": "Tutorial", "components": [ { "type": "TutorialManager", "TutorialUIParent": "TutorialUI",
        "Tutorial": [ )" + steps + R"( ] } ] },
    { "name": "Buttons", "components": [ { "type": "TutorialCompleteTests", "Manager": "Tutorial" } ] } ] })";
}

struct Tutorial {
  TestGame game;
  Tutorial() {
    std::string errors;
    EXPECT_TRUE(game.loadText(tutorialScene(), &errors)) << errors;
    game.step();
  }
  bool shown(const std::string& name) { return game.findAny(name)->activeSelf(); }
  TutorialManager* manager() { return game.find("Tutorial")->getComponent<TutorialManager>(); }
  bool press(const char* op) { return callOperation(*game.find("Buttons"), "TutorialCompleteTests", op, {}); }
};
}  // namespace

TEST(Tutorial, StepsShowAfterTheirDelayAndIgnoreOutOfOrderReports) {
  Tutorial t;
  // The scene holds this object inactive, so seeing it active shows that the manager switched it
  // on.
  EXPECT_TRUE(t.shown("TutorialUI"));
  EXPECT_FALSE(t.shown("Help0"));
  EXPECT_FALSE(t.shown("Control0"));
  EXPECT_FALSE(t.shown("Done0"));
  t.game.stepSeconds(1.1);
  EXPECT_TRUE(t.shown("Help0"));
  EXPECT_TRUE(t.shown("Control0"));

  t.manager()->TutorialHelpDidCompleted(0);  // scene wiring completes step 0
  EXPECT_FALSE(t.shown("Help0"));
  EXPECT_TRUE(t.shown("Done0"));
  EXPECT_EQ(t.manager()->CurrentHelpToShowShownIndex, 1);
  // The delay of step 1 counts from the completion of step 0, so another 1.1 s is needed to pass
  // its one second.
  t.game.stepSeconds(1.1);
  EXPECT_TRUE(t.shown("Help1"));

  ASSERT_TRUE(t.press("BrakePressed"));  // step 3 while step 1 is in progress
  EXPECT_TRUE(t.shown("Help1"));
  EXPECT_FALSE(t.shown("Done3"));
  EXPECT_EQ(t.manager()->CurrentHelpToShowShownIndex, 1);

  ASSERT_TRUE(t.press("DriveCarPressed"));
  EXPECT_FALSE(t.shown("Help1"));
  EXPECT_TRUE(t.shown("Done1"));
  EXPECT_EQ(t.manager()->CurrentHelpToShowShownIndex, 2);
}

TEST(Tutorial, LastStepFinishesTheTutorialEvenOutOfOrder) {
  Tutorial t;
  t.game.stepSeconds(1.1);
  ASSERT_TRUE(t.press("ControlCarPressed"));  // the last step, reported while step 0 is in progress
  // One frame lets the removal of the interface and of the manager take effect before they are
  // looked up.
  t.game.step();
  EXPECT_EQ(t.game.findAny("TutorialUI"), nullptr) << "the tutorial interface is gone";
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(t.shown("Control" + std::to_string(i))) << "every control shows";
  EXPECT_EQ(t.manager(), nullptr) << "the manager removed itself";
  EXPECT_FALSE(t.shown("Done4")) << "step 4 was not the step in progress";
  // The button object outlives the manager it refers to, so a late press must still be accepted
  // without any effect.
  ASSERT_TRUE(t.press("RacePressed"));  // a report after the end does nothing
  t.game.stepSeconds(2);
  EXPECT_FALSE(t.shown("Help1"));
}

TEST(Tutorial, StepCompletedBeforeItsPanelIsDueNeverShowsItAndTheEndIsLogged) {
  Tutorial t;
  t.manager()->TutorialHelpDidCompleted(0);  // a checkpoint reached before step 0's panel showed
  t.game.stepSeconds(0.5);
  // Panels 0 and 1 would both be due at about 1.0 s. Step 2 starts here at 0.5 s and is due at 1.5
  // s, so the check at 2.5 s lies after all three times.
  ASSERT_TRUE(t.press("DriveCarPressed"));    // and step 1's, half a second into its delay
  t.game.stepSeconds(2);
  EXPECT_FALSE(t.shown("Help0")) << "step 0's delay ran out after it was done";
  EXPECT_FALSE(t.shown("Help1"));
  EXPECT_TRUE(t.shown("Done1"));
  EXPECT_TRUE(t.shown("Help2")) << "the step in progress shows as usual";
  EXPECT_TRUE(t.game.log().contains("Tutorial step 1 done"));
  ASSERT_TRUE(t.press("ControlCarPressed"));
  EXPECT_EQ(t.game.log().count("Tutorial finished"), 1);
}
