// The garage: browsing with wrap-around, the lock display, buying with coins, leaving on an owned
// or a locked vehicle, the figures on easing sliders, the stored choice as outside input, and the
// purchases it shares with the showroom.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/vehicle_lock_controller.h"
#include "catalogue/vehicle_specifications.h"
#include "catalogue/vehicles_controller.h"
#include "catalogue_scenes.h"
#include "level/progress_keys.h"
#include "platform/ui/slider.h"
#include "vehicle/third_person_vehicle_handler.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Four models: a free sedan (scene-unlocked), a muscle car for 1500, a truck for 4000 that is
// the showroom's "Truck", a heavy truck for 9000 with the figures 9.6 / 8.5 / 7.3 / 6.9 / 5.8.
std::string garageScene(const std::string& sedanLock = R"("price": 0, "islocked": false)") {
  // The argument is pasted between the type and the prefix of the sedan's lock, so it must be JSON
  // members with no comma at either end. Lock, CarMenu and Buy start active together while Next
  // and Prev start inactive, a state the garage itself never settles in, so the tests see what it
  // sets. The slider maximum of 10 leaves room for the largest figure, 9.6.
  return R"({ "format": 1, "objects": [
  { "name": "Garage", "components": [ { "type": "VehiclesController",
      "Vehicles": ["Models/Sedan", "Models/Muscle", "Models/Truck", "Models/Heavy"],
      "LockIcon": "UI/Lock", "VehiclePrice": "UI/Price", "CarMenu": "UI/CarMenu", "PurchaseButton": "UI/Buy",
      "NotEnoughCoinsDialog": "UI/NoCoins",
      "Speed": "UI/Speed", "Brakes": "UI/Brakes", "Acceleration": "UI/Acceleration", "Power": "UI/Power", "Nos": "UI/Nos",
      "DriveTrain": "UI/DriveTrain", "Name": "UI/Name", "TotalPointsText": "UI/Points",
      "NameGlobal": "UI/NameGlobal", "TotalPointsTextGlobal": "UI/PointsGlobal", "NextBtn": "UI/Next", "PrevBtn": "UI/Prev" } ] },
  { "name": "Models", "children": [
    { "name": "Sedan", "components": [
      { "type": "VehicleLockController", )" + sedanLock + R"(, "prefix": "Garage", "id": 0 },
      { "type": "VehicleSpecifications", "Speed": 5, "Brakes": 5, "Power": 4, "Acceleration": 6, "Nos": 2,
        "DriveTerrain": "FWD", "Name": "Electric Sedan" } ] },
    { "name": "Muscle", "components": [
      { "type": "VehicleLockController", "price": 1500, "prefix": "Garage", "id": 1 },
      { "type": "VehicleSpecifications", "Speed": 8, "Brakes": 4, "Power": 8, "Acceleration": 7, "Nos": 3,
        "DriveTerrain": "RWD", "Name": "Muscle Car" } ] },
    { "name": "Truck", "components": [
      { "type": "VehicleLockController", "price": 4000, "prefix": "Garage", "id": 2, "catalogueName": "Truck" },
      { "type": "VehicleSpecifications", "Speed": 4, "Brakes": 6, "Power": 9, "Acceleration": 3, "Nos": 1,
        "DriveTerrain": "6x4", "Name": "Truck" } ] },
    { "name": "Heavy", "components": [
      { "type": "VehicleLockController", "price": 9000, "prefix": "Garage", "id": 3 },
      { "type": "VehicleSpecifications", "Speed": 9.6, "Brakes": 8.5, "Power": 7.3, "Acceleration": 6.9, "Nos": 5.8,
        "DriveTerrain": "8x8", "Name": "Heavy Truck" } ] } ] },
  { "name": "UI", "children": [
    { "name": "Lock" }, { "name": "Price", "components": [ { "type": "Text" } ] }, { "name": "CarMenu" },
    { "name": "Buy" }, { "name": "NoCoins", "active": false },
    { "name": "Speed", "components": [ { "type": "Slider", "maxValue": 10 } ] },
    { "name": "Brakes", "components": [ { "type": "Slider", "maxValue": 10 } ] },
    { "name": "Acceleration", "components": [ { "type": "Slider", "maxValue": 10 } ] },
    { "name": "Power", "components": [ { "type": "Slider", "maxValue": 10 } ] },
    { "name": "Nos", "components": [ { "type": "Slider", "maxValue": 10 } ] },
    { "name": "DriveTrain", "components": [ { "type": "Text" } ] }, { "name": "Name", "components": [ { "type": "Text" } ] },
    { "name": "Points", "components": [ { "type": "Text" } ] },
    { "name": "NameGlobal", "components": [ { "type": "Text" } ] },
    { "name": "PointsGlobal", "components": [ { "type": "Text" } ] },
    { "name": "Next", "active": false }, { "name": "Prev", "active": false } ] } ] })";
}

