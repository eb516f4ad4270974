// Goal triggers in small level scenes with real physics: a car with two "PlayerCar" shapes
// drives through a coin, a stunt marker, a camera switch and the destination; a "Player" body
// parks in a mission parking spot. Tag rules are checked by dispatching contacts directly.
#include <gtest/gtest.h>

#include "level/game_controller.h"
#include "level/gameplay_controller.h"
#include "level_objects/coins_collect.h"
#include "level_objects/destination_point.h"
#include "level_objects/perfect_parking.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "one_level_stunt.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {


// The stunt course along +Z: coin at 8 m, stunt marker at 12 m, camera switch at 16 m,
// destination at 24 m. The car's two collision shapes sit side by side, so both cross each
// volume's edge in the same physics step.
std::string stuntCourse() {
  // The course sits between the shared panels and the shared controller text. The car's shapes are
  // 0.9 m wide at x = -0.5 and 0.5, which leaves a gap of 0.1 m, so they enter as two bodies. They
  // are 4 m long, so the front reaches a volume 2 m before the car's centre does: the coin's near
  // face at 7.75 m is met at 5.75 m.
  return std::string(R"({ "format": 1, "objects": [)") + kOneLevelPanels + R"(,
    { "name": "Car0", "tag": "Player", "components": [ { "type": "Rigidbody", "useGravity": false } ],
      "children": [
        { "name": "Left", "tag": "PlayerCar", "position": [-0.5, 0, 0],
          "components": [ { "type": "BoxCollider", "size": [0.9, 1, 4] } ] },
        { "name": "Right", "tag": "PlayerCar", "position": [0.5, 0, 0],
          "components": [ { "type": "BoxCollider", "size": [0.9, 1, 4] } ] } ] },
    { "name": "CoinsLabel", "components": [ { "type": "Text" } ] },
    { "name": "Coin", "position": [0, 1, 8],
      "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [3, 3, 0.5] },
                      { "type": "CoinsCollect", "coinsText": "CoinsLabel" } ] },
    { "name": "StuntMark", "position": [0, 1, 12],
      "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [3, 3, 0.5] },
                      { "type": "StuntSuccessful" } ] },
    { "name": "ChaseCam" }, { "name": "StuntCam", "active": false },
    { "name": "CamSwitch", "position": [0, 1, 16],
      "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [3, 3, 0.5] },
                      { "type": "StuntCamChange", "Chase_Cam": "ChaseCam", "Stunt_Cam": "StuntCam" } ] },
    { "name": "Destination", "position": [0, 1, 24],
      "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [6, 4, 2] },
                      { "type": "DestinationPoint" } ] },
)" + kOneLevelStuntController + " ] }";
}

struct StuntRun {
  TestGame game;
  GameController* controller = nullptr;
  Rigidbody* car = nullptr;
  StuntRun() {
    // Set before the scene loads, so the controller starts with this balance and one coin brings
    // it to a round 1000.
    game.store().setInt("TotalCoins", 990);
    std::string errors;
    EXPECT_TRUE(game.loadText(stuntCourse(), &errors)) << errors;
    game.step();
    controller = game.find("Controller")->getComponent<GameController>();
    car = game.find("Car0")->getComponent<Rigidbody>();
    controller->objectiveOkButton();  // drive at time scale 1
  }
  // Drives at 10 m/s until the car's centre passes `z` metres.
  void driveTo(float z) {
    // The frame limit ends the loop if the car can no longer move, for example because the game
    // has been frozen. At 60 frames a second, 600 frames at 10 m/s cover about 100 m, far more
    // than the course needs.
    for (int i = 0; i < 600 && car->object().position().z < z; ++i) {
      // Written again before each frame, so the speed stays at 10 m/s whatever happened in the
      // last one.
      car->velocity = {0, 0, 10};
      game.step();
    }
  }
};
}  // namespace

