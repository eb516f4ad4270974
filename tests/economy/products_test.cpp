// Products: the purchase rules on the "ProductPurchase" screen, the back button, the balance
// labels, configuration faults named at load, and what owned products change in play.
#include <gtest/gtest.h>

#include "economy/economy_keys.h"
#include "economy/product_effects.h"
#include "economy/product_ui.h"
#include "economy_game.h"
#include "level_objects/fuel_consumption.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

using namespace zelk;
using namespace zelk::test;
namespace k = economy_keys;

namespace {
// Parent path of the product cells; each cell below it is found by its product id.
constexpr const char* kCells = "Canvas/Shop/Cells";

struct Shop : EconomyGame {
  // The balances go into the store before the scene loads, so the screen starts from them. The
  // load is checked with EXPECT because the fatal ASSERT form cannot be used in a constructor; a
  // failed load is reported and the steps still run.
  explicit Shop(int coins = 0, int diamonds = 0) {
    store().setInt(k::TotalCoins, coins);
    store().setInt(k::TotalDiamonds, diamonds);
    EXPECT_TRUE(game.loadScene("ProductPurchase"));
    game.step(2);
  }
  std::string cell(int id) { return std::string(kCells) + "/Product" + std::to_string(id); }
  // The lookup must find hidden parts as well, since tests ask for ones they expect to be off. It
  // is dereferenced unchecked, so a wrong part name crashes instead of reading as hidden.
  bool shown(int id, const std::string& part) { return game.findAny(cell(id) + "/" + part)->activeSelf(); }
  std::string textOf(const std::string& path) { return game.findAny(path)->getComponent<Text>()->text; }
  // The frame after the click lets the purchase and the refreshed display settle before a test
  // looks at them.
  void buy(int id, bool coins) {
    game.click(cell(id) + (coins ? "/BuyWithCoins" : "/BuyWithDiamonds"));
    game.step();
  }
};
}  // namespace

TEST(Products, ANonConsumableBoughtWithExactlyEnoughCoinsLeavesZeroAndShowsOwned) {
  // 2000 is exactly the price, the boundary where a strict comparison would wrongly refuse the
  // sale.
  Shop s(2000);
  EXPECT_EQ(s.textOf("Canvas/CurrencyBar/Coins/Value"), "2000");
  EXPECT_TRUE(s.shown(0, "BuyWithCoins"));
  EXPECT_EQ(s.textOf(s.cell(0) + "/BuyWithCoins/Price"), "2000");
  s.buy(0, true);
  EXPECT_EQ(s.store().getInt(k::TotalCoins), 0);
  EXPECT_EQ(s.store().getInt(k::product(0)), 1);
  EXPECT_FALSE(s.shown(0, "BuyWithCoins"));
  EXPECT_FALSE(s.shown(0, "BuyWithDiamonds"));
  EXPECT_TRUE(s.shown(0, "Owned"));
  EXPECT_FALSE(s.shown(0, "Locked"));
  EXPECT_EQ(s.textOf("Canvas/CurrencyBar/Coins/Value"), "0");

  // A second try (from code: the button is gone) changes nothing.
  s.store().setInt(k::TotalCoins, 5000);
  // The 5000 coins just stored cover the price of 2000, so the refusal can come only from the
  // product being owned already.
  ZELKGameplaySettings::Instance().Products[0].TryPurchaseWithCoins();
  EXPECT_TRUE(s.game.log().contains("Out 3"));
  EXPECT_EQ(s.store().getInt(k::TotalCoins), 5000);
  EXPECT_EQ(s.store().getInt(k::product(0)), 1);
}

TEST(Products, AConsumableOfFiveBoughtTwiceCountsTen) {
  // At 150 coins for five units, 400 goes to 250 and then 100 while the count goes from 5 to 10.
  // The third try is the first one the balance cannot pay.
  Shop s(400);
  s.buy(1, true);
  s.buy(1, true);
  EXPECT_EQ(s.store().getInt(k::product(1)), 10);
  EXPECT_EQ(s.store().getInt(k::TotalCoins), 100);
  EXPECT_EQ(s.textOf(s.cell(1) + "/Count"), "Owned 10");
  EXPECT_TRUE(s.shown(1, "BuyWithCoins")) << "a consumable stays on sale";
  s.buy(1, true);  // 100 coins are short of 150
  EXPECT_TRUE(s.game.log().contains("Out 2"));
  EXPECT_EQ(s.store().getInt(k::product(1)), 10);
  EXPECT_EQ(s.store().getInt(k::TotalCoins), 100);
}

TEST(Products, ADiamondPurchaseWithoutDiamondsChangesNothing) {
  // Plenty of coins beside zero diamonds shows that a diamond purchase never falls back on the
  // other currency.
  Shop s(10000, 0);
  EXPECT_FALSE(s.shown(2, "BuyWithCoins")) << "Nitro Tuning is sold for diamonds only";
  s.buy(2, false);
  EXPECT_TRUE(s.game.log().contains("Out 2"));
  EXPECT_EQ(s.store().getInt(k::product(2)), 0);
  EXPECT_EQ(s.store().getInt(k::TotalDiamonds), 0);
  EXPECT_EQ(s.store().getInt(k::TotalCoins), 10000);
  // Not sold for coins: refused before the price is looked at.
  ZELKGameplaySettings::Instance().Products[2].TryPurchaseWithCoins();
  EXPECT_TRUE(s.game.log().contains("Out 1"));

  // The balance changes in the store while the screen is open, so the purchase has to work from
  // the stored value. It is exactly the price, and zero remains.
  s.store().setInt(k::TotalDiamonds, 15);
  s.buy(2, false);
  EXPECT_EQ(s.store().getInt(k::TotalDiamonds), 0);
  EXPECT_EQ(s.store().getInt(k::product(2)), 1);
  EXPECT_TRUE(s.shown(2, "Owned"));
}