// Same order as the Vehicles list in the scene, so a position here is also the garage's vehicle
// index and the id in the store key.
const char* kModels[] = {"Models/Sedan", "Models/Muscle", "Models/Truck", "Models/Heavy"};

// Fills the store, loads the scene and runs one frame, in that order, so the garage opens with the
// given balance and choice. The single frame matters to the slider test, which counts from it.
struct Garage {
  TestGame game;
  VehiclesController* garage = nullptr;
  // stored < 0: nothing stored.
  explicit Garage(int coins = 0, int stored = -1, const std::string& scene = garageScene()) {
    game.store().setInt(keys::TotalCoins, coins);
    if (stored >= 0) game.store().setInt(keys::SelectedVehicleNum, stored);
    std::string errors;
    EXPECT_TRUE(game.loadText(scene, &errors)) << errors;
    garage = game.find("Garage")->getComponent<VehiclesController>();
    game.step();
  }
  // The one model shown, or -1 when not exactly one is.
  int shownModel() {
    // Counting guards against two models shown at once: the last one found would otherwise pass as
    // the answer.
    int found = -1, count = 0;
    // The comma operator keeps both the assignment and the count under the if.
    for (int i = 0; i < 4; ++i)
      if (shown(game, kModels[i])) found = i, ++count;
    return count == 1 ? found : -1;
  }
  // Returns the state of the lock icon and, on the way, checks that the purchase button agrees
  // with it and the car menu is its opposite. A test that calls this therefore fails on a
  // half-updated display even if it ignores the result.
  bool lockDisplayed() {
    bool locked = shown(game, "UI/Lock");
    EXPECT_EQ(shown(game, "UI/Buy"), locked);
    EXPECT_EQ(shown(game, "UI/CarMenu"), !locked);
    return locked;
  }
  float slider(const char* name) { return game.findAny(std::string("UI/") + name)->getComponent<Slider>()->value; }
  // Works for hidden models too, since findAny includes inactive objects; the index must be 0 to
  // 3.
  VehicleLockController* lock(int i) { return game.findAny(kModels[i])->getComponent<VehicleLockController>(); }
  int coins() { return game.store().getInt(keys::TotalCoins); }
};

}  // namespace

// The truck at index 2 is locked because its price is 4000 and nothing is bought; a balance of 0
// plays no part in the display.
TEST(Garage, OpensOnTheStoredVehicleWithItsLockPriceAndLabels) {
  Garage g(0, 2);
  EXPECT_EQ(g.garage->SelectedVehicle, 2);
  EXPECT_EQ(g.shownModel(), 2);
  EXPECT_TRUE(g.lockDisplayed());
  EXPECT_EQ(textOf(g.game, "UI/Price"), "4000");
  EXPECT_EQ(textOf(g.game, "UI/DriveTrain"), "6x4");
  EXPECT_EQ(textOf(g.game, "UI/Name"), "Truck");
  // Both buttons start inactive in the scene, so the garage has to show them.
  EXPECT_TRUE(shown(g.game, "UI/Next"));
  EXPECT_TRUE(shown(g.game, "UI/Prev"));

  Garage fresh;
  EXPECT_EQ(fresh.shownModel(), 0);
  EXPECT_FALSE(fresh.lockDisplayed()) << "the free sedan";
  // An absent key is a normal first start and must not be reported like a bad stored index.
  EXPECT_FALSE(fresh.game.log().contains("SelectedVehicleNum"));
}

