// The showroom: displays in trigger volumes, offers with prices, buying with coins, the switch
// to driving with its clock, black-out, camera and nitro, the reset button, the keyboard and
// gamepad answers, and the walker tagged as the player's car.
#include <gtest/gtest.h>

#include "level/game_controller.h"
#include "level/progress_keys.h"
#include "level/timer.h"
#include "level_objects/nitro_manager.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "test_game.h"
#include "vehicle/showroom_keys.h"
#include "vehicle/tag_on_start.h"
#include "vehicle/third_person_vehicle_handler.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Reads the object's own active flag, not that of its parents. A path that finds nothing counts as
// not shown.
bool shown(TestGame& g, const std::string& path) {
  SceneObject* o = g.findAny(path);
  return o && o->activeSelf();
}
// A virtual button ("Enter", "Exit") pressed for one frame and released on the next.
void tapButton(TestGame& g, const char* name) {
  g.input().queueButton(name, true);
  g.step();
  // The release gets its own step, so a following tap of the same button is a new press and not a
  // continued hold.
  g.input().queueButton(name, false);
  g.step();
}
std::string textOf(TestGame& g, const std::string& path) {
  SceneObject* o = g.findAny(path);
  Text* t = o ? o->getComponent<Text>() : nullptr;
  // The marker text keeps a missing object or Text component apart from a label that is merely
  // empty.
  return t ? t->text : "<no label>";
}

// Catalogue: a free sedan, a monster truck for 500 and a truck for 2000. Displays stand along
// +Z at 10, 20 and 30 m; the walker (tagged "PlayerCar" in showroom levels) starts at 0.
const char* kShowroom = R"({ "format": 1, "objects": [
  { "name": "Level0" }, { "name": "Start0", "position": [50, 0.5, 5], "rotation": [0, 90, 0] },
  { "name": "LackCoins", "active": false },
  { "name": "Controller", "tag": "GameController", "components": [ { "type": "Timer" },
    { "type": "GameController", "Vehicles": [], "lackCoinsDialog": "LackCoins",
      "levelInfo": [ { "PlayerPosition": "Start0", "levelTime": 60000, "levelDetail": "Level0" } ] } ] },
  { "name": "Hud", "children": [
    { "name": "Clock" }, { "name": "CoinCounter", "active": false }, { "name": "PauseButton", "active": false },
    { "name": "CoinsLabel", "components": [ { "type": "Text" } ] },
    { "name": "Select", "active": false }, { "name": "Buy", "active": false, "children": [
      { "name": "Price", "components": [ { "type": "Text" } ] } ] },
    { "name": "Dialog", "active": false, "children": [ { "name": "Price", "components": [ { "type": "Text" } ] } ] },
    { "name": "Heading", "active": false, "components": [ { "type": "Text" } ] },
    { "name": "Props0", "active": false }, { "name": "Props1", "active": false }, { "name": "Props2", "active": false },
    { "name": "BlackOut", "active": false, "components": [ { "type": "CanvasGroup", "alpha": 0.3 } ] } ] },
  { "name": "ShowroomOnly" }, { "name": "DrivingOnly", "active": false }, { "name": "DriveCam", "active": false },
  { "name": "Sedan", "active": false, "components": [ { "type": "Rigidbody", "useGravity": false } ] },
  { "name": "Monster", "active": false, "components": [ { "type": "Rigidbody", "useGravity": false },
    { "type": "CarController", "wheels": [ { "position": [-0.8, 0, 1.4] }, { "position": [0.8, 0, 1.4] },
      { "position": [-0.8, 0, -1.4], "drive": true }, { "position": [0.8, 0, -1.4], "drive": true } ] } ] },
  { "name": "Nitro", "components": [ { "type": "NitroManager" } ] },
  { "name": "TruckCar", "active": false },
  { "name": "SedanModel" }, { "name": "MonsterModel" }, { "name": "TruckModel" },
  { "name": "Showroom", "components": [ { "type": "ThirdPersonVehicleHandler",
      "coinsText": "Hud/CoinsLabel", "Timer": "Hud/Clock", "Coins": "Hud/CoinCounter", "Pause": "Hud/PauseButton",
      "selectCarButton": "Hud/Select", "purchaseObject": "Hud/Buy", "coinsTextInPurchaseBtn": "Hud/Buy/Price",
      "purchaseDialog": "Hud/Dialog", "coinsTextInDialog": "Hud/Dialog/Price", "Heading": "Hud/Heading",
      "VehicleProperties": ["Hud/Props0", "Hud/Props1", "Hud/Props2"], "BlackOut": "Hud/BlackOut",
      "DisableObjectsAfterSelection": ["ShowroomOnly"], "EnableObjectsAfterSelection": ["DrivingOnly"],
      "carCamera": "DriveCam",
      "playerVehicleArray": [
        { "vehicleName": "ElectricSedan", "vehicleObject": "Sedan", "vehicleDummyModel": "SedanModel", "price": 0,
          "Heading": "ELECTRIC SEDAN" },
        { "vehicleName": "Monster_Truck", "vehicleObject": "Monster", "vehicleDummyModel": "MonsterModel", "price": 500,
          "Heading": "MONSTER TRUCK" },
        { "vehicleName": "Truck", "vehicleObject": "TruckCar", "vehicleDummyModel": "TruckModel", "price": 2000,
          "Heading": "TRUCK" } ] } ] },
  { "name": "DisplayMonster", "position": [0, 1, 10], "components": [
    { "type": "BoxCollider", "isTrigger": true, "size": [4, 3, 4] },
    { "type": "ThirdPersonCarSelection", "currentCarName": "Monster_Truck" } ] },
  { "name": "Walker", "tag": "PlayerCar", "position": [0, 1, 0], "components": [
    { "type": "Rigidbody", "useGravity": false }, { "type": "CapsuleCollider", "radius": 0.3, "height": 1.8 } ] }
] })";

