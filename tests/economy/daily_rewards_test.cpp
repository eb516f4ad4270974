// Daily rewards through the stand-in main menu "DailyRewardDemo": once per run, due after the
// waiting period of calendar time since the last claim, paid and stored at once, the cycle of
// seven wrapping round; the clock moved back, an unreadable stored time, daylight saving.
#include <gtest/gtest.h>

#include "economy/daily_reward_dialogue_handler.h"
#include "economy/daily_rewards_handler.h"
#include "economy/economy_keys.h"
#include "economy_game.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"
#include "ui_anim/scale_up_down.h"

using namespace zelk;
using namespace zelk::test;
namespace k = economy_keys;

namespace {
constexpr const char* kDialog = "Canvas/DailyRewardDialogue";
constexpr const char* kRow = "Canvas/DailyRewardDialogue/Window/Viewport/Row";

// Each open() is a new run on the same store, so a test can claim, move the calendar and come back
// as a returning player would.
struct Menu : EconomyGame {
  // Starts the menu at local time `when` as a new run of the game.
  void open(const std::string& when) {
    // The flag has to be cleared and the clock set before the scene loads, because the menu
    // decides in its first frames whether to open the dialog.
    newRun();
    setClock(when);
    // In a helper, ASSERT_TRUE returns from the helper only. The test goes on after a failed load,
    // so callers still check dialog() before using it.
    ASSERT_TRUE(game.loadScene("DailyRewardDemo"));
    game.step(2);
  }
  // Null means the dialog is not open. Fetch it again after each claim or open(), since a pointer
  // kept from before may belong to a dialog that is gone.
  DailyRewardDialogueHandler* dialog() {
    SceneObject* d = game.find(kDialog);
    return d ? d->getComponent<DailyRewardDialogueHandler>() : nullptr;
  }
  SceneObject* cell(int day) { return game.findAny(std::string(kRow) + "/Day" + std::to_string(day)); }
  bool claimedMark(int day) {
    // findAny also finds inactive objects, which is needed here because a day not yet claimed has
    // its mark switched off.
    return game.findAny(std::string(kRow) + "/Day" + std::to_string(day) + "/Claimed")->activeSelf();
  }
  bool shown(const std::string& part) { return game.findAny(std::string(kDialog) + "/Window/" + part)->activeSelf(); }
  std::string countdown() {
    return game.findAny(std::string(kDialog) + "/Window/NoClaim/Time")->getComponent<Text>()->text;
  }
  void claim() {
    game.click(std::string(kDialog) + "/Window/Claim");
    game.step();
  }
  void pressMenuButton() {
    game.click("Canvas/DailyRewardButton");
    game.step();
  }
};
}  // namespace

TEST(DailyRewards, FirstStartOffersDayOneAndTheClaimPaysAtOnce) {
  Menu m;
  m.open("2026-12-24 10:00:00");
  DailyRewardDialogueHandler* d = m.dialog();
  ASSERT_TRUE(d) << "the dialog opens on the first start";
  // The index counts from 0 while the cells are named from Day1, so index 0 is the cell headed
  // "Today".
  EXPECT_EQ(d->CurrentDailyRewardToShowIndex, 0);
  EXPECT_TRUE(m.shown("Claim"));
  EXPECT_FALSE(m.shown("NoClaim"));
  for (int day = 1; day <= 7; ++day) EXPECT_FALSE(m.claimedMark(day)) << day;
  Text* heading = m.game.findAny(std::string(kRow) + "/Day1/Heading")->getComponent<Text>();
  EXPECT_EQ(heading->text, "Today");
  EXPECT_TRUE(m.game.findAny(std::string(kRow) + "/Day1/Icon")->getComponent<ScaleUpDown>());
  EXPECT_EQ(m.game.findAny(std::string(kRow) + "/Day2/Heading")->getComponent<Text>()->text, "Day 2");

  m.claim();
  EXPECT_FALSE(m.dialog());
  EXPECT_EQ(m.store().getInt(k::TotalCoins), 100);
  EXPECT_EQ(m.store().getInt(k::NextDailyRewardToShowIndex), 1);
  // Moments are compared, not texts, because the stored offset depends on the time zone of the
  // machine running the test.
  EXPECT_EQ(parseLocalTime(m.store().getString(k::LastSavedTime)), *parseLocalTime("2026-12-24 10:00:00"));
  EXPECT_TRUE(m.game.log().contains("Congratulations You Have Recieved 100 Coins"));

  // Back to the menu in the same run, even a day later: the dialog does not open by itself.
  m.setClock("2026-12-26 10:00:00");
  // The scene is loaded directly because open() would clear the once-per-run flag. With two days
  // gone a reward is due, so only that flag keeps the dialog shut.
  ASSERT_TRUE(m.game.loadScene("DailyRewardDemo"));
  m.game.step(2);
  EXPECT_FALSE(m.dialog());
}