TEST(Garage, AStoredIndexOutsideTheGarageShowsTheFirstVehicleWithOneLogLine) {
  // 4 is the first index past the four vehicles. The Garage helper cannot be used here, because it
  // takes a negative number to mean that nothing is stored.
  for (int stored : {4, 99, -1, -7}) {
    SCOPED_TRACE(stored);
    TestGame game;
    game.store().setInt(keys::SelectedVehicleNum, stored);
    ASSERT_TRUE(game.loadText(garageScene()));
    // Three frames, so a message repeated on each frame would raise the count below above one.
    game.step(3);
    auto* garage = game.find("Garage")->getComponent<VehiclesController>();
    EXPECT_EQ(garage->SelectedVehicle, 0);
    EXPECT_TRUE(shown(game, "Models/Sedan"));
    EXPECT_EQ(textOf(game, "UI/NameGlobal"), "Electric Sedan") << "the headline names entry 0 too";
    int lines = 0;
    // The quotes around the key and the value after it are part of the search, so a line about
    // another key or value is not counted.
    for (const LogLine& l : game.log().lines())
      if (l.text.find("\"SelectedVehicleNum\" " + std::to_string(stored)) != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
  }
}

// The steps run on one garage, so each starts where the previous one ended: 0, back to 3, on to 0,
// then 1, and so forth. An ignored index must leave the browsed vehicle as it was.
TEST(Garage, BrowsingWrapsBothWaysAndSelectVehicleIgnoresIndexesOutsideTheList) {
  struct Step {
    const char* action;
    int arg;
    int browsed;
  };
  const Step steps[] = {
      {"PreviousVehicle", 0, 3},  // before the first: the last
      {"NextVehicle", 0, 0},      // past the last: the first
      {"NextVehicle", 0, 1},
      {"SelectVehicle", 3, 3},
      {"NextVehicle", 0, 0},
      {"SelectVehicle", -1, 0},   // ignored
      {"SelectVehicle", 4, 0},    // the number of vehicles: ignored
      {"SelectVehicle", 2, 2},
      {"PreviousVehicle", 0, 1},
  };
  Garage g;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.action << "(" << s.arg << ")");
    // Called by name with an argument, as a scene's button event would do, including for the
    // methods whose argument plays no part. The assertion stops the test if the name is not found.
    ASSERT_TRUE(g.garage->call(s.action, s.arg));
    EXPECT_EQ(g.garage->SelectedVehicle, s.browsed);
    EXPECT_EQ(g.shownModel(), s.browsed);
    // With no coins and nothing bought, the sedan at index 0 is the one unlocked vehicle.
    EXPECT_EQ(g.lockDisplayed(), s.browsed != 0);
  }
}

// Covers both sides of the price: 1500 coins buy the 1500 muscle car and leave 0, while 1499 open
// the dialog and leave balance, store and lock untouched.
TEST(Garage, BuyingSpendsThePriceOrOpensTheDialogAndStoresNothing) {
  struct Case {
    int coins;
    int vehicle;
    bool bought;
    int coinsAfter;
  } cases[] = {
      {1500, 1, true, 0},       // exactly the price: leaves 0
      {1499, 1, false, 1499},   // one short: the dialog
      {10000, 3, true, 1000},
      {0, 3, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coins << " coins, vehicle " << c.vehicle);
    // A new garage for each case, so a purchase in one cannot unlock a vehicle in the next.
    Garage g(c.coins);
    g.garage->SelectVehicle(c.vehicle);
    g.garage->SelectOrBuy();
    EXPECT_EQ(g.coins(), c.coinsAfter);
    // The store key is the lock's prefix followed by its id, for example Garage1. A refused
    // purchase must not create it at all, not even with the value 0.
    EXPECT_EQ(g.game.store().hasKey("Garage" + std::to_string(c.vehicle)), c.bought);
    EXPECT_EQ(shown(g.game, "UI/NoCoins"), !c.bought);
    EXPECT_EQ(g.lockDisplayed(), !c.bought);
    EXPECT_EQ(g.lock(c.vehicle)->islocked, !c.bought);
    EXPECT_EQ(g.game.log().contains("Vehicle Lock Controller ... Garage" + std::to_string(c.vehicle)), c.bought);
    if (c.bought) {
      // The lock keeps its own copy of the balance, which has to follow the store after a
      // purchase.
      EXPECT_EQ(g.lock(c.vehicle)->totalCoins, c.coinsAfter);
    }
    // Also called after a successful purchase, where the dialog was not open and must stay hidden.
    g.garage->Ok_NotEnoughCoins();
    EXPECT_FALSE(shown(g.game, "UI/NoCoins"));
  }
}