// A loaded showroom that has run one step. The handler pointer is kept per fixture, so a test with
// two showrooms alive calls each one's own handler without asking Instance again.
struct Showroom {
  TestGame game;
  ThirdPersonVehicleHandler* handler = nullptr;
  explicit Showroom(int coins = 0, int mode = 0) {
    // Coins and mode go into the store before the level loads, so the handler finds them there
    // however early it reads them.
    game.store().setInt(keys::TotalCoins, coins);
    game.store().setInt(keys::SelectedMode, mode);
    std::string errors;
    EXPECT_TRUE(game.loadText(kShowroom, &errors)) << errors;
    // Instance is read only after loading, because the handler is created from the level text. It
    // may be null if loading failed, which the first test checks for.
    handler = ThirdPersonVehicleHandler::Instance.get();
    game.step();
  }
};

}  // namespace

// The walker moves at 5 m/s without gravity. After 2 seconds it is at z = 10, in the middle of a
// trigger box that spans z = 8 to 12, and after 4 seconds it is at z = 20, well past the far side.
TEST(Showroom, WalkingIntoADisplayOffersItAndLeavingHidesTheOffer) {
  Showroom s;
  ASSERT_NE(s.handler, nullptr);
  // The level text leaves the clock active, so a hidden clock here shows that it was switched off
  // after loading.
  EXPECT_FALSE(shown(s.game, "Hud/Clock")) << "the clock hides while in the showroom";
  s.game.find("Walker")->getComponent<Rigidbody>()->setVelocity({0, 0, 5});
  s.game.stepSeconds(2);  // inside the display at 10 m
  // The monster truck is the second catalogue entry, hence index 1. The same index picks Props1
  // below, while the other two property panels stay hidden.
  EXPECT_TRUE(s.game.log().contains("current vehicle index 1"));
  EXPECT_TRUE(shown(s.game, "Hud/Buy"));
  EXPECT_FALSE(shown(s.game, "Hud/Select"));
  EXPECT_EQ(textOf(s.game, "Hud/Buy/Price"), "500 coins");
  EXPECT_TRUE(shown(s.game, "Hud/Heading"));
  EXPECT_EQ(textOf(s.game, "Hud/Heading"), "MONSTER TRUCK");
  EXPECT_FALSE(shown(s.game, "Hud/Props0"));
  EXPECT_TRUE(shown(s.game, "Hud/Props1"));
  EXPECT_FALSE(shown(s.game, "Hud/Props2"));
  s.game.stepSeconds(2);  // out the far side
  // Leaving must clear both buttons, the heading and all the property panels, whichever of them
  // the offer had shown.
  for (const char* p : {"Hud/Buy", "Hud/Select", "Hud/Heading", "Hud/Props0", "Hud/Props1", "Hud/Props2"})
    EXPECT_FALSE(shown(s.game, p)) << p;
}