TEST(GoalTriggers, CarDrivingThroughTheCoursePaysTheCoinOnceAndCompletesOnce) {
  StuntRun run;
  run.driveTo(8);
  EXPECT_EQ(run.game.store().getInt("TotalCoins"), 1000) << "990 + one coin, although two shapes entered";
  EXPECT_EQ(run.game.find("CoinsLabel")->getComponent<Text>()->text, "1000");
  EXPECT_EQ(run.game.find("Coin"), nullptr) << "the coin is gone";
  EXPECT_EQ(run.game.log().count("now coins are 1000"), 1);

  // The marker's near face is at 11.75 m, so the car's front has reached it by the time its centre
  // is at 9.75 m.
  run.driveTo(13);
  EXPECT_EQ(run.game.log().count("Stunt Successful"), 1);

  run.driveTo(17);
  EXPECT_FALSE(run.game.findAny("ChaseCam")->activeSelf());
  EXPECT_TRUE(run.game.findAny("StuntCam")->activeSelf());
  // At least one, because either of the two shapes may set off the switch and write the line.
  EXPECT_GE(run.game.log().count("Cam is changed now..."), 1);

  // The destination begins at 23 m, so the front gets there with the centre at 21 m. If completion
  // freezes the game before 24 m, driveTo runs to its frame limit instead.
  run.driveTo(24);
  run.game.step(3);
  EXPECT_TRUE(run.controller->completed());
  EXPECT_EQ(run.game.log().count("on trigger enter"), 2) << "both shapes entered the destination";
  // Only the first shape is acted on. The flag is down afterwards, as checked below, which is why
  // the second entry is logged but neither completes the level nor pays again.
  EXPECT_EQ(run.game.log().count("triggered with player car"), 1);
  EXPECT_EQ(run.game.store().getInt("TotalCoins"), 1000 + 250) << "the level reward is paid once";
  EXPECT_FALSE(run.game.find("Destination")->getComponent<DestinationPoint>()->flag);
}

TEST(GoalTriggers, OnlyTheExactPlayerCarTagCounts) {
  StuntRun run;
  SceneObject* dest = run.game.find("Destination");
  SceneObject* coin = run.game.find("Coin");
  SceneObject* mark = run.game.find("StuntMark");
  SceneObject* other = run.game.engine().createObject("Stranger");
  // Three near misses: a shorter tag, another letter case and a trailing space. A prefix,
  // case-blind or trimmed comparison would let one of them through.
  for (const char* tag : {"Player", "playercar", "PlayerCar "}) {
    other->setTag(tag);
    Contact c;
    c.other = other;
    run.game.engine().dispatchContact(*dest, Hook::TriggerEnter, c);
    run.game.engine().dispatchContact(*coin, Hook::TriggerEnter, c);
    run.game.engine().dispatchContact(*mark, Hook::TriggerEnter, c);
  }
  // One frame, so that a coin wrongly collected would have time to disappear before it is looked
  // up.
  run.game.step();
  EXPECT_EQ(run.game.log().count("on trigger enter"), 3) << "every body is logged";
  EXPECT_EQ(run.game.log().count("triggered with player car"), 0);
  EXPECT_FALSE(run.controller->completed());
  EXPECT_EQ(run.game.store().getInt("TotalCoins"), 990);
  EXPECT_NE(run.game.find("Coin"), nullptr);
  EXPECT_EQ(run.game.log().count("Stunt Successful"), 0);
}

TEST(GoalTriggers, CameraSwitchByWiringDoesNotLog) {
  StuntRun run;
  // Called by name, as a wired button would do. It switches the cameras just as the trigger does,
  // but the log line belongs to the trigger path only.
  ASSERT_TRUE(callOperation(*run.game.find("CamSwitch"), "StuntCamChange", "ChangeCam", {}));
  EXPECT_FALSE(run.game.findAny("ChaseCam")->activeSelf());
  EXPECT_TRUE(run.game.findAny("StuntCam")->activeSelf());
  EXPECT_EQ(run.game.log().count("Cam is changed now..."), 0);
}