// 5000 less 1500 leaves 3500, and that figure must then hold through three routes: the select
// button, the purchase method and the lock itself. Each needs its own check for ownership, as each
// can be called by name.
TEST(Garage, AnOwnedVehicleIsNeverChargedAgain) {
  Garage g(5000);
  g.garage->SelectVehicle(1);
  g.garage->PurchaseVehicle();
  ASSERT_EQ(g.coins(), 3500);
  g.garage->SelectOrBuy();      // owned: nothing happens
  g.garage->PurchaseVehicle();  // the purchase button called by name all the same
  g.lock(1)->Purchase();
  EXPECT_EQ(g.coins(), 3500);
  g.garage->SelectVehicle(0);
  g.garage->SelectOrBuy();  // the free sedan
  EXPECT_EQ(g.coins(), 3500);

  // Called by name with too few coins, the lock refuses instead of leaving a negative balance.
  g.game.store().setInt(keys::TotalCoins, 100);
  // 100 coins against a price of 9000. The lock is called directly, so the garage's own comparison
  // of coins and price is not in the path.
  g.lock(3)->Purchase();
  EXPECT_EQ(g.coins(), 100);
  EXPECT_FALSE(g.game.store().hasKey("Garage3"));
  EXPECT_TRUE(g.lock(3)->islocked);
}

// Browsing, buying and choosing are separate steps. The stored index changes when NextBtnPressed
// finds the browsed vehicle owned; looking at a locked one, or merely buying one, leaves it alone.
TEST(Garage, LeavingOnALockedVehicleKeepsTheStoredChoice) {
  Garage g(2000, 0);
  g.garage->SelectVehicle(2);  // locked
  g.garage->NextBtnPressed();
  EXPECT_EQ(g.game.store().getInt(keys::SelectedVehicleNum), 0);
  // The browsed vehicle is locked, so cancelling falls back to the stored index 0 and shows that
  // model again.
  g.garage->CancelBtnPressed();  // back to the stored vehicle
  EXPECT_EQ(g.garage->SelectedVehicle, 0);
  EXPECT_EQ(g.shownModel(), 0);

  g.garage->SelectVehicle(1);
  g.garage->SelectOrBuy();  // 1500 of 2000
  g.garage->CancelBtnPressed();  // owned now: stays browsed
  EXPECT_EQ(g.garage->SelectedVehicle, 1);
  // The purchase left 500 coins and an owned vehicle 1, but the stored choice is still 0 until the
  // next button is pressed.
  EXPECT_EQ(g.game.store().getInt(keys::SelectedVehicleNum), 0);
  g.garage->NextBtnPressed();
  EXPECT_EQ(g.game.store().getInt(keys::SelectedVehicleNum), 1);
}

// The stored vehicle is 1 and the browsed one 3, so the two pairs of labels must differ. One that
// followed the wrong index would show up here.
TEST(Garage, TotalPointsAreTheFiguresAddedWithTheFractionDropped) {
  Garage g(0, 1);
  g.garage->SelectVehicle(3);
  // One frame after browsing, so the labels have been refreshed.
  g.game.step();
  VehicleSpecifications* heavy = g.garage->GetSeletedVehicleSpecifications();
  ASSERT_NE(heavy, nullptr);
  // The sum is cut, not rounded up, and it is cut once at the end: dropping the fraction of each
  // figure first would give 9 + 6 + 7 + 8 + 5 = 35.
  EXPECT_EQ(heavy->totalPoints, 38) << "9.6 + 6.9 + 7.3 + 8.5 + 5.8 = 38.1";
  EXPECT_EQ(textOf(g.game, "UI/Points"), "38");
  EXPECT_EQ(textOf(g.game, "UI/Name"), "Heavy Truck");
  // The headline names the stored vehicle (the muscle car, 8+7+8+4+3), not the browsed one.
  EXPECT_EQ(textOf(g.game, "UI/NameGlobal"), "Muscle Car");
  EXPECT_EQ(textOf(g.game, "UI/PointsGlobal"), "30");
}