TEST(DailyRewards, DueOneWaitingPeriodAfterTheClaimNotAtMidnight) {
  Menu m;
  m.open("2026-12-24 10:00:00");
  m.claim();

  m.open("2026-12-25 09:59:00");
  EXPECT_FALSE(m.dialog()) << "nothing is due a minute before the day is up";
  m.pressMenuButton();  // the menu's button opens it anyway, counting down
  ASSERT_TRUE(m.dialog());
  // -1 means that no reward can be claimed now, so the dialog shows the countdown in place of the
  // Claim button.
  EXPECT_EQ(m.dialog()->CurrentDailyRewardToShowIndex, -1);
  EXPECT_FALSE(m.shown("Claim"));
  EXPECT_TRUE(m.shown("NoClaim"));
  // The marks follow the stored index: with 1 stored, the first cell is marked and the second is
  // the next to come.
  EXPECT_TRUE(m.claimedMark(1));
  EXPECT_FALSE(m.claimedMark(2));
  const std::string left = m.countdown();
  // The seconds are left out of the check, since the frames stepped by open() and the button press
  // use up some of the last minute.
  EXPECT_EQ(left.substr(0, 6), "00:00:") << left;

  m.open("2026-12-25 10:00:01");
  ASSERT_TRUE(m.dialog());
  EXPECT_EQ(m.dialog()->CurrentDailyRewardToShowIndex, 1);
  EXPECT_EQ(m.game.findAny(std::string(kRow) + "/Day2/Heading")->getComponent<Text>()->text, "Today");
  m.claim();
  EXPECT_EQ(m.store().getInt(k::TotalDiamonds), 2);
}

TEST(DailyRewards, TheCountdownTurnsTheClaimOnWhenItRunsOut) {
  Menu m;
  m.open("2026-12-24 10:00:00");
  m.claim();
  m.open("2026-12-25 09:59:58");
  m.pressMenuButton();
  ASSERT_TRUE(m.dialog());
  EXPECT_FALSE(m.shown("Claim"));
  // About two seconds were left, so three seconds carry the open dialog past the due time; it must
  // switch over without being opened again.
  m.game.stepSeconds(3);
  EXPECT_TRUE(m.shown("Claim"));
  EXPECT_FALSE(m.shown("NoClaim"));
  EXPECT_EQ(m.dialog()->CurrentDailyRewardToShowIndex, 1);
}

