// The vehicle picker inside a level: tiles recording free vehicles, picking an owned tile,
// the purchase and not-enough-coins dialogues, buying (never below 0 coins) and the restart with
// the bought vehicle under either level controller, purchases shared with the showroom.
#include <gtest/gtest.h>

#include "catalogue/lock_controller_gp.h"
#include "catalogue/vehicle_content_handler_gp.h"
#include "catalogue/vehicle_selection_gp.h"
#include "catalogue_scenes.h"
#include "level/progress_keys.h"
#include "platform/ui/button.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// This and the stunt variant share the object name Controller and the same three cars, so the
// grid's GPC reference fits either. Their level lists use different field names because the
// component types differ.
const char* kMissionController = R"(
  { "name": "Controller", "components": [ { "type": "GameplayController", "Vehicles": ["Car0", "Car1", "Car2"],
      "Levels": [ { "PlayerPosition": "Start", "LevelItem": "Level0" } ] } ] })";
const char* kStuntController = R"(
  { "name": "Controller", "components": [ { "type": "GameController", "Vehicles": ["Car0", "Car1", "Car2"],
      "levelInfo": [ { "PlayerPosition": "Start", "levelDetail": "Level0" } ] } ] })";
// The object exists, so the GPC reference resolves and the scene loads; it just carries no
// component.
const char* kNoController = R"({ "name": "Controller" })";

// Builds one tile whose button passes the tile's own path to VehicleSelect on the grid. For id 1
// the store key is GP1 and the label is Picker/Grid/Tile1/Price. The extra text goes after the
// last member of the lock, so it must begin with a comma.
std::string tile(int id, int price, const std::string& extra = "") {
  const std::string n = "Tile" + std::to_string(id), path = "Picker/Grid/" + n;
  return R"({ "name": ")" + n + R"(", "components": [
      { "type": "LockControllerGP", "price": )" + std::to_string(price) + R"(, "prefix": "GP", "id": )" +
         std::to_string(id) + R"(, "priceText": ")" + path + R"(/Price", "lockImage": ")" + path + R"(/Lock" )" + extra + R"( },
      { "type": "Button", "onClick": [ { "target": "Picker/Grid", "component": "VehicleContentHandlerGP",
          "method": "VehicleSelect", "arg": ")" + path + R"(" } ] } ],
    "children": [ { "name": "Price", "components": [ { "type": "Text" } ] }, { "name": "Lock" } ] })";
}