// Each frame closes the fraction 4 × dt of the remaining gap. At 60 frames a second that is 4/60,
// so Speed goes from 0 to about 0.333 and then to about 0.644 on its way to 5.
TEST(Garage, SlidersEaseTowardTheFiguresByTheFramesGameTime) {
  Garage g;  // the sedan: Speed 5 from 0 during the first frame
  const float first = g.slider("Speed");
  EXPECT_NEAR(first, 5 * 4.0f / 60, 1e-4) << "about 6.7% of the way per frame at 60 fps";
  g.game.step();
  EXPECT_NEAR(g.slider("Speed"), first + (5 - first) * 4.0f / 60, 1e-4);

  g.garage->SelectVehicle(3);  // Speed 9.6
  // Read before the step, so the expected values start from wherever the sedan's easing had got
  // to.
  const float before = g.slider("Speed"), nosBefore = g.slider("Nos");
  g.game.step();
  EXPECT_NEAR(g.slider("Speed"), before + (9.6f - before) * 4.0f / 60, 1e-4);
  EXPECT_NEAR(g.slider("Nos"), nosBefore + (5.8f - nosBefore) * 4.0f / 60, 1e-4) << "every slider by its own figure";

  // With the time scale at 0 the frame's game time is 0, so the fraction is 0 and five frames move
  // nothing.
  g.game.engine().time().setTimeScale(0);  // paused game time: the sliders hold
  const float held = g.slider("Speed");
  g.game.step(5);
  EXPECT_EQ(g.slider("Speed"), held);

  g.game.engine().time().setTimeScale(1);
  // 4 × 0.3 = 1.2 is more than the whole gap, so the fraction has to be held at 1. Without that
  // limit Speed would run past 9.6.
  g.game.dt = 0.3;  // a long frame covers the whole distance and never overshoots
  g.game.step();
  EXPECT_FLOAT_EQ(g.slider("Speed"), 9.6f);
  EXPECT_FLOAT_EQ(g.slider("Brakes"), 8.5f);
  EXPECT_FLOAT_EQ(g.slider("Acceleration"), 6.9f);
  EXPECT_FLOAT_EQ(g.slider("Power"), 7.3f);
  EXPECT_FLOAT_EQ(g.slider("Nos"), 5.8f);
}

// The first rule that applies decides: a stored purchase unlocks, then a price of 1 or more locks,
// then the scene's islocked stands. A negative price falls through to the scene's value just as 0
// does.
TEST(VehicleLockController, UnlockFollowsTheStoreThenThePriceThenTheScene) {
  struct Case {
    const char* stored;  // key holding 1, or ""
    int price;
    bool sceneLocked;
    bool locked;
  } cases[] = {
      {"Garage0", 1500, true, false},  // bought
      {"", 1500, false, true},         // price 1 or more and not bought
      {"", 1, false, true},
      {"", 0, true, true},             // price 0: the scene's value
      {"", 0, false, false},
      {"", -5, true, true},
      {"ElectricSedan", 1500, true, true},  // a showroom key only counts where the record names it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", price " << c.price);
    // The price and islocked of the sedan's lock are written into the scene text, so they arrive
    // through the loader as in a real scene.
    Garage g(0, -1,
             garageScene(std::string(R"("price": )") + std::to_string(c.price) + R"(, "islocked": )" +
                         (c.sceneLocked ? "true" : "false")));
    // The key is written after the scene has come up, hence the explicit Unlock to read the store
    // again. An empty string means that no key is written.
    if (*c.stored) g.game.store().setInt(c.stored, 1);
    g.lock(0)->Unlock();
    EXPECT_EQ(g.lock(0)->islocked, c.locked);
  }
}

// The key changes behind the garage's back. Stepping from 0 to 1 shows the muscle car, and that
// showing must read the store again instead of using the state from the load.
TEST(VehicleLockController, IsRefreshedEachTimeItsModelIsShown) {
  Garage g(0, 0);
  g.game.store().setInt("Garage1", 1);  // bought elsewhere while the garage is open
  g.garage->NextVehicle();
  EXPECT_FALSE(g.lock(1)->islocked);
  EXPECT_FALSE(g.lockDisplayed());
}

namespace {
// A showroom with the truck on offer for 4000.
const char* kShowroom = R"({ "format": 1, "objects": [
  { "name": "Showroom", "components": [ { "type": "ThirdPersonVehicleHandler",
      "selectCarButton": "Select", "purchaseObject": "Buy", "purchaseDialog": "Dialog",
      "playerVehicleArray": [ { "vehicleName": "Truck", "vehicleObject": "TruckCar", "vehicleDummyModel": "TruckModel",
                                "price": 4000, "Heading": "TRUCK" } ] } ] },
  { "name": "Select", "active": false }, { "name": "Buy", "active": false }, { "name": "Dialog", "active": false },
  { "name": "TruckCar", "active": false }, { "name": "TruckModel" } ] })";
}  // namespace