// A vehicle can be selected if its price is 0 or if exactly 1 is stored under its name; otherwise
// the buy button shows. Select and Buy exclude each other in each case. A name outside the
// catalogue falls back to index 0, which is the free sedan here, so it shows Select.
TEST(Showroom, OfferDependsOnPriceAndWhatIsStored) {
  struct Case {
    VEHICLE_LIST display;
    int stored;  // under the vehicle's name; -1: nothing
    bool select;
    int index;
  } cases[] = {
      {VEHICLE_LIST::ElectricSedan, -1, true, 0},  // free
      {VEHICLE_LIST::ElectricSedan, 0, true, 0},   // free, whatever is stored
      {VEHICLE_LIST::Monster_Truck, -1, false, 1},
      {VEHICLE_LIST::Monster_Truck, 1, true, 1},
      {VEHICLE_LIST::Truck, 2, false, 2},          // only 1 means bought
      {VEHICLE_LIST::Heavy_Truck, -1, true, 0},    // not in the catalogue: entry 0's offer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << vehicleListName(c.display) << " stored " << c.stored);
    Showroom s;
    // Ownership is written after the showroom has already started, so the offer has to read the
    // store when it is shown and not rely on a value kept from loading. For -1 the key stays
    // absent.
    if (c.stored >= 0) s.game.store().setInt(vehicleListName(c.display), c.stored);
    s.handler->showSelectCarButton(c.display);
    EXPECT_EQ(s.handler->currentVehicleIndex, c.index);
    EXPECT_EQ(shown(s.game, "Hud/Select"), c.select);
    EXPECT_EQ(shown(s.game, "Hud/Buy"), !c.select);
  }
}

// The price test must accept a balance equal to the price: 500 - 500 = 0. Buying stores 1 under
// the vehicle's name, refreshes the coin label and swaps Buy for Select without leaving the
// showroom.
TEST(Showroom, BuyingWithExactlyThePriceLeavesZeroAndShowsSelect) {
  Showroom s(500);
  s.handler->showSelectCarButton(VEHICLE_LIST::Monster_Truck);
  s.handler->showPurchaseDialog();
  EXPECT_TRUE(shown(s.game, "Hud/Dialog"));
  EXPECT_EQ(textOf(s.game, "Hud/Dialog/Price"), "500 coins");
  s.handler->yesBtnPurchaseDialog();
  EXPECT_EQ(s.game.store().getInt(keys::TotalCoins), 0);
  EXPECT_EQ(s.game.store().getInt("Monster_Truck"), 1);
  EXPECT_EQ(textOf(s.game, "Hud/CoinsLabel"), "0");
  EXPECT_FALSE(shown(s.game, "Hud/Dialog"));
  EXPECT_FALSE(shown(s.game, "Hud/Buy"));
  EXPECT_TRUE(shown(s.game, "Hud/Select"));
  // A repeated charge would take the balance from 0 to -500.
  s.handler->yesBtnPurchaseDialog();  // a second confirm does not charge again
  EXPECT_EQ(s.game.store().getInt(keys::TotalCoins), 0);
}