TEST(DailyRewards, SevenClaimsPayTheCycleAndTheEighthDayIsDayOneAgain) {
  Menu m;
  // Double Coins (day 6) is already owned: a daily reward adds it all the same.
  m.store().setInt(k::product(0), 1);
  // Each claim is more than 24 hours after the one before. The step from 4 to 6 January skips a
  // day, and the fifth reward is still offered: a missed day does not restart the cycle.
  const char* days[] = {"2027-01-01 08:00:00", "2027-01-02 09:00:00", "2027-01-03 10:00:00", "2027-01-04 11:00:00",
                        "2027-01-06 12:00:00", "2027-01-07 13:00:00", "2027-01-08 14:00:00"};
  for (int i = 0; i < 7; ++i) {
    m.open(days[i]);
    ASSERT_TRUE(m.dialog()) << "day " << i + 1;
    EXPECT_EQ(m.dialog()->CurrentDailyRewardToShowIndex, i);
    // On pass i there have been i claims, so exactly the cells 1 to i are marked; on the fourth
    // pass these are days 1 to 3.
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(m.claimedMark(day), day <= i) << "day " << i + 1 << " cell " << day;
    m.claim();
  }
  EXPECT_EQ(m.store().getInt(k::TotalCoins), 100 + 250 + 500);
  EXPECT_EQ(m.store().getInt(k::TotalDiamonds), 2 + 5);
  EXPECT_EQ(m.store().getInt(k::product(1)), 5);  // one purchase of Fuel Can, 5 per purchase
  // The count goes from 1 to 2, unlike a card gift, which refuses a non-consumable that is already
  // owned.
  EXPECT_EQ(m.store().getInt(k::product(0)), 2);
  // The seventh claim was index 6, so the next index wraps to 0, and with it the marks are cleared
  // on the next visit.
  EXPECT_EQ(m.store().getInt(k::NextDailyRewardToShowIndex), 0);

  m.open("2027-01-09 14:00:01");
  ASSERT_TRUE(m.dialog());
  EXPECT_EQ(m.dialog()->CurrentDailyRewardToShowIndex, 0);
  for (int day = 1; day <= 7; ++day) EXPECT_FALSE(m.claimedMark(day)) << day;
}

TEST(DailyRewards, AClockMovedBackWaitsOnePeriodFromNowNotUntilTheFuture) {
  Menu m;
  // The explicit offset fixes this moment in any time zone, months ahead of the clock that open()
  // sets below.
  m.store().setString(k::LastSavedTime, "2027-06-01 10:00:00 +00:00");
  m.store().setInt(k::NextDailyRewardToShowIndex, 2);
  m.open("2026-12-24 10:00:00");
  EXPECT_FALSE(m.dialog());
  EXPECT_TRUE(m.game.log().contains("the clock was moved back"));
  // The stored time is replaced by the present one. Without that, the player would wait until June
  // 2027 plus one period.
  EXPECT_EQ(parseLocalTime(m.store().getString(k::LastSavedTime)), *parseLocalTime("2026-12-24 10:00:00"));
  m.pressMenuButton();
  EXPECT_EQ(m.countdown().substr(0, 3), "23:") << m.countdown();

  // Five seconds past one period from the replaced time, so the reward is due although the
  // original stored time still lies ahead.
  m.open("2026-12-25 10:00:05");
  ASSERT_TRUE(m.dialog());
  EXPECT_EQ(m.dialog()->CurrentDailyRewardToShowIndex, 2) << "the cycle goes on where it was";
}

TEST(DailyRewards, AnUnreadableStoredTimeCountsAsLongAgo) {
  Menu m;
  m.store().setString(k::LastSavedTime, "24/12/2026 10h");
  m.store().setInt(k::NextDailyRewardToShowIndex, 3);
  m.open("2026-12-24 10:00:00");
  ASSERT_TRUE(m.dialog());
  // Only the time is given up as unreadable; the stored index 3 still counts, so the claim pays
  // the 250 coins of day 4.
  EXPECT_EQ(m.dialog()->CurrentDailyRewardToShowIndex, 3);
  EXPECT_TRUE(m.game.log().contains("cannot be read"));
  m.claim();
  EXPECT_EQ(m.store().getInt(k::TotalCoins), 250);
  EXPECT_TRUE(parseLocalTime(m.store().getString(k::LastSavedTime)).has_value()) << "written in the fixed format";
}

TEST(DailyRewards, AStoredDayPastTheCycleStartsItAgain) {
  Menu m;
  m.store().setString(k::LastSavedTime, "2026-12-20 10:00:00 +00:00");
  // Valid indexes run from 0 to 6. The stored time is days old, so a reward is due and only the
  // index has to be corrected, here to 0.
  m.store().setInt(k::NextDailyRewardToShowIndex, 9);  // written by a longer cycle
  m.open("2026-12-24 10:00:00");
  ASSERT_TRUE(m.dialog());
  EXPECT_EQ(m.dialog()->CurrentDailyRewardToShowIndex, 0);
  EXPECT_TRUE(m.game.log().contains("NextDailyRewardToShowIndex 9 is not in the cycle of 7"));
  for (int day = 1; day <= 7; ++day) EXPECT_FALSE(m.claimedMark(day)) << day;
  m.claim();
  EXPECT_EQ(m.store().getInt(k::TotalCoins), 100);
  EXPECT_EQ(m.store().getInt(k::NextDailyRewardToShowIndex), 1);
}