// The two scenes keep different records, Garage2 and Truck, and the lock's catalogueName ties them
// together. Each order of buying gets its own game, so the second block starts with an empty
// store.
TEST(Garage, AVehicleBoughtInTheGarageOrTheShowroomIsOwnedInBoth) {
  {  // garage first
    Garage g(5000, 0);
    g.garage->SelectVehicle(2);
    g.garage->SelectOrBuy();
    EXPECT_EQ(g.coins(), 1000);
    EXPECT_EQ(g.game.store().getInt("Garage2"), 1);
    // The second key is the one the showroom goes by; without it the truck would be offered for
    // sale again there.
    EXPECT_EQ(g.game.store().getInt("Truck"), 1);
    // Loaded into the same game, so the purchase above is in the store when the showroom starts.
    ASSERT_TRUE(g.game.loadText(kShowroom));
    g.game.step();
    auto* showroom = ThirdPersonVehicleHandler::Instance.get();
    ASSERT_NE(showroom, nullptr);
    showroom->showSelectCarButton(VEHICLE_LIST::Truck);
    EXPECT_TRUE(shown(g.game, "Select")) << "the showroom offers it as owned";
    EXPECT_FALSE(shown(g.game, "Buy"));
  }
  {  // showroom first
    TestGame game;
    game.store().setInt(keys::TotalCoins, 5000);
    ASSERT_TRUE(game.loadText(kShowroom));
    game.step();
    auto* showroom = ThirdPersonVehicleHandler::Instance.get();
    // The same order as the player's: stand at the vehicle, open the dialog, then confirm. 5000
    // less 4000 leaves 1000.
    showroom->showSelectCarButton(VEHICLE_LIST::Truck);
    showroom->showPurchaseDialog();
    showroom->yesBtnPurchaseDialog();
    ASSERT_EQ(game.store().getInt(keys::TotalCoins), 1000);
    ASSERT_TRUE(game.loadText(garageScene()));
    game.step();
    auto* garage = game.find("Garage")->getComponent<VehiclesController>();
    garage->SelectVehicle(2);
    EXPECT_FALSE(shown(game, "UI/Lock")) << "the garage shows it as owned";
    // Both ways of buying are tried, as either could charge a second time.
    garage->SelectOrBuy();
    garage->PurchaseVehicle();
    EXPECT_EQ(game.store().getInt(keys::TotalCoins), 1000) << "and never charges for it";
    garage->NextBtnPressed();
    // Leaving with the truck stores its index, so the showroom's purchase counts as ownership here
    // as well as in the lock display.
    EXPECT_EQ(game.store().getInt(keys::SelectedVehicleNum), 2);
  }
}

// Each case makes one edit to a scene that otherwise loads, so the expected error can be traced to
// that edit. The load itself must fail, so a bad scene is found before play.
TEST(Garage, ScenesMissingItsReferencesOrNamingAnUnknownVehicleFailToLoad) {
  struct Case {
    std::string from, to, error;
  } cases[] = {
      {R"("NotEnoughCoinsDialog": "UI/NoCoins",)", "", "VehiclesController.NotEnoughCoinsDialog: required reference is not set"},
      {R"("CarMenu": "UI/CarMenu",)", "", "VehiclesController.CarMenu: required reference is not set"},
      {R"("Vehicles": ["Models/Sedan", "Models/Muscle", "Models/Truck", "Models/Heavy"],)", R"("Vehicles": [],)",
       "VehiclesController.Vehicles: required list is empty"},
      {R"("catalogueName": "Truck")", R"("catalogueName": "Tractor")", "VehicleLockController.catalogueName: \"Tractor\" is no catalogue vehicle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::string scene = garageScene();
    const size_t at = scene.find(c.from);
    // Stops the test when the text to replace is no longer in the scene; replacing at npos would
    // throw.
    ASSERT_NE(at, std::string::npos);
    scene.replace(at, c.from.size(), c.to);
    TestGame game;
    std::string errors;
    EXPECT_FALSE(game.loadText(scene, &errors));
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
  }
}