// 499 is one coin short of 500, the closest balance that must be refused. The refusal comes when
// the purchase is asked for, so the confirmation dialog does not open and no ownership key is
// written.
TEST(Showroom, TooFewCoinsOpenTheLackCoinsDialogAndStoreNothing) {
  Showroom s(499);
  s.handler->showSelectCarButton(VEHICLE_LIST::Monster_Truck);
  s.handler->showPurchaseDialog();
  EXPECT_FALSE(shown(s.game, "Hud/Dialog"));
  EXPECT_TRUE(shown(s.game, "LackCoins"));
  EXPECT_EQ(s.game.store().getInt(keys::TotalCoins), 499);
  EXPECT_FALSE(s.game.store().hasKey("Monster_Truck"));

  // Coins spent elsewhere while the dialog was open: confirming never drives the balance below 0.
  Showroom late(2000);
  late.handler->showSelectCarButton(VEHICLE_LIST::Truck);
  late.handler->showPurchaseDialog();
  ASSERT_TRUE(shown(late.game, "Hud/Dialog"));
  // The dialog opened with 2000 coins for a price of 2000. With 1500 left, the confirm step has to
  // compare the stored balance again, since the check made on opening no longer holds.
  late.game.store().setInt(keys::TotalCoins, 1500);
  late.handler->yesBtnPurchaseDialog();
  EXPECT_EQ(late.game.store().getInt(keys::TotalCoins), 1500);
  EXPECT_FALSE(late.game.store().hasKey("Truck"));
  // The refused confirm closes the purchase dialog and opens the lack-coins one in its place, so
  // the two are not open together.
  EXPECT_FALSE(shown(late.game, "Hud/Dialog"));
  EXPECT_TRUE(shown(late.game, "LackCoins"));
  EXPECT_FALSE(shown(late.game, "Hud/Select"));
}