TEST(DailyRewards, ADaylightSavingChangeMovesTheDueTimeByItsHour) {
  // Declared outside both blocks so that the zone holds for both menus: setClock and the stored
  // offset depend on it.
  TimeZone berlin("Europe/Berlin");
  {
    Menu m;  // spring: the night of 27 to 28 March 2027 has 23 hours
    m.open("2027-03-27 10:00:00");
    m.claim();
    EXPECT_EQ(m.store().getString(k::LastSavedTime), "2027-03-27 10:00:00 +01:00");
    // 10:00 at +01:00 is 09:00 UTC, and 10:00:01 the next day at +02:00 is 08:00:01 UTC. Just
    // under an hour is left, and the reward falls due at 11:00 on the wall clock.
    m.open("2027-03-28 10:00:01");
    EXPECT_FALSE(m.dialog()) << "only 23 hours have passed";
    m.pressMenuButton();
    EXPECT_EQ(m.countdown().substr(0, 3), "00:") << m.countdown();
    m.open("2027-03-28 11:00:01");
    EXPECT_TRUE(m.dialog());
  }
  {
    Menu m;  // autumn: the night of 30 to 31 October 2027 has 25 hours
    m.open("2027-10-30 10:00:00");
    m.claim();
    EXPECT_EQ(m.store().getString(k::LastSavedTime), "2027-10-30 10:00:00 +02:00");
    // The claim was at 08:00 UTC. With the offset back at +01:00, the same UTC time the next day
    // is 09:00 local, so this is one second early.
    m.open("2027-10-31 08:59:59");
    EXPECT_FALSE(m.dialog());
    m.open("2027-10-31 09:00:01");
    EXPECT_TRUE(m.dialog()) << "24 hours have passed by 09:00 on the wall clock";
  }
}

TEST(DailyRewards, DisabledRewardsRemoveTheCheckAndCloseStoresNothing) {
  {
    Menu m;
    // This must follow the construction of Menu, which resets the settings. The destructor resets
    // them again at the end of the block, so the second menu starts with rewards enabled.
    ZELKGameplaySettings::Instance().DailyRewards = false;
    m.open("2026-12-24 10:00:00");
    EXPECT_FALSE(m.dialog());
    // findAny would find an object that was merely switched off, so this proves that it was
    // removed.
    EXPECT_FALSE(m.game.findAny("DailyRewards"));
  }
  Menu m;
  m.open("2026-12-24 10:00:00");
  // Closing is not claiming: no coins are paid and no time is stored, so the waiting period does
  // not begin.
  m.game.click(std::string(kDialog) + "/Window/Close");
  m.game.step();
  EXPECT_FALSE(m.dialog());
  EXPECT_EQ(m.store().getString(k::LastSavedTime), "");
  EXPECT_EQ(m.store().getInt(k::TotalCoins), 0);
}

TEST(DailyRewards, AProductEntryPastTheListFailsTheLoadNamingIt) {
  EconomyGame g;
  // The first reward is valid and the second names product 9, so the error has to carry index 1.
  // Template and parent are filled in to leave that product as the fault under test.
  const std::string scene = R"({ "format": 1, "objects": [
    { "name": "Dialog", "components": [ { "type": "DailyRewardDialogueHandler",
        "Rewards": [ { "Reward": "Coins", "CoinsToGive": 10 }, { "Reward": "Product", "ProductIdToGive": 9 } ],
        "RewardCellTemplate": "Dialog/Cell", "RewardCellsParent": "Dialog" } ],
      "children": [ { "name": "Cell", "components": [ { "type": "DailyRewardUI" } ] } ] } ] })";
  std::string errors;
  EXPECT_FALSE(g.game.loadText(scene, &errors));
  EXPECT_NE(errors.find("Rewards[1].ProductIdToGive"), std::string::npos) << errors;
  EXPECT_NE(errors.find("product 9 is past the product list"), std::string::npos) << errors;
  EXPECT_NE(errors.find("test-scene.json"), std::string::npos) << errors;
}