TEST(Products, BackGoesToTheStoredSceneOrTheMainMenuWhenThereIsNone) {
  // The rows cover a scene that exists, no stored name and a name no scene has; the last two both
  // end at the main menu.
  struct Case {
    const char* stored;
    const char* expected;
  } cases[] = {{"ProductPurchase", "ProductPurchase"}, {"", "MainMenu"}, {"NoSuchScene", "MainMenu"}};
  for (const Case& c : cases) {
    // A fresh shop for each row keeps the scene chosen by the previous row from satisfying this
    // one.
    Shop s;
    s.store().setString(k::ProductBackScene, c.stored);
    s.game.click("Canvas/Back");
    // The choice is read from the store key that holds the next scene's name, so the test need not
    // wait for that scene to load.
    EXPECT_EQ(s.store().getString("ZELKSceneToLoadName"), c.expected) << '"' << c.stored << '"';
  }
}

TEST(Products, ADisplayEntryOfAMissingProductFailsTheLoadNamingIt) {
  EconomyGame g;
  const std::string scene = R"({ "format": 1, "objects": [
    { "name": "Shop", "components": [ { "type": "ProductsPurchaseHandler",
        "Products": [ { "ProductId": 1 }, { "ProductId": 7 } ],
        "ProducUIParent": "Shop", "ProductUICell": "Shop/Cell" } ],
      "children": [ { "name": "Cell", "components": [ { "type": "ProductUI" } ] } ] } ] })";
  std::string errors;
  EXPECT_FALSE(g.game.loadText(scene, &errors));
  // The 1 in brackets is the position in the screen's own list, while 7 is the product id that
  // entry asks for. Entry 0 names product 1, which exists, and must not be blamed.
  EXPECT_NE(errors.find("Products[1].ProductId"), std::string::npos) << errors;
  EXPECT_NE(errors.find("product 7 is not in the product list of settings/GameplaySettings.json"), std::string::npos)
      << errors;
}

TEST(Products, AProductListWithFaultsNamesTheFileAndTheEntry) {
  EconomyGame g;
  // Entry 0 is sound. Entry 1 has id 5 at position 1, one problem; entry 2 has the right id but
  // adds nothing and has a negative price, two more, which makes the three counted below.
  ZELKGameplaySettings::LoadFromText(R"({ "format": 1, "Products": [
    { "ProductId": 0, "ProductName": "A" }, { "ProductId": 5, "ProductName": "B" },
    { "ProductId": 2, "ProductName": "C", "AmmountToAddWhenPurchased": 0, "PriceInCoins": -3 } ] })");
  auto problems = ZELKGameplaySettings::productListProblems();
  // A fatal check, because the lines below index the list.
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "settings/GameplaySettings.json: Products[1] (\"B\"): ProductId 5 must be its position 1");
  EXPECT_NE(problems[1].find("Products[2] (\"C\"): AmmountToAddWhenPurchased"), std::string::npos);
  EXPECT_NE(problems[2].find("Products[2] (\"C\"): a price is negative"), std::string::npos);
  // The screens that hand out products refuse to load on such a list.
  EXPECT_FALSE(g.game.loadScene("ProductPurchase"));
  EXPECT_TRUE(g.game.log().contains("ProductId 5 must be its position 1"));
}

TEST(Products, OwnedProductsChangeCoinsFuelAndNitro) {
  EconomyGame g;
  // With nothing owned, coins count once and the boost passes through unchanged, the baseline for
  // the changes below.
  EXPECT_EQ(coinPickUpFactor(), 1);
  EXPECT_EQ(nitroBoost(1.5f), 1.5f);
  g.store().setInt(k::product(0), 1);
  g.store().setInt(k::product(2), 1);
  EXPECT_EQ(coinPickUpFactor(), 2);
  EXPECT_EQ(nitroBoost(1.5f), kNitroTuningBoost);

  // A fuel can tops the tank up when a level starts, one can per start.
  g.store().setInt(k::product(1), 2);
  const std::string level = R"({ "format": 1, "objects": [
    { "name": "Gauge", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
    { "name": "FuelTank", "components": [ { "type": "FuelConsumption", "FuelText": "Gauge", "Fuel": 100 } ] } ] })";
  // Two cans are stored. The first start takes one and lifts the fuel from 100 to 150, the second
  // does the same with the last, and the third finds none and stays at 100.
  for (int start = 0; start < 3; ++start) {
    std::string errors;
    ASSERT_TRUE(g.game.loadText(level, &errors)) << errors;
    g.game.step();
    const float fuel = g.game.findAny("FuelTank")->getComponent<FuelConsumption>()->Fuel;
    EXPECT_EQ(fuel, start < 2 ? 150.0f : 100.0f) << "start " << start;
    EXPECT_EQ(g.game.findAny("Gauge")->getComponent<Text>()->text, start < 2 ? "150" : "100");
    // Each start needs its own tank; without this the next lookup could find the one already
    // filled.
    g.game.engine().destroyScene(g.game.engine().currentSceneId());
  }
  EXPECT_EQ(g.store().getInt(k::product(1)), 0);
}