namespace {
// A mission level with a parking spot 30 m ahead of the start and the controller's progress
// panel; the car is a "Player" body without gravity, moved by teleporting it.
std::string missionLot() {
  // The parking volume reaches from z = 27 to 33 and is 4 m wide, so a car of 1.8 by 4 m at z = 30
  // is wholly inside. The timer sits on the controller's own object and names it as its receiver.
  // The progress panel starts hidden.
  return std::string(R"({ "format": 1, "objects": [)") + kOneLevelPanels + R"(,
    { "name": "Car0", "tag": "Player",
      "components": [ { "type": "Rigidbody", "useGravity": false }, { "type": "BoxCollider", "size": [1.8, 1, 4] } ] },
    { "name": "Spot", "position": [0, 1, 30],
      "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [4, 3, 6] }, { "type": "PerfectParking" } ] },
    { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ], "children": [
      { "name": "ParkingPanel", "active": false, "components": [ { "type": "RectTransform" } ], "children": [
        { "name": "Progress", "components": [ { "type": "RectTransform" },
          { "type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0 } ] } ] } ] },
    { "name": "Angry" }, { "name": "Smiling" }, { "name": "Objective", "active": false },
    { "name": "ChancesLabel", "components": [ { "type": "Text" } ] },
    { "name": "BonusLabel", "components": [ { "type": "Text" } ] },
    { "name": "Controller", "components": [
      { "type": "Timer", "g_Controller": "Controller" },
      { "type": "GameplayController", "Vehicles": ["Car0"],
        "Levels": [ { "PlayerPosition": "Start0", "LevelItem": "Level0", "CashReward": 500, "NoOfChances": 3,
                      "Time": 7200 } ],
        "Parking": "Canvas/ParkingPanel/Progress", "missionSelection": "Objective", "timer": "Controller",
        "CashReward": "RewardLabel", "ChancesText": "ChancesLabel", "AngryEmoji": "Angry", "SmilingEmoji": "Smiling",
        "coins1": 300, "coins2": 200, "coins3": 100, "coinsTextOnLevelComplete": "BonusLabel",
        "damageText": "DamageLabel" } ] } ] })";
}

// Loads the lot, looks up the objects the tests watch and dismisses the objective, so each test
// begins with the clock running and the car 30 m from the spot.
struct ParkingRun {
  TestGame game;
  GameplayController* controller = nullptr;
  PerfectParking* spot = nullptr;
  SceneObject* car = nullptr;
  Image* progress = nullptr;
  ParkingRun() {
    std::string errors;
    EXPECT_TRUE(game.loadText(missionLot(), &errors)) << errors;
    game.step();
    controller = game.find("Controller")->getComponent<GameplayController>();
    spot = game.find("Spot")->getComponent<PerfectParking>();
    car = game.find("Car0");
    // Looked up with findAny, because the panel above it in the tree is inactive at this point.
    progress = game.findAny("Canvas/ParkingPanel/Progress")->getComponent<Image>();
    game.stepSeconds(1.1);  // the objective shows, the game nearly frozen
    controller->Ok_Objective();
  }
  // Teleporting is enough: without gravity or a velocity the body stays where it is put, either in
  // the middle of the spot or 27 m short of its edge.
  void park(bool in) { car->setPosition(in ? Vec3{0, 1, 30} : Vec3{0, 1, 0}); }
  bool panelShown() { return game.findAny("Canvas/ParkingPanel")->activeSelf(); }
};
}  // namespace

TEST(GoalTriggers, ParkingThreeSecondsOutThenTwoMoreCompletesTheMission) {
  ParkingRun run;
  EXPECT_EQ(run.spot->gpController.get(), run.controller) << "found on the first frame";
  run.park(true);
  run.game.stepSeconds(3);
  EXPECT_TRUE(run.spot->IsParked);
  EXPECT_TRUE(run.panelShown());
  // The level asks for five seconds in the spot, so three of them fill 3 / 5 = 0.6 of the image.
  EXPECT_NEAR(run.progress->fillAmount, 0.6f, 0.02f);
  EXPECT_TRUE(run.game.findAny("Smiling")->activeSelf());

  run.park(false);
  run.game.stepSeconds(1);
  EXPECT_FALSE(run.spot->IsParked);
  EXPECT_FALSE(run.panelShown());
  // The image and the count part ways here: leaving clears what is shown, while TimeValue keeps
  // the three seconds for the next visit.
  EXPECT_EQ(run.progress->fillAmount, 0) << "the image shows 0 while out of the spot";
  EXPECT_NEAR(run.spot->TimeValue, 3, 0.05f) << "the time parked is kept";

  run.park(true);
  // 3 + 1.9 = 4.9 s is just short of the five needed, and 0.2 s more makes 5.1 s.
  run.game.stepSeconds(1.9);
  EXPECT_FALSE(run.controller->completed());
  run.game.stepSeconds(0.2);
  EXPECT_TRUE(run.controller->completed()) << "2 more seconds complete the level";
  EXPECT_FALSE(run.panelShown());
  // The damage is low, so the bonus is coins1, the highest of the three.
  EXPECT_EQ(run.game.store().getInt("TotalCoins"), 500 + 300) << "cash reward and the low-damage bonus, once";
  run.game.stepSeconds(1);
  EXPECT_EQ(run.game.store().getInt("TotalCoins"), 800);
  // The car is still in the spot after completion. A count of 0 shows that the spot asked for
  // completion once and did not keep asking on later frames.
  EXPECT_EQ(run.game.log().count("LevelComplete ignored: the level's outcome is already decided"), 0);
}

TEST(GoalTriggers, ParkingSpotIgnoresBodiesThatAreNotThePlayer) {
  ParkingRun run;
  // The tag the stunt triggers accept is the wrong one here; the mission spot wants "Player".
  run.car->setTag("PlayerCar");
  run.park(true);
  // Six seconds are more than the five that would complete the level for the right tag.
  run.game.stepSeconds(6);
  EXPECT_FALSE(run.spot->IsParked);
  EXPECT_FALSE(run.controller->completed());
  EXPECT_FALSE(run.panelShown());
}