// Mode 0 shows the clock and the pause button and mode 1 hides both, while the coin counter shows
// in either. The rest of the hand-over is the same for both modes, including the countdown behind
// a hidden clock.
TEST(Showroom, SelectingHandsOverToDrivingWithAFiveMinuteClock) {
  struct Case {
    int mode;
    bool clock, coins, pause;
  } cases[] = {{0, true, true, true}, {1, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    Showroom s(0, c.mode);
    // The balance is 0, so the truck must be stored as owned, or selectCar would leave the
    // showroom as it is.
    s.game.store().setInt("Monster_Truck", 1);
    s.handler->showSelectCarButton(VEHICLE_LIST::Monster_Truck);
    s.handler->selectCar();
    EXPECT_EQ(shown(s.game, "Hud/Clock"), c.clock);
    EXPECT_EQ(shown(s.game, "Hud/CoinCounter"), c.coins);
    EXPECT_EQ(shown(s.game, "Hud/PauseButton"), c.pause);
    SceneObject* monster = s.game.findAny("Monster");
    EXPECT_EQ(s.handler->currentVehicle.get(), monster);
    // The nitro manager has to follow the chosen vehicle, so its current car is set as part of the
    // selection.
    EXPECT_EQ(NitroManager::Instance.get()->currentCar.get(), monster) << "the nitro boosts the chosen car";
    EXPECT_TRUE(monster->activeSelf());
    EXPECT_FALSE(shown(s.game, "MonsterModel"));
    // Only the chosen vehicle's display model is hidden; the others stay in place.
    EXPECT_TRUE(shown(s.game, "SedanModel"));
    // The vehicle takes both position and heading from Start0, the level's PlayerPosition: (50,
    // 0.5, 5) turned 90 degrees. It is compared before any step can move it.
    EXPECT_LT((monster->position() - Vec3{50, 0.5f, 5}).length(), 1e-4f);
    EXPECT_NEAR(monster->eulerAngles().y, 90, 0.01f);
    EXPECT_FALSE(shown(s.game, "ShowroomOnly"));
    EXPECT_TRUE(shown(s.game, "DrivingOnly"));
    EXPECT_TRUE(shown(s.game, "DriveCam"));
    EXPECT_FALSE(shown(s.game, "Hud/Select"));
    EXPECT_FALSE(shown(s.game, "Hud/Heading"));
    Timer* clock = s.game.find("Controller")->getComponent<Timer>();
    // Clock units are 1/60 s, so five minutes is 5 * 60 * 60 = 18000. This replaces the level's
    // own 60000.
    EXPECT_EQ(clock->CurrentTime, 18000);
    EXPECT_TRUE(shown(s.game, "Hud/BlackOut"));
    // The black-out is still up at 1.4 seconds and gone at 1.6, so it ends between these two
    // checks.
    s.game.stepSeconds(1.4);
    EXPECT_TRUE(shown(s.game, "Hud/BlackOut"));
    s.game.stepSeconds(0.2);
    EXPECT_FALSE(shown(s.game, "Hud/BlackOut"));
    // The level text starts the alpha at 0.3. It must be back at 1 once the black-out is hidden,
    // so that it would be opaque if shown again.
    EXPECT_EQ(s.game.findAny("Hud/BlackOut")->getComponent<CanvasGroup>()->alpha, 1.0f);
    s.game.stepSeconds(60);
    // The steps add up to 1.4 + 0.2 + 60 = 61.6 seconds, or 3696 units, which leaves about 14304.
    // The margin of 8 units allows for a few frames of difference.
    EXPECT_NEAR(clock->CurrentTime, 18000 - 61.6f * 60, 8.0f) << "counts down in 1/60 s";
  }
}

TEST(Showroom, TheLevelClockWaitsWhileThePlayerBrowses) {
  Showroom s;
  Timer* clock = s.game.find("Controller")->getComponent<Timer>();
  // 1200 seconds is 72000 clock units, more than the 60000 the level allows, so a clock that ran
  // during browsing would have expired by now.
  s.game.stepSeconds(1200);  // 20 minutes among the displays; the level's own time is 60000
  EXPECT_EQ(clock->CurrentTime, 60000);
  EXPECT_FALSE(s.game.log().contains("Time's Up"));
  s.handler->showSelectCarButton(VEHICLE_LIST::ElectricSedan);
  s.handler->selectCar();
  s.game.stepSeconds(1);
  // Falling below 18000 shows both that the shorter driving time was set and that the clock has
  // begun to run.
  EXPECT_LT(clock->CurrentTime, 18000);
}

// With no coins and nothing stored, the 2000-coin truck is only on offer. selectCar must then
// change nothing: the car stays inactive, its display model stays visible and the showroom objects
// stay on.
TEST(Showroom, AVehicleStillToBuyCannotBeSelected) {
  Showroom s;
  s.handler->showSelectCarButton(VEHICLE_LIST::Truck);
  s.handler->selectCar();
  EXPECT_FALSE(shown(s.game, "TruckCar"));
  EXPECT_TRUE(shown(s.game, "TruckModel"));
  EXPECT_TRUE(shown(s.game, "ShowroomOnly"));
}

TEST(Showroom, ResetLiftsTheVehicleThreeUnitsUpright) {
  Showroom s;
  s.handler->showSelectCarButton(VEHICLE_LIST::ElectricSedan);
  s.handler->selectCar();
  SceneObject* sedan = s.game.findAny("Sedan");
  // The vehicle is tilted on all three axes, so the check also covers the heading. Reset clears
  // the yaw of 45 degrees along with pitch and roll, and changes only the height, from 1 to 4.
  sedan->setPositionAndRotation({7, 1, -4}, Quat::euler(10, 45, 170));
  s.handler->ResetCarPosition();
  EXPECT_LT((sedan->position() - Vec3{7, 4, -4}).length(), 1e-4f);
  EXPECT_LT((sedan->rotation().eulerAngles()).length(), 1e-3f);
}

// What Enter does depends on what is open: it confirms an open dialog first, then buys or selects
// the vehicle on offer. Each press may do one of these only, because one action changes the state
// that the next one would look at.
TEST(Showroom, KeyboardAndGamepadAnswerTheDialogFirstOneActionPerPress) {
  Showroom s(500);
  s.game.find("Showroom")->addComponent<ShowroomKeys>();
  s.handler->showSelectCarButton(VEHICLE_LIST::Monster_Truck);
  tapButton(s.game, "Enter");
  EXPECT_TRUE(shown(s.game, "Hud/Dialog"));
  // Exit answers no, so the balance is still 500 and the offer stands for the next Enter.
  tapButton(s.game, "Exit");
  EXPECT_FALSE(shown(s.game, "Hud/Dialog"));
  EXPECT_EQ(s.game.store().getInt(keys::TotalCoins), 500);
  tapButton(s.game, "Enter");
  // The first press opens the dialog again and the second confirms it. After the purchase Select
  // is showing, so a press handled twice would also start the drive; DriveCam staying off rules
  // that out.
  tapButton(s.game, "Enter");  // yes: bought, but not driven off by the same press
  EXPECT_EQ(s.game.store().getInt(keys::TotalCoins), 0);
  EXPECT_TRUE(shown(s.game, "Hud/Select"));
  EXPECT_FALSE(shown(s.game, "DriveCam"));
  tapButton(s.game, "Enter");
  EXPECT_TRUE(shown(s.game, "DriveCam"));
  EXPECT_EQ(s.handler->currentVehicle.get(), s.game.findAny("Monster"));

  Showroom poor(100);
  poor.game.find("Showroom")->addComponent<ShowroomKeys>();
  poor.handler->showSelectCarButton(VEHICLE_LIST::Truck);
  tapButton(poor.game, "Enter");
  EXPECT_TRUE(shown(poor.game, "LackCoins"));
  // The buy offer is still there behind the lack-coins dialog. This press may only close the
  // dialog, and must not also ask for the purchase again.
  tapButton(poor.game, "Enter");
  EXPECT_FALSE(shown(poor.game, "LackCoins"));
  EXPECT_FALSE(shown(poor.game, "Hud/Dialog")) << "closing the lack-coins dialog does not open the purchase";
  EXPECT_EQ(poor.game.store().getInt(keys::TotalCoins), 100);
}

TEST(Showroom, TheWalkerCountsAsThePlayersCarOnceTaggedForTheLevel) {
  Showroom s;
  SceneObject* walker = s.game.find("Walker");
  // The level text tags the walker "PlayerCar", so the tag is changed first to show that a display
  // reacts to the tag and not to just any body.
  walker->setTag("PlayerBody");  // the on-foot character's own tag elsewhere
  auto* body = walker->getComponent<Rigidbody>();
  body->setVelocity({0, 0, 5});
  s.game.stepSeconds(2);
  EXPECT_FALSE(shown(s.game, "Hud/Buy")) << "displays ignore other bodies";

  // Two seconds back brings the walker to z = 0, outside the box. It has to leave first, so that
  // the later walk in is a fresh entry made with the new tag.
  body->setVelocity({0, 0, -5});
  s.game.stepSeconds(2);  // back out of the display
  auto* tagger = s.game.engine().createObject("WalkerTag")->addComponent<TagOnStart>();
  tagger->target = walker;
  // A tagger without a target must report itself by object name and leave the other tagger's work
  // undisturbed.
  s.game.engine().createObject("NoTarget")->addComponent<TagOnStart>();
  s.game.step();
  EXPECT_TRUE(walker->compareTag("PlayerCar"));
  EXPECT_TRUE(s.game.log().contains("TagOnStart on \"NoTarget\": target is not set"));
  body->setVelocity({0, 0, 5});
  s.game.stepSeconds(2);
  EXPECT_TRUE(shown(s.game, "Hud/Buy"));
}
