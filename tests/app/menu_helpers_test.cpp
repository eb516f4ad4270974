// The framework's menu buttons, loading tips and small scene helpers, through the running engine.
#include <gtest/gtest.h>

#include <set>

#include "app/enable_helpers.h"
#include "app/loading_animation_selector.h"
#include "app/main_menu_buttons.h"
#include "app/random_cycles.h"
#include "app/set_state.h"
#include "app/slider_value_text.h"
#include "app/zelk_application.h"
#include "platform/core/engine.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

// Reloads the menu ten times inside one running game. The display count is read through
// ZELKApplication rather than a scene object, so it carries over from one load to the next, and
// the final value of 10 requires that it starts at zero here.
TEST(MainMenuButtons, RateUsDialogOpensOnVisitsTwoFourSevenAndTen) {
  TestGame game;
  game.engine().scenes().addScene("MainMenu", "tests/app/rate_us_menu.json");
  std::vector<int> opened;
  for (int visit = 1; visit <= 10; ++visit) {
    ASSERT_TRUE(game.loadScene("MainMenu"));
    game.step();
    // find() skips inactive objects while findAny() returns them too, so a dialog that is present
    // in the scene but hidden is not recorded as opened.
    if (game.find("Canvas/RateUsDialogue")) opened.push_back(visit);
  }
  EXPECT_EQ(opened, (std::vector<int>{2, 4, 7, 10}));
  EXPECT_EQ(ZELKApplication::MainMenuDisplayCount, 10);
  // The loop ends on visit 10, which is one of the opening visits, so the dialog is still up and
  // CloseRateUs has something to close.
  auto* buttons = game.engine().findObjectOfType<MainMenuButtons>();
  buttons->CloseRateUs();
  EXPECT_EQ(game.find("Canvas/RateUsDialogue"), nullptr);
}

TEST(MainMenuButtons, StartAndProductsGoThroughTheLoadingScene) {
  TestGame game;
  game.engine().scenes().addScene("LevelSelection", "tests/app/menu_stub.json");
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [ { "name": "B", "components": [ { "type": "MainMenuButtons" } ] } ] })"));
  game.step();
  auto* b = game.find("B")->getComponent<MainMenuButtons>();
  // No frame is stepped from here to the end of the test. The requested scene change is therefore
  // still pending and b keeps pointing at a live component for the later calls.
  b->StartButtonPressed();
  EXPECT_EQ(game.store().getString("ZELKSceneToLoadName"), "LevelSelection");
  EXPECT_EQ(game.log().count("Trying To Show AdPlayButtonPress"), 1);
  b->ProductsPurchaseButtonPressed();
  EXPECT_EQ(game.store().getString("ProductBackScene"), "MainMenu");
  b->ShowGameCompleteAd();
  EXPECT_EQ(game.log().count("Trying To Show AdGameComplete"), 1);
  b->MoreAppsPromoButtonClick();  // no promotion network: a log line, nothing else
}

namespace {
// Builds the scene text for one RandomHelp on an object that also carries the Text it writes to.
// Tips are pasted in unescaped, so they must not contain quotes or backslashes. An empty vector
// yields an empty "texts" array, and {"A", "B"} yields "A", "B".
std::string tipScene(const std::vector<std::string>& tips, bool dontAnimate) {
  std::string list;
  for (size_t i = 0; i < tips.size(); ++i) list += (i ? ", \"" : "\"") + tips[i] + "\"";
  return R"({ "format": 1, "objects": [ { "name": "Tip", "components": [ { "type": "CanvasGroup" }, { "type": "PanelFade" },
      { "type": "Text" }, { "type": "RandomHelp", "DelayPerText": 2, "texts": [)" + list + R"(],
        "DontAnimateIfSingleObject": )" + (dontAnimate ? "true" : "false") + " } ] } ] }";
}

// The tips shown one after another over `changes` changes (2 s stay, then a 1 s fade).
std::vector<std::string> tipsShown(TestGame& game, int changes) {
  std::vector<std::string> seen;
  Text* label = game.find("Tip")->getComponent<Text>();
  std::string last;
  // At 60 frames per second and 2 s per change, 9 changes give 9 * 2 * 60 + 30 = 1110 frames. The
  // extra half second keeps the last expected change from falling just outside the window.
  for (int f = 0; f < changes * 2 * 60 + 30; ++f) {
    // The label is read before each step, so the tip already showing on entry is the first entry.
    // Entries are added only when the text differs from the previous one, so a tip that stays up
    // for many frames counts once.
    if (label->text != last) seen.push_back(last = label->text);
    game.step();
  }
  return seen;
}
}  // namespace

