// The rating prompt: starts and hours open it on their schedule, counted events at their limit,
// and its three answers move the schedule as the player chose.
#include <gtest/gtest.h>

#include "ads/ad_initializer.h"
#include "ads/ad_reporting.h"
#include "ads/rating_system.h"
#include "platform/app/services_double.h"
#include "platform/core/event_list.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// The dialog is inactive in the scene and serves as the template that RatingSystem finds by its
// path under Canvas. The single rule opens a prompt at the third GameFail.
const char* kScene = R"({ "format": 1, "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "template": "templates/ads/rating_dialogue.json", "name": "RatingDialogue", "active": false } ] },
  { "name": "Rating", "components": [ { "type": "RatingSystem", "RatingDialogueTemplate": "Canvas/RatingDialogue",
      "RatingEvents": [ { "RateEventName": "GameFail", "RateEventLimit": 3 } ] } ] } ] })";

// In seconds, and shared by all tests in this file without being reset. Tests may only rely on how
// far they advance it, not on its value.
int64_t fakeNow = 1'800'000'000;

struct Rating : ::testing::Test {
  // The function reads fakeNow at each call, so a test can move time on after set-up. The hook is
  // static and outlives the fixture, hence the clearing in TearDown.
  void SetUp() override { RatingClock::now = [] { return fakeNow; }; }
  void TearDown() override { RatingClock::now = nullptr; }
  // One app start: a new run over the same store, the prompt's first frame.
  void launch() {
    // Only the state of the run is reset; the store belongs to the game and keeps its counts and
    // dates, which is what makes repeated launches add up.
    RatingSystem::ResetRunState();
    std::string errors;
    ASSERT_TRUE(game.loadText(kScene, &errors)) << errors;
    game.step(3);  // first frame, then one laid out for pointers
  }
  int openDialogs() {
    int n = 0;
    game.engine().visitObjects(false, [&](SceneObject& o) {
      // A dialog already marked for destruction counts as closed, even if the engine still visits
      // it.
      n += o.name() == "RatingDialogueInstance" && !o.isPendingDestroy();
      return true;
    });
    return n;
  }
  SceneObject* openDialog() {
    SceneObject* found = nullptr;
    game.engine().visitObjects(false, [&](SceneObject& o) {
      if (o.name() == "RatingDialogueInstance" && !o.isPendingDestroy()) found = &o;
      return true;
    });
    return found;
  }
  // Null when no dialog is open, so tests assert that one is open before they read its Type.
  RatingDialogueHandler* dialog() {
    SceneObject* d = openDialog();
    return d ? d->getComponent<RatingDialogueHandler>() : nullptr;
  }
  // What the dialog's button does: its click event calls the handler's operation by name.
  void press(const char* operation) {
    SceneObject* d = openDialog();
    // A failed assertion here leaves only this helper; the calling test carries on with its next
    // line.
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(callOperation(*d, "RatingDialogueHandler", operation, {}));
    game.step();
  }
  TestGame game;
};
}  // namespace

TEST_F(Rating, TheSixthStartOpensALaunchCountPromptAndRemindLaterWaitsTwelveMore) {
  std::vector<int> promptedAt;
  for (int start = 1; start <= 20; ++start) {
    // From the first start to the twentieth is 19 times 600 seconds, or 3 hours 10 minutes, short
    // of the four hours that open a day-based prompt.
    fakeNow += 600;  // starts 10 minutes apart: the hour rule stays quiet
    launch();
    if (openDialogs() > 0) {
      promptedAt.push_back(start);
      ASSERT_NE(dialog(), nullptr);
      EXPECT_EQ(dialog()->Type, RatingDialogueType::LaunchCountBased);
      EXPECT_FLOAT_EQ(game.engine().time().timeScale(), 0.1f);
      press("RemindMeLatterButtonPressed");
      EXPECT_FLOAT_EQ(game.engine().time().timeScale(), 1.0f);
    }
  }
  // The first prompt comes at start 6, and the reminder adds twelve starts: 6 + 12 = 18.
  EXPECT_EQ(promptedAt, (std::vector<int>{6, 18}));
  EXPECT_EQ(game.store().getInt("LaunchCountRemindMeLatterStarted"), 1);
}