// Three vehicles: free, 800 coins, and the showroom's truck for 2000.
std::string pickerScene(const char* controller = kMissionController) {
  // The tile ids 0 to 2 match positions in the controller's Vehicles list; that is how a bought
  // tile leads to the right car. The controller text must be one complete object without a
  // trailing comma.
  return std::string(R"({ "format": 1, "objects": [
  { "name": "Car0" }, { "name": "Car1" }, { "name": "Car2" }, { "name": "Start" }, { "name": "Level0" },)") +
         controller + R"(,
  { "name": "Picker", "components": [ { "type": "VehicleSelectionGP",
      "PurchaseDialogue": "Picker/Buy", "NotEnoughCoinsDialogue": "Picker/NoCoins" } ],
    "children": [ { "name": "Buy", "active": false }, { "name": "NoCoins", "active": false },
      { "name": "Grid", "components": [ { "type": "VehicleContentHandlerGP", "VS": "Picker", "GPC": "Controller" } ],
        "children": [ )" +
         tile(0, 0) + "," + tile(1, 800) + "," + tile(2, 2000, R"(, "catalogueName": "Truck")") + R"( ] } ] } ] })";
}

// Stores the balance and the choice before the load, as the tiles read both purchases and coins
// when enabled. The vehicle index is written in every case here, with 0 as the default.
struct Picker {
  TestGame game;
  VehicleSelectionGP* picker = nullptr;
  explicit Picker(int coins = 0, const std::string& scene = pickerScene(), int stored = 0) {
    game.store().setInt(keys::TotalCoins, coins);
    game.store().setInt(keys::SelectedVehicleNum, stored);
    std::string errors;
    EXPECT_TRUE(game.loadText(scene, &errors)) << errors;
    picker = game.find("Picker")->getComponent<VehicleSelectionGP>();
    game.step();
  }
  std::string tilePath(int id) { return "Picker/Grid/Tile" + std::to_string(id); }
  // Gives direct access to a tile's lock, which lets a test bypass the button and its dialogues.
  LockControllerGP* lock(int id) { return game.findAny(tilePath(id))->getComponent<LockControllerGP>(); }
  // The tile's button, through its scene event list.
  void click(int id) { game.findAny(tilePath(id))->getComponent<Button>()->onClick.invoke(); }
  int coins() { return game.store().getInt(keys::TotalCoins); }
  // Returns the state of the lock image and also checks that the price label is shown or hidden
  // along with it.
  bool lockShown(int id) {
    bool image = shown(game, tilePath(id) + "/Lock");
    EXPECT_EQ(shown(game, tilePath(id) + "/Price"), image) << "the price shows with the lock";
    return image;
  }
};

}  // namespace

// A price of 0 leads to a real store entry, GP0, and not just an open lock; the 800 coin tile gets
// no entry until it is bought.
TEST(VehiclePicker, TilesShowTheirLocksAndRecordFreeVehiclesAsBought) {
  Picker p(500);
  EXPECT_EQ(p.game.store().getInt("GP0"), 1) << "free: bought on first enabling";
  EXPECT_FALSE(p.game.store().hasKey("GP1"));
  EXPECT_FALSE(p.lock(0)->isLock);
  EXPECT_FALSE(p.lockShown(0));
  EXPECT_TRUE(p.lock(1)->isLock);
  EXPECT_TRUE(p.lockShown(1));
  EXPECT_EQ(textOf(p.game, "Picker/Grid/Tile1/Price"), "800");
  // The tile holds a copy of the balance taken when it was enabled, so it can fall behind the
  // store until the next enabling.
  EXPECT_EQ(p.lock(1)->totalCoins, 500);

  // Enabled again later: the balance and the store are read again.
  p.game.store().setInt(keys::TotalCoins, 900);
  p.game.store().setInt("GP1", 1);  // bought in another run of the picker
  SceneObject* grid = p.game.findAny("Picker/Grid");
  // Switching the parent off and on enables the tiles again, which makes them reread the balance
  // and GP1. Setting the store alone would not update them.
  grid->setActive(false);
  grid->setActive(true);
  EXPECT_EQ(p.lock(1)->totalCoins, 900);
  EXPECT_FALSE(p.lock(1)->isLock);
  EXPECT_FALSE(p.lockShown(1));
}

// The stored vehicle starts at 2, so picking the free tile shows as a change to 0, while a locked
// tile must leave the 2 in place. A balance equal to the price is enough for the purchase
// dialogue; one coin less opens the other.
TEST(VehiclePicker, ClickingATileStoresAnOwnedVehicleOrOpensTheMatchingDialogue) {
  struct Case {
    int coins, tile;
    const char* dialogue;  // "" none
    int storedAfter;
  } cases[] = {
      {0, 0, "", 0},             // owned: stored, the panel stays open
      {799, 1, "NoCoins", 2},    // locked, one short
      {800, 1, "Buy", 2},        // locked, exactly the price
      {5000, 2, "Buy", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coins << " coins, tile " << c.tile);
    Picker p(c.coins, pickerScene(), 2);
    p.click(c.tile);
    // The picker remembers the tile and its grid even when it opens no dialogue; YES later takes
    // no argument and works from what was remembered.
    EXPECT_EQ(p.picker->SelectedObj.get(), p.game.findAny(p.tilePath(c.tile)));
    EXPECT_EQ(p.picker->SelectedObjContent.get(), p.game.findAny("Picker/Grid"));
    EXPECT_EQ(p.game.store().getInt(keys::SelectedVehicleNum), c.storedAfter);
    EXPECT_EQ(shown(p.game, "Picker/Buy"), std::string(c.dialogue) == "Buy");
    EXPECT_EQ(shown(p.game, "Picker/NoCoins"), std::string(c.dialogue) == "NoCoins");
    EXPECT_EQ(p.coins(), c.coins) << "clicking spends nothing";
    // An owned pick is stored but does not restart the level; the restart comes with a confirmed
    // purchase.
    EXPECT_EQ(requestedScene(p.game), "");
    // Closing hides both dialogues, whichever was open, and is harmless when neither was.
    p.picker->closeDailogue();
    EXPECT_FALSE(shown(p.game, "Picker/Buy"));
    EXPECT_FALSE(shown(p.game, "Picker/NoCoins"));
  }
}

// Follows one confirmation from end to end: 800 coins less 800 leave 0, GP1 is stored, the tile
// unlocks, vehicle 1 becomes the choice and the one visible car, and the scene is requested again.
// Both controllers must give the same result.
TEST(VehiclePicker, ConfirmingBuysTheTileAndRestartsTheLevelWithItUnderEitherController) {
  for (const char* controller : {kMissionController, kStuntController}) {
    SCOPED_TRACE(controller == kMissionController ? "mission controller" : "stunt controller");
    Picker p(800, pickerScene(controller));
    p.click(1);
    p.picker->YES();
    EXPECT_EQ(p.coins(), 0) << "exactly the price leaves 0";
    EXPECT_EQ(p.lock(1)->totalCoins, 0);
    EXPECT_EQ(p.game.store().getInt("GP1"), 1);
    EXPECT_FALSE(p.lock(1)->isLock);
    EXPECT_FALSE(p.lockShown(1));
    EXPECT_EQ(p.game.store().getInt(keys::SelectedVehicleNum), 1);
    // The three cars start active in the scene text, so the two others being hidden is the work of
    // the restart or the controller's start, not of the loader.
    EXPECT_FALSE(shown(p.game, "Car0"));
    EXPECT_TRUE(shown(p.game, "Car1"));
    EXPECT_FALSE(shown(p.game, "Car2"));
    EXPECT_FALSE(shown(p.game, "Picker/Buy"));
    EXPECT_EQ(requestedScene(p.game), "GamePlay");
    // Stays false both when the line was not logged and when it was logged at another level, so
    // one check covers the two.
    bool purchaseLine = false;
    for (const LogLine& l : p.game.log().lines())
      if (l.text == "Vehicle is Purchased Nowwwwww") purchaseLine = l.level == LogLevel::Error;
    EXPECT_TRUE(purchaseLine) << "written at error level";
  }
}

// Purchased is called directly and skips the dialogue's check of the balance. 300 less 2000 would
// be -1700, so the result is held at 0 and the vehicle still counts as bought. The garage's lock
// behaves differently: it refuses the purchase.
TEST(VehiclePicker, TheBalanceNeverGoesBelowZero) {
  Picker p(300);
  p.lock(2)->Purchased();  // 2000 of 300
  EXPECT_EQ(p.coins(), 0);
  EXPECT_EQ(p.lock(2)->totalCoins, 0);
  EXPECT_EQ(p.game.store().getInt("GP2"), 1);

  // A bought vehicle is not charged a second time.
  p.game.store().setInt(keys::TotalCoins, 5000);
  // The balance was raised first, so a second charge would show as 3000; with 0 coins it would be
  // hidden by the lower limit.
  p.lock(2)->Purchased();
  EXPECT_EQ(p.coins(), 5000);
}

TEST(VehiclePicker, PurchasesAreSharedWithTheShowroomByCatalogueName) {
  {  // bought in the showroom: owned in the picker, no charge
    TestGame game;
    // Just the showroom's key is set and GP2 is not, so ownership can come from the catalogue name
    // alone.
    game.store().setInt("Truck", 1);
    game.store().setInt(keys::TotalCoins, 5000);
    ASSERT_TRUE(game.loadText(pickerScene()));
    game.step();
    auto* truck = game.findAny("Picker/Grid/Tile2")->getComponent<LockControllerGP>();
    EXPECT_FALSE(truck->isLock);
    // Going through the button shows that the click, too, treats the truck as owned: the choice is
    // stored and no dialogue opens despite enough coins.
    game.findAny("Picker/Grid/Tile2")->getComponent<Button>()->onClick.invoke();
    EXPECT_EQ(game.store().getInt(keys::SelectedVehicleNum), 2);
    EXPECT_FALSE(shown(game, "Picker/Buy"));
    EXPECT_EQ(game.store().getInt(keys::TotalCoins), 5000);
  }
  {  // bought in the picker: stored under the showroom's name too
    Picker p(5000);
    p.click(2);
    p.picker->YES();
    EXPECT_EQ(p.coins(), 3000);
    EXPECT_EQ(p.game.store().getInt("GP2"), 1);
    EXPECT_EQ(p.game.store().getInt("Truck"), 1);
  }
}

// The fault is logged when the scene comes up, not when the player buys. With no controller to
// swap the car, the stored index still takes the choice through the requested restart.
TEST(VehiclePicker, AControllerObjectWithoutAControllerIsLoggedAndThePlayerStillGetsTheRestart) {
  Picker p(800, pickerScene(kNoController));
  EXPECT_TRUE(p.game.log().contains("GPC \"Controller\" carries neither a GameplayController nor a GameController"));
  p.click(1);
  p.picker->YES();
  EXPECT_EQ(p.game.store().getInt("GP1"), 1);
  EXPECT_EQ(p.game.store().getInt(keys::SelectedVehicleNum), 1);
  EXPECT_FALSE(shown(p.game, "Picker/Buy"));
  EXPECT_EQ(requestedScene(p.game), "GamePlay");
}

// The level has cars 0 and 1, while the tile's id is 2. The purchase goes through, the index is
// reported, and the dialogue must still close so the player is not left stuck in it.
TEST(VehiclePicker, ATileForAVehicleTheLevelDoesNotHaveStillRestarts) {
  std::string scene = pickerScene();
  const std::string three = R"("Vehicles": ["Car0", "Car1", "Car2"])";
  // Both the search text and its replacement are complete JSON members, so the scene stays valid.
  scene.replace(scene.find(three), three.size(), R"("Vehicles": ["Car0", "Car1"])");
  Picker p(5000, scene);
  p.click(2);
  p.picker->YES();
  EXPECT_TRUE(p.game.log().contains("vehicle 2 is not in the level's 2 vehicles"));
  EXPECT_EQ(requestedScene(p.game), "GamePlay");
  EXPECT_FALSE(shown(p.game, "Picker/Buy"));
}

// This path writes SelectedCar and not the SelectedVehicleNum key the tiles use, and it restarts
// without any purchase check.
TEST(VehiclePicker, SelectVehicleStoresTheCarAndRestarts) {
  Picker p;
  p.picker->selectVehicle(2);
  EXPECT_EQ(p.game.store().getInt("SelectedCar"), 2);
  EXPECT_EQ(requestedScene(p.game), "GamePlay");
}

// Each fragment takes one comma with it, leading for the last member of an object and trailing
// otherwise, so the scene stays valid JSON and the load fails on the reference, not on the syntax.
TEST(VehiclePicker, ScenesMissingItsReferencesFailToLoad) {
  struct Case {
    std::string from, error;
  } cases[] = {
      {R"(, "GPC": "Controller")", "VehicleContentHandlerGP.GPC: required reference is not set"},
      {R"("VS": "Picker", )", "VehicleContentHandlerGP.VS: required reference is not set"},
      {R"("PurchaseDialogue": "Picker/Buy", )", "VehicleSelectionGP.PurchaseDialogue: required reference is not set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::string scene = pickerScene();
    scene.erase(scene.find(c.from), c.from.size());
    TestGame game;
    std::string errors;
    EXPECT_FALSE(game.loadText(scene, &errors));
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
  }
}

// Money and ownership must be settled even though the steps that go through the grid's handler
// cannot run: 1000 less 600 leaves 400 and GP1 is stored.
TEST(VehiclePicker, AGridWithoutAContentHandlerKeepsThePurchaseAndClosesTheDialogue) {
  TestGame game;
  game.store().setInt(keys::TotalCoins, 1000);
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
    { "name": "Picker", "components": [ { "type": "VehicleSelectionGP", "PurchaseDialogue": "Picker/Buy",
        "NotEnoughCoinsDialogue": "Picker/NoCoins" } ],
      "children": [ { "name": "Buy", "active": false }, { "name": "NoCoins", "active": false },
        { "name": "Grid", "children": [ { "name": "Tile", "components": [
          { "type": "LockControllerGP", "price": 600, "prefix": "GP", "id": 1 } ] } ] } ] } ] })"));
  game.step();
  auto* picker = game.find("Picker")->getComponent<VehicleSelectionGP>();
  // This tile has no button and the grid no handler, so the tile is handed to the picker directly.
  // 1000 coins cover the price of 600, which opens the purchase dialogue.
  picker->VehicleLockController(game.findAny("Picker/Grid/Tile"));
  ASSERT_TRUE(shown(game, "Picker/Buy"));
  picker->YES();
  EXPECT_EQ(game.store().getInt(keys::TotalCoins), 400);
  EXPECT_EQ(game.store().getInt("GP1"), 1);
  EXPECT_FALSE(shown(game, "Picker/Buy"));
  EXPECT_TRUE(game.log().contains("has no ContentHandler"));
}
