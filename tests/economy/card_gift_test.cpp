// Card gifts: the draw per tier (kinds allowed, owned non-consumables refused), the tier that
// follows progress, and the panel through the stand-in level end "CardGiftDemo": the gift is paid
// and shown, and the completion panel and its advert wait until it is collected; and the same in
// the shipped level scenes.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "economy/economy_keys.h"
#include "economy/random_card_gift_generator.h"
#include "level/gameplay_screens_handler.h"
#include "economy_game.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

using namespace zelk;
using namespace zelk::test;
namespace k = economy_keys;

namespace {
// GiveCoins keeps its default, which has to be on for the coin tests to be paid at all; switching
// the other two kinds off leaves the draw one kind to choose from.
RandomCardTier onlyCoins(std::vector<int> coins) {
  RandomCardTier t;
  t.Coins = std::move(coins);
  t.GiveProduct = t.GiveDiamonds = false;
  return t;
}
RandomCardTier onlyProducts(std::vector<int> ids) {
  RandomCardTier t;
  t.ProductIds = std::move(ids);
  t.GiveCoins = t.GiveDiamonds = false;
  return t;
}
}  // namespace

// GiveRandomGift is handed no store, yet the balance read from g changes, so the game object has
// to exist before the first draw.
TEST(CardGift, ACoinsOnlyTierPaysOneOfItsAmountsAboutEvenly) {
  EconomyGame g(7);
  const RandomCardTier tier = onlyCoins({100, 200});
  std::map<std::string, int> seen;
  int paid = 0;
  // At even odds 400 draws average 200 per amount with a standard deviation of 10, so the limit of
  // 150 below sits five deviations under the mean. A modest bias passes, a draw that favours one
  // end does not.
  for (int i = 0; i < 400; ++i) {
    const int before = g.store().getInt(k::TotalCoins);
    const std::string m = tier.GiveRandomGift();
    // The amount is taken from the balance, not from the message, so the text is checked against
    // what really reached the store.
    paid = g.store().getInt(k::TotalCoins) - before;
    EXPECT_EQ(m, "Congratulations You Have Recieved " + std::to_string(paid) + " Coins");
    ++seen[m];
  }
  // Exactly two different messages means no amount outside the list was ever drawn. The size has
  // to be checked before the lookups below, because operator[] on a map inserts a missing key.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_GT(seen["Congratulations You Have Recieved 100 Coins"], 150);
  EXPECT_GT(seen["Congratulations You Have Recieved 200 Coins"], 150);
  EXPECT_EQ(g.store().getInt(k::TotalDiamonds), 0);
}

TEST(CardGift, OwnedNonConsumablesAreRefused) {
  EconomyGame g;
  g.store().setInt(k::product(0), 1);  // Double Coins, owned
  g.store().setInt(k::product(2), 1);  // Nitro Tuning, owned
  // "No Gift Left" means products are allowed but each one listed is already owned. It differs
  // from the plain "No Gift" of a tier that allows no kind at all.
  EXPECT_EQ(onlyProducts({0, 2}).GiveRandomGift(), "No Gift Left");
  EXPECT_EQ(g.store().getInt(k::product(0)), 1);
  EXPECT_EQ(g.store().getInt(k::product(2)), 1);

  // With a consumable beside the owned one, every gift is the consumable.
  const RandomCardTier mixed = onlyProducts({0, 1});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(mixed.GiveRandomGift(), "Congratulations You Have Recieved Fuel Can");
  // Twenty gifts of 5 cans each make 100, which also proves that none of the 20 draws was spent on
  // the owned product beside it.
  EXPECT_EQ(g.store().getInt(k::product(1)), 100);
  EXPECT_EQ(g.store().getInt(k::product(0)), 1);

  // Not owned yet: the gift hands it out once.
  g.store().setInt(k::product(2), 0);
  EXPECT_EQ(onlyProducts({2}).GiveRandomGift(), "Congratulations You Have Recieved Nitro Tuning");
  // Each call builds a new tier, so the second refusal can only come from the owned count that the
  // first gift wrote to the store.
  EXPECT_EQ(onlyProducts({2}).GiveRandomGift(), "No Gift Left");
}