TEST_F(Rating, FourHoursAfterTheReferenceOpenADayBasedPromptAndBadDatesCountAsLongAgo) {
  launch();
  EXPECT_EQ(openDialogs(), 0) << "first run";
  // Exactly four hours after the first run is already enough for the prompt.
  fakeNow += 4 * 3600;
  launch();
  ASSERT_EQ(openDialogs(), 1);
  EXPECT_EQ(dialog()->Type, RatingDialogueType::DayBased);
  press("NotNowButtonPressed");
  EXPECT_EQ(openDialogs(), 0);
  // Only a minute passes after this, far too little for the hour rule, so the prompt that follows
  // must come from the unreadable date.
  game.store().setString("DayBasedRatingTimeStart", "not a date");
  fakeNow += 60;
  launch();
  EXPECT_EQ(openDialogs(), 1);
}

TEST_F(Rating, TheThirdFailureOpensAnEventPromptUntilThePlayerRated) {
  // Replaces the platform services before the launch, so the store link opened by the rate button
  // is recorded where the test can read it.
  auto services = std::make_shared<RecordingPlatformServices>(game.engine());
  game.engine().setService<PlatformServices>(services);
  launch();
  for (int i = 0; i < 2; ++i) RatingEvents::report("GameFail");
  game.step();
  EXPECT_EQ(openDialogs(), 0);
  EXPECT_EQ(game.store().getInt("GameFail"), 2);
  RatingEvents::report("GameFail");
  game.step(2);
  ASSERT_EQ(openDialogs(), 1);
  EXPECT_EQ(dialog()->Type, RatingDialogueType::EventBaseds);
  // Reaching the limit sets the stored count back to zero, so the next three events would start a
  // new round.
  EXPECT_EQ(game.store().getInt("GameFail"), 0);
  press("RateButtonPressed");
  EXPECT_EQ(services->opened, (std::vector<std::string>{"market://details?id=com.zelk.drive"}));
  EXPECT_EQ(game.store().getInt("RatingSystemDisabled"), 1);
  // Three more failures run the count through its limit again: it returns to 0 as before, but no
  // dialog opens.
  for (int i = 0; i < 3; ++i) RatingEvents::report("GameFail");
  game.step();
  EXPECT_EQ(openDialogs(), 0) << "after rating, events count but open nothing";
  EXPECT_EQ(game.store().getInt("GameFail"), 0);
  RatingEvents::report("GameComplete");  // no rule: nothing changes
  EXPECT_FALSE(game.store().hasKey("GameComplete"));
}

TEST_F(Rating, ASecondPromptComponentDestroysItselfAndTheFirstSurvivesSceneChanges) {
  launch();
  RatingSystem* first = RatingSystem::Instance();
  ASSERT_NE(first, nullptr);
  std::string errors;
  ASSERT_TRUE(game.loadText(kScene, &errors)) << errors;  // the scene again, carrying another
  game.step(2);
  EXPECT_EQ(RatingSystem::Instance(), first);
  EXPECT_EQ(game.log().count("DestroyingRating"), 1);
}

TEST_F(Rating, APromptDueInASceneWithoutTheDialogOpensInTheNextSceneThatHasIt) {
  launch();
  // The menu's canvas goes with its scene (a level opens); the prompt stays.
  game.engine().destroyImmediate(game.find("Canvas"));
  game.step(2);
  // The limit is reached while no template exists. The prompt is held over rather than lost, and
  // the scene loaded below opens it as an event prompt.
  for (int i = 0; i < 3; ++i) RatingEvents::report("GameFail");
  game.step(2);
  EXPECT_EQ(openDialogs(), 0);
  EXPECT_EQ(game.log().count("no rating dialog template"), 0) << "no error: it waits";
  std::string errors;
  ASSERT_TRUE(game.loadText(kScene, &errors)) << errors;  // back to a scene with the dialog
  game.step(3);
  ASSERT_EQ(openDialogs(), 1);
  EXPECT_EQ(dialog()->Type, RatingDialogueType::EventBaseds);
  press("NotNowButtonPressed");
  EXPECT_EQ(openDialogs(), 0);
  game.engine().destroyImmediate(game.find("Canvas"));
  // A fresh canvas brings a usable template again, so finding no dialog shows that the held prompt
  // was used up by its first showing.
  ASSERT_TRUE(game.loadText(kScene, &errors)) << errors;
  game.step(3);
  EXPECT_EQ(openDialogs(), 0) << "shown once";
}