TEST(RandomHelp, EachPassShowsEveryTipOnceAndNoTipFollowsItself) {
  // The order is random, so several seeds are tried, and each failure message carries its seed so
  // that the same order can be replayed.
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    TestGame game(seed);
    ASSERT_TRUE(game.loadText(tipScene({"A", "B", "C"}, false)));
    game.step();
    std::vector<std::string> seen = tipsShown(game, 9);
    ASSERT_GE(seen.size(), 9u) << seed;
    // Here pass is an offset into the list, taking the values 0, 3 and 6. Each window of three
    // must give a set of three, which means no duplicates within it. The size assertion above
    // keeps these iterators inside the vector.
    for (size_t pass = 0; pass + 3 <= 9; pass += 3) {
      std::set<std::string> one(seen.begin() + long(pass), seen.begin() + long(pass) + 3);
      EXPECT_EQ(one.size(), 3u) << "seed " << seed << " pass " << pass / 3;
    }
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << seed;
  }
}

TEST(RandomHelp, TwoTipsAlternateAndOneTipStays) {
  TestGame two;
  ASSERT_TRUE(two.loadText(tipScene({"A", "B"}, false)));
  two.step();
  std::vector<std::string> seen = tipsShown(two, 6);
  ASSERT_GE(seen.size(), 6u);
  // With two tips, a full pass shows both and the next pass may not begin with the tip just shown,
  // so the order is forced to A, B, A, B. Each entry must equal the one two places back.
  for (size_t i = 2; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i - 2]);

  for (bool dontAnimate : {true, false}) {
    TestGame one;
    ASSERT_TRUE(one.loadText(tipScene({"Only"}, dontAnimate)));
    one.step();
    EXPECT_EQ(tipsShown(one, 4), std::vector<std::string>{"Only"}) << dontAnimate;
    auto* help = one.find("Tip")->getComponent<RandomHelp>();
    // The label reads "Only" in both cases, so the text cannot tell them apart. The pending
    // ChangeText call can: it is scheduled when DontAnimateIfSingleObject is false and absent when
    // it is true.
    EXPECT_EQ(help->isInvoking("ChangeText"), !dontAnimate) << "without the switch the fades go on";
  }

  TestGame none;
  ASSERT_TRUE(none.loadText(tipScene({}, false)));
  none.step(3);
  EXPECT_TRUE(none.log().contains("no tips to show"));
}

TEST(RandomGameObjectEnabler, ShowsOneObjectAtATimeWithoutRepeats) {
  TestGame game(3);
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [ { "name": "A" }, { "name": "B" }, { "name": "C" },
      { "name": "Cycle", "components": [ { "type": "RandomGameObjectEnabler", "Objects": ["A", "B", "C"],
        "DelayPerGameObject": 2 } ] } ] })"));
  game.step();
  std::vector<std::string> seen;
  // 6 * 60 * 2 = 720 frames, or 12 s, which at 2 s per object leaves room for two complete passes
  // over the three objects.
  for (int f = 0; f < 6 * 60 * 2; ++f) {
    std::string on;
    int active = 0;
    for (const char* n : {"A", "B", "C"})
      if (game.findAny(n)->activeSelf()) on = n, ++active;
    // Checked in every frame, including those where a switch happens, so there may be no moment
    // with two objects on or none. It also makes the name in "on" unambiguous.
    ASSERT_EQ(active, 1) << "frame " << f;
    if (seen.empty() || seen.back() != on) seen.push_back(on);
    game.step();
  }
  ASSERT_GE(seen.size(), 6u);
  // Entries 0 to 2 and 3 to 5 are the two passes, and each must contain all three objects in
  // whatever order.
  EXPECT_EQ(std::set<std::string>(seen.begin(), seen.begin() + 3).size(), 3u);
  EXPECT_EQ(std::set<std::string>(seen.begin() + 3, seen.begin() + 6).size(), 3u);
}

TEST(LoadingAnimationSelector, KeepsOnlyTheChosenIconAndReportsItIsNotFinal) {
  TestGame game;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [ { "name": "Icons", "components": [
      { "type": "LoadingAnimationSelector", "LoadedAnimationIndex": 1 } ], "children": [
      { "name": "Spinner", "tag": "AnimatedIcon" }, { "name": "Label" }, { "name": "Wheel", "tag": "AnimatedIcon" },
      { "name": "Dots", "tag": "AnimatedIcon" } ] } ] })"));
  // The number of frames matters: the reminder is logged once per frame, so these three steps give
  // the count of 3 expected below.
  game.step(3);
  EXPECT_FALSE(game.findAny("Icons/Spinner")->activeSelf());
  EXPECT_TRUE(game.findAny("Icons/Wheel")->activeSelf());
  EXPECT_FALSE(game.findAny("Icons/Dots")->activeSelf());
  EXPECT_TRUE(game.findAny("Icons/Label")->activeSelf()) << "untagged children are left alone";
  auto* sel = game.find("Icons")->getComponent<LoadingAnimationSelector>();
  // Names are collected in child order from tagged children only. Label takes no index, so index 1
  // means Wheel although Wheel is the third child.
  EXPECT_EQ(sel->names, (std::vector<std::string>{"Spinner", "Wheel", "Dots"}));
  EXPECT_EQ(game.log().count("Havent Finalized Loading Screen Animation Yet !!"), 3);

  sel->LoadedAnimationIndex = 5;  // beyond the icons: the first one, never none
  // A single step is enough because the selector applies its index again while running, not just
  // when it starts.
  game.step();
  EXPECT_TRUE(game.findAny("Icons/Spinner")->activeSelf());
  EXPECT_FALSE(game.findAny("Icons/Wheel")->activeSelf());
}

