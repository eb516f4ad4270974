// The goals that end a level, played against the level controllers: the stunt destination and
// the mission parking spot.
#include <gtest/gtest.h>

#include "level/game_controller.h"
#include "level/gameplay_controller.h"
#include "level_scene.h"
#include "platform/ui/image.h"

using namespace zelk;
using namespace zelk::test;

// Two shapes of one car touch the finish with no frame between them, so the second contact arrives
// while the first completion is still fresh. The reward and the ad request must each happen once.
TEST(GoalRules, TwoCarShapesReachingTheDestinationCompleteOnce) {
  TestGame game;
  game.store().setInt(keys::TotalCoins, 10);
  std::string scene = stuntScene();
  std::string hook = R"({ "name": "ObjectiveScreen" },)";
  // The anchor text is put back with the new objects behind it. It must match stuntScene()
  // character for character: otherwise find() returns npos and replace() throws.
  scene.replace(scene.find(hook), hook.size(),
                std::string(hook) + R"( { "name": "Finish", "components": [ { "type": "DestinationPoint" } ] },
                                        { "name": "Shape1", "tag": "PlayerCar" }, { "name": "Shape2", "tag": "PlayerCar" },)");
  startLevel(game, scene, 0);
  Contact a, b;
  a.other = game.find("Shape1");
  b.other = game.find("Shape2");
  game.engine().dispatchContact(*game.find("Finish"), Hook::TriggerEnter, a);
  game.engine().dispatchContact(*game.find("Finish"), Hook::TriggerEnter, b);
  // Level 0 pays 250 on top of the 10 stored before the start; a second payment would make 510.
  EXPECT_EQ(game.store().getInt(keys::TotalCoins), 10 + 250);
  EXPECT_EQ(game.log().count("Trying To Show AdGameComplete"), 1);
  EXPECT_TRUE(GameController::Instance->completed());
}

TEST(GoalRules, ParkingThreeSecondsLeavingAndTwoMoreCompletes) {
  TestGame game;
  std::string scene = missionScene();
  std::string hook = R"({ "name": "EngineButton" },)";
  scene.replace(scene.find(hook), hook.size(),
                std::string(hook) + R"( { "name": "ParkingPanel", "active": false, "children": [
                                          { "name": "Progress", "components": [ { "type": "Image", "fillAmount": 0 } ] } ] },
                                        { "name": "Spot", "components": [ { "type": "PerfectParking" } ] },)");
  // The second splice points the controller's Parking field at the Progress image inside the
  // panel, which starts hidden.
  std::string ref = R"("EngineStartButton": "EngineButton",)";
  scene.replace(scene.find(ref), ref.size(), std::string(ref) + R"( "Parking": "ParkingPanel/Progress",)");
  startLevel(game, scene, 0);
  auto* controller = game.engine().findObjectOfType<GameplayController>();
  // The mission objective opens after a second and holds the level while it is up, so it has to be
  // open before it can be closed and parking can begin.
  game.stepSeconds(1.05);
  controller->Ok_Objective();

  Contact car;
  car.other = game.find("Car0");  // the "Player" body
  SceneObject* spot = game.find("Spot");
  Image* progress = controller->Parking.get();
  ASSERT_NE(progress, nullptr);
  // Sends one stay contact before each frame, at 60 frames a second. Adding 0.5 rounds to the
  // nearest frame, so 1.9 s is 114 frames even if the product falls slightly below that.
  auto park = [&](double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
      game.engine().dispatchContact(*spot, Hook::TriggerStay, car);
      game.step();
    }
  };
  park(3);
  // Three seconds fill 0.6 of the bar, so a full bar stands for five seconds.
  EXPECT_NEAR(progress->fillAmount, 0.6f, 0.01f);
  EXPECT_TRUE(shown(game, "ParkingPanel"));
  EXPECT_TRUE(shown(game, "Smiling"));
  game.engine().dispatchContact(*spot, Hook::TriggerExit, car);
  game.stepSeconds(2);
  // Leaving empties the bar and hides the panel, but the time already parked still counts, as the
  // next steps show.
  EXPECT_EQ(progress->fillAmount, 0);
  EXPECT_FALSE(shown(game, "ParkingPanel"));
  EXPECT_FALSE(controller->completed());
  // 3 + 1.9 = 4.9 s is just short of five; the further 0.15 s brings it to 5.05 s and completes
  // the level.
  park(1.9);
  EXPECT_FALSE(controller->completed());
  park(0.15);
  EXPECT_TRUE(controller->completed());
  // The level's cash reward of 500 plus coins1, the highest of the three bonuses.
  EXPECT_EQ(game.store().getInt(keys::TotalCoins), 500 + 300);
  EXPECT_TRUE(shown(game, "GameCompleteScreen"));
}