TEST(CardGift, TheTierFollowsProgress) {
  // The expected tiers fit level * tiers / total, rounded down: 19 * 4 / 20 = 3 and 10 * 3 / 20 =
  // 1. Level 25 of 20 would give 5 and is held at the last tier, 3; a total of 0 gives tier 0 and
  // must not divide.
  struct Case {
    int level, total, tiers, tier;
  } cases[] = {{0, 20, 4, 0}, {19, 20, 4, 3}, {10, 20, 3, 1}, {5, 20, 4, 1}, {25, 20, 4, 3}, {3, 0, 4, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(RandomCardGiftGenerator::tierFor(c.level, c.total, c.tiers), c.tier)
        << c.level << " of " << c.total << " with " << c.tiers;
}

TEST(CardGift, ALevelEndWithAGiftPaysItShowsItAndThenCompletes) {
  EconomyGame g(3);
  // Level 19 of 20 is the {19, 20, 4} case above, which is why the log is expected to name tier 3
  // after the card is picked.
  g.store().setInt(k::SelectedLevel, 19);
  g.store().setInt(k::TotalLevels, 20);
  ASSERT_TRUE(g.game.loadScene("CardGiftDemo"));
  g.game.step(2);
  EXPECT_FALSE(g.game.find("Canvas/CardGiftScreen"));
  g.game.click("Canvas/Complete");
  ASSERT_TRUE(g.game.find("Canvas/CardGiftScreen"));
  // Game time stands still while the gift is open. The panel's own fade must therefore not depend
  // on scaled time for as long as the scale is 0.
  EXPECT_EQ(g.game.engine().time().timeScale(), 0);
  EXPECT_FALSE(g.game.find("Canvas/GameCompleteScreen")) << "the gift comes first";
  // Done stays hidden until a card has been picked, so the player cannot reach the completion
  // panel without drawing the gift.
  EXPECT_FALSE(g.game.find("Canvas/CardGiftScreen/Window/Done"));

  g.game.click("Canvas/CardGiftScreen/Window/Cards/Card2");
  EXPECT_TRUE(g.game.log().contains("Tier 3"));
  const std::string shown = g.game.findAny("Canvas/CardGiftScreen/Window/RandomCardResult")->getComponent<Text>()->text;
  // rfind with position 0 is a starts-with test. Only the prefix is fixed, since the prize after
  // it depends on the draw.
  EXPECT_EQ(shown.rfind("Congratulations You Have Recieved ", 0), 0u) << shown;
  // Only level numbers were stored before the click, so any positive balance or owned count must
  // have come from the gift, whichever kind was drawn.
  const bool paid =
      g.store().getInt(k::TotalCoins) > 0 || g.store().getInt(k::TotalDiamonds) > 0 ||
      g.store().getInt(k::product(0)) + g.store().getInt(k::product(1)) + g.store().getInt(k::product(2)) > 0;
  EXPECT_TRUE(paid) << shown;
  EXPECT_FALSE(g.game.find("Canvas/CardGiftScreen/Window/Cards/Card1")) << "one gift per panel";
  // Paying the gift is not enough to go on: the completion panel waits for the click on Done.
  EXPECT_FALSE(g.game.find("Canvas/GameCompleteScreen"));

  g.game.click("Canvas/CardGiftScreen/Window/Done");
  EXPECT_TRUE(g.game.log().contains("Gift Did Given Non Static"));
  g.game.stepSeconds(0.2);  // the panel fades out for 0.15 s
  EXPECT_FALSE(g.game.find("Canvas/CardGiftScreen"));
  EXPECT_TRUE(g.game.find("Canvas/GameCompleteScreen"));
}

TEST(CardGift, ABalanceAtTheTopStaysThereInsteadOfWrapping) {
  EconomyGame g;
  // Adding 100 here would pass INT_MAX by 50, and signed overflow is undefined in C++. The payment
  // has to stop at the limit, which drops the 50 that do not fit.
  g.store().setInt(k::TotalCoins, INT_MAX - 50);
  onlyCoins({100}).GiveRandomGift();
  EXPECT_EQ(g.store().getInt(k::TotalCoins), INT_MAX);
}

TEST(CardGift, EverythingDisallowedShowsNoGiftAndPaysNothing) {
  EconomyGame g;
  RandomCardTier none;
  none.GiveCoins = none.GiveDiamonds = none.GiveProduct = false;
  EXPECT_EQ(none.GiveRandomGift(), "No Gift");
  EXPECT_EQ(g.store().getInt(k::TotalCoins), 0);
}

TEST(CardGift, TierFaultsFailTheLoadNamingTheTier) {
  EconomyGame g;
  // The first tier is valid and the second has two faults: an empty coin list while coins are
  // allowed by default, and product 4 at index 1. Both must be reported by the same load, so
  // checking cannot stop at the first fault.
  const std::string scene = R"({ "format": 1, "objects": [
    { "name": "Gift", "components": [ { "type": "RandomCardGiftGenerator", "Tiers": [
        { "Coins": [10], "Diamonds": [1], "ProductIds": [1] },
        { "Coins": [], "Diamonds": [1], "ProductIds": [1, 4] } ] } ] } ] })";
  std::string errors;
  EXPECT_FALSE(g.game.loadText(scene, &errors));
  EXPECT_NE(errors.find("Tiers[1].Coins"), std::string::npos) << errors;
  EXPECT_NE(errors.find("coins are allowed but the list is empty"), std::string::npos) << errors;
  EXPECT_NE(errors.find("Tiers[1].ProductIds[1]"), std::string::npos) << errors;
  // The valid tier must not be named, so that the message leads straight to the entry to mend.
  EXPECT_EQ(errors.find("Tiers[0]"), std::string::npos) << errors;
}