TEST(SetState, SetsTheParameterAfterTheDelayAndTurnsItBackAfterTheDuration) {
  // A duration of 0 turns the parameter back right away, 1 turns it back after a second, and a
  // negative one leaves it set for good.
  struct Case {
    float duration;
    bool backAfter;
  } cases[] = {{0, true}, {1, true}, {-1, false}};
  for (const Case& c : cases) {
    TestGame game;
    ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [ { "name": "Door", "components": [
        { "type": "Animator", "controller": "tests/app/switch_anim.json" },
        { "type": "SetState", "Anim": "Door", "boolStateName": "Open", "value": true, "Delay": 0.5, "Duration": )" +
                              std::to_string(c.duration) + " } ] } ] }"));
    game.step();
    auto* anim = game.find("Door")->getComponent<Animator>();
    game.stepSeconds(0.4);
    EXPECT_FALSE(anim->GetBool("Open")) << c.duration;
    bool wasSet = false;
    // Twelve frames cover roughly 0.4 s to 0.6 s, around the 0.5 s delay. The result is latched
    // because with duration 0 the parameter may already be false again when the loop ends.
    for (int f = 0; f < 12; ++f) {
      game.step();
      wasSet |= anim->GetBool("Open");
    }
    EXPECT_TRUE(wasSet) << c.duration;
    // The negative duration is clamped so that it waits just the 0.2 s margin. For duration 1 the
    // wait is 1.2 s, which ends near 1.8 s, after the turn back at about 1.5 s.
    game.stepSeconds(std::max(0.0f, c.duration) + 0.2);
    EXPECT_EQ(anim->GetBool("Open"), !c.backAfter) << c.duration;
  }
}

TEST(SceneHelpers, EnableAfterDelayAndOnEnableSwitches) {
  TestGame game;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
      { "name": "Later", "active": false }, { "name": "On", "active": false }, { "name": "Off" },
      { "name": "Timer", "components": [ { "type": "EnableAfterDelay", "Objects": ["Later"], "Delay": 1, "disableSelf": true } ] },
      { "name": "Switch", "active": false, "components": [ { "type": "EnableOnEnable", "ToEnable": ["On"] },
                                                          { "type": "DisableOnEnable", "ToDisable": ["Off"] } ] } ] })"));
  game.step();
  // 0.9 s and then 0.2 s more bracket the 1 s delay from both sides.
  game.stepSeconds(0.9);
  EXPECT_FALSE(game.findAny("Later")->activeSelf());
  game.stepSeconds(0.2);
  EXPECT_TRUE(game.findAny("Later")->activeSelf());
  EXPECT_FALSE(game.findAny("Timer")->activeSelf());

  // The checks follow with no step between, so both switches must act inside setActive itself.
  game.findAny("Switch")->setActive(true);
  EXPECT_TRUE(game.findAny("On")->activeSelf());
  EXPECT_FALSE(game.findAny("Off")->activeSelf());
  game.findAny("Switch")->setActive(false);
  // Off is turned on again while Switch is inactive, so that the next enabling has something to
  // switch off.
  game.findAny("Off")->setActive(true);
  game.findAny("Switch")->setActive(true);
  EXPECT_FALSE(game.findAny("Off")->activeSelf()) << "each enabling switches again";
}

TEST(SliderValueText, ShowsTheValueWhenEnabledOnly) {
  TestGame game;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
      { "name": "Volume", "components": [ { "type": "Slider", "minValue": -80, "maxValue": 0, "value": -20.5 } ] },
      { "name": "Label", "components": [ { "type": "Text" },
        { "type": "SliderValueText", "T": "Label", "SliderValue": "Volume", "Prefix": "Music ", "Postfix": " dB" } ] } ] })"));
  game.step();
  Text* label = game.find("Label")->getComponent<Text>();
  EXPECT_EQ(label->text, "Music -20.5 dB");
  game.find("Volume")->getComponent<Slider>()->value = -3;
  game.step();
  EXPECT_EQ(label->text, "Music -20.5 dB") << "not refreshed while the slider moves";
  // Disabling and enabling the label is what makes it read the slider again, at once and without a
  // step. The second lookup needs findAny because the label is inactive by then.
  game.find("Label")->setActive(false);
  game.findAny("Label")->setActive(true);
  EXPECT_EQ(label->text, "Music -3 dB");
  EXPECT_EQ(decimalText(0.25f), "0.25");
}