// The shipped level scenes: a completion shows the card gift over the level, the drawn prize is
// in the store and on the card, the stunt HUD's diamond label follows the balance, and Collect brings
// the completion panel. Several seeds, so coins, diamonds and products all come up.
TEST(CardGift, TheShippedLevelScenesPayTheDrawnPrizeAndShowItBeforeTheCompletionPanel) {
  const std::string card = "Canvas/CardGiftScreen";
  for (const char* scene : {"StuntLevels", "MissionLevels"})
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
      SCOPED_TRACE(std::string(scene) + " seed " + std::to_string(seed));
      EconomyGame g(seed);
      g.store().setInt(k::SelectedLevel, 10);
      g.store().setInt(k::TotalLevels, 20);
      // Balances start above zero so that a payment which overwrote them instead of adding would
      // be noticed.
      g.store().setInt(k::TotalCoins, 1000);
      g.store().setInt(k::TotalDiamonds, 4);
      ASSERT_TRUE(g.game.loadScene(scene));
      g.game.step(3);
      EXPECT_FALSE(g.game.find(card));
      // The call is static and names no scene, so it has to come after the scene is loaded and has
      // run a few frames; the step after it lets the panel appear.
      GameplayScreensHandler::LevelDidCompleted();
      g.game.step();
      ASSERT_TRUE(g.game.find(card));
      EXPECT_FALSE(g.game.find("Canvas/GameCompleteScreen")) << "the gift comes first";
      EXPECT_FALSE(g.game.log().contains("Trying To Show AdGameComplete")) << "the advert waits for the gift";

      // Picking a card pays at once, so the balances and owned counts must be read before the
      // click.
      const int coins = g.store().getInt(k::TotalCoins), diamonds = g.store().getInt(k::TotalDiamonds);
      std::vector<int> owned;
      for (int id = 0; id < 3; ++id) owned.push_back(g.store().getInt(k::product(id)));
      g.game.click(card + "/Window/Cards/Card1");
      g.game.step();
      EXPECT_TRUE(g.game.log().contains("Tier 2"));  // level 10 of 20, four tiers
      const std::string shown = g.game.findAny(card + "/Window/RandomCardResult")->getComponent<Text>()->text;
      const std::string prefix = "Congratulations You Have Recieved ";
      ASSERT_EQ(shown.rfind(prefix, 0), 0u) << shown;
      const std::string prize = shown.substr(prefix.size());
      int gotCoins = 0, gotDiamonds = 0;
      // stoi reads the leading digits and stops at the space, so "200 Coins" gives 200. A product
      // name matches neither ending and leaves both amounts at 0.
      if (prize.ends_with(" Coins")) gotCoins = std::stoi(prize);
      else if (prize.ends_with(" Diamonds")) gotDiamonds = std::stoi(prize);
      // Both balances are compared on each run, so a coin prize must leave the diamonds alone and
      // a product prize must leave both unchanged.
      EXPECT_EQ(g.store().getInt(k::TotalCoins), coins + gotCoins) << shown;
      EXPECT_EQ(g.store().getInt(k::TotalDiamonds), diamonds + gotDiamonds) << shown;
      if (!gotCoins && !gotDiamonds) {
        int more = 0;
        // The sum only has to grow, because a product can add more than one to its count: a Fuel
        // Can gift adds 5.
        for (int id = 0; id < 3; ++id) more += g.store().getInt(k::product(id)) - owned[size_t(id)];
        EXPECT_GT(more, 0) << "a product prize adds to its owned count: " << shown;
      }
      if (std::string(scene) == "StuntLevels") {  // its HUD shows the balances
        EXPECT_EQ(g.game.findAny("Canvas/HUD/Diamonds/Value")->getComponent<Text>()->text,
                  std::to_string(g.store().getInt(k::TotalDiamonds)));
      }

      g.game.click(card + "/Window/Done");
      g.game.stepSeconds(0.2);  // the panel fades out for 0.15 s
      EXPECT_FALSE(g.game.find(card));
      EXPECT_TRUE(g.game.find("Canvas/GameCompleteScreen"));
      EXPECT_TRUE(g.game.log().contains("Trying To Show AdGameComplete"));
    }
}
