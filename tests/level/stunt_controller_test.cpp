// The stunt and free-mode level controller: level set-up, stars, reward, failure.
#include <gtest/gtest.h>

#include "level/damage_manager.h"
#include "level/game_controller.h"
#include "level_objects/nitro_manager.h"
#include "level_scene.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// Reads Instance afresh on each call, because each test loads its own scene. The result is null
// once the controller's object has been destroyed, so don't keep it across scenes.
GameController* controller() { return GameController::Instance.get(); }
}  // namespace

TEST(StuntLevelStart, ActivatesTheStoredLevelAndVehicleAtItsStart) {
  TestGame game;
  game.store().setInt(keys::TotalCoins, 1234);
  // The score is static and outlives a scene, so a leftover of 40 is planted here to show that
  // starting a level clears it.
  DamageManager::damageScore = 40;
  startLevel(game, stuntScene(), 1, 1);
  ASSERT_NE(controller(), nullptr);
  EXPECT_FALSE(shown(game, "Level0"));
  EXPECT_TRUE(shown(game, "Level1"));
  EXPECT_FALSE(shown(game, "Car0"));
  EXPECT_TRUE(shown(game, "Car1"));
  SceneObject* car = controller()->currentVehicle.get();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->name(), "Car1");
  EXPECT_NEAR(car->position().z, 40, 1e-4);
  EXPECT_NEAR(car->eulerAngles().y, 180, 1e-3);
  EXPECT_EQ(textOf(game, "CoinsLabel"), "1234");
  EXPECT_EQ(DamageManager::damageScore, 0);
  Timer* timer = controller()->timerManager.get();
  ASSERT_NE(timer, nullptr);
  // The clock moves in steps of 7 units, so the tolerance allows one tick during start-up.
  EXPECT_NEAR(timer->CurrentTime, 3600, 7);
  EXPECT_FALSE(controller()->isFreeMode);
  EXPECT_TRUE(shown(game, "ObjectiveScreen"));
  // Exact equality is right below: while the objective is shown not even one tick may pass. Only
  // objectiveOkButton lets the next two seconds count.
  const float before = timer->CurrentTime;
  game.stepSeconds(2);
  EXPECT_EQ(timer->CurrentTime, before) << "the objective is read before the clock runs";
  controller()->objectiveOkButton();
  game.stepSeconds(2);
  EXPECT_LT(timer->CurrentTime, before);
  EXPECT_FALSE(game.log().contains("Its a Free Mode"));
}

TEST(StuntLevelStart, FreeModeHidesTheObjective) {
  TestGame game;
  // The last argument is the stored mode; 1 is free mode, which selectedMode repeats below.
  startLevel(game, stuntScene(), 0, 0, 1);
  EXPECT_TRUE(controller()->isFreeMode);
  EXPECT_EQ(controller()->selectedMode, 1);
  EXPECT_FALSE(shown(game, "ObjectiveScreen"));
  EXPECT_EQ(game.log().count("Its a Free Mode"), 1);
}

TEST(StuntLevelStart, StoredIndexOutsideTheSceneFallsBackToTheFirstWithAnError) {
  TestGame game;
  // Both indexes are out of range at once, so each must fall back to 0 on its own and log its own
  // line.
  startLevel(game, stuntScene(), 7, 9);
  EXPECT_TRUE(shown(game, "Level0"));
  EXPECT_TRUE(shown(game, "Car0"));
  EXPECT_TRUE(game.log().contains("Stored stunt level index 7 is outside 0..1"));
  EXPECT_TRUE(game.log().contains("Stored vehicle index 9 is outside 0..1"));
}

TEST(StuntStars, MoreDamageEarnsMoreStars) {
  struct Case {
    // The limits belong to the lower rating: exactly 50 still earns one star and exactly 70 two,
    // while 50.1 and 70.5 already earn the next.
    float damage;
    int stars;
  } cases[] = {{0, 1}, {10, 1}, {50, 1}, {50.1f, 2}, {70, 2}, {70.5f, 3}, {71, 3}, {100, 3}};
  for (auto& c : cases) EXPECT_EQ(GameController::starsForDamage(c.damage), c.stars) << c.damage;
}

TEST(StuntStars, BestPerLevelOnlyGrowsWhileTheImagesShowThisRun) {
  TestGame game;
  // Three stars are already stored, so the two-star run below (60 is above 50 but not above 70)
  // must leave the record alone while the images show two.
  game.store().setInt(keys::star(1), 3);
  startLevel(game, stuntScene(), 1);
  EXPECT_EQ(controller()->updateStar(60), 2);
  EXPECT_EQ(game.store().getInt(keys::star(1)), 3);
  EXPECT_TRUE(shown(game, "Star1"));
  EXPECT_TRUE(shown(game, "Star2"));
  EXPECT_FALSE(shown(game, "Star3"));

  // With the record lowered to 1, a run of 75 earns three stars and must raise it.
  game.store().setInt(keys::star(1), 1);
  EXPECT_EQ(controller()->updateStar(75), 3);
  EXPECT_EQ(game.store().getInt(keys::star(1)), 3);
  // The level being played is 1, so nothing may be written under level 0's key.
  EXPECT_FALSE(game.store().hasKey(keys::star(0)));
}

TEST(StuntCompletion, PaysTheStoredLevelsRewardRatesAndHandsOver) {
  TestGame game;
  game.store().setInt(keys::TotalCoins, 100);
  game.store().setInt(keys::TotalLevels, 20);
  game.store().setInt(keys::UnlockedLevelsCount, 1);
  startLevel(game, stuntScene(), 0);
  // The fraction tells truncation from rounding: the label must read 63%, not 64%. The value also
  // lies between 50 and 70, which earns two stars.
  DamageManager::damageScore = 63.9f;
  game.store().setInt(keys::SelectedLevel, 1);  // the record is read at the moment of completion
  controller()->GameComplete();
  // The reward of 400 belongs to level 1, selected just before completion, although level 0 is the
  // one on screen. The old balance of 100 is added to, not replaced.
  EXPECT_EQ(game.store().getInt(keys::TotalCoins), 100 + 400);
  EXPECT_EQ(textOf(game, "RewardLabel"), "400");
  EXPECT_EQ(textOf(game, "DamageLabel"), "63%");
  EXPECT_EQ(game.store().getInt(keys::star(0)), 2);  // stars go to the level being played
  EXPECT_EQ(DamageManager::damageScore, 0);
  EXPECT_EQ(timeScale(game), 0);  // the result screens froze the game
  EXPECT_TRUE(shown(game, "GameCompleteScreen"));
  EXPECT_EQ(game.log().count("Trying To Show AdGameComplete"), 1);

  // A second completion in the same scene pays nothing and requests nothing.
  controller()->GameComplete();
  EXPECT_EQ(game.store().getInt(keys::TotalCoins), 500);
  EXPECT_EQ(game.log().count("Trying To Show AdGameComplete"), 1);

  // Leaving the result screen has to undo the freeze as well as hide the panel, or the game would
  // stay at time scale 0.
  controller()->continuePlaying();
  EXPECT_EQ(timeScale(game), 1);
  EXPECT_FALSE(shown(game, "GameCompleteScreen"));
}

TEST(StuntCompletion, DelayedCompletionWaitsOneAndAHalfGameSeconds) {
  TestGame game;
  startLevel(game, stuntScene(), 0);
  controller()->objectiveOkButton();  // the objective panel holds the level
  controller()->GameCompleteAfterInvoke();
  // 1.4 s is just short of the delay, and the further 0.2 s brings the total to 1.6 s, just past
  // it.
  game.stepSeconds(1.4);
  EXPECT_FALSE(controller()->completed());
  game.stepSeconds(0.2);
  EXPECT_TRUE(controller()->completed());
}

TEST(StuntCompletion, CountdownStopsWithTheFrozenGame) {
  TestGame game;
  startLevel(game, stuntScene(), 0);
  controller()->GameComplete();
  Timer* timer = controller()->timerManager.get();
  float left = timer->CurrentTime;
  // At normal speed thirty seconds would take about 1800 units off the clock; here it must not
  // change at all.
  game.stepSeconds(30);
  EXPECT_EQ(timer->CurrentTime, left);
}

TEST(StuntFailure, ShowsItsOwnPanelAndRequestsTheAdvertOnce) {
  TestGame game;
  startLevel(game, stuntScene(), 0);
  controller()->objectiveOkButton();  // the objective panel holds the level
  // A non-zero score, so that the reset to 0 on failure can be seen.
  DamageManager::damageScore = 30;
  controller()->GameFailedAfterInvoke();
  // The failure delay is bracketed like the completion delay: nothing after 0.9 s, the panel after
  // 1.1 s.
  game.stepSeconds(0.9);
  EXPECT_FALSE(shown(game, "FailedScreen"));
  game.stepSeconds(0.2);
  EXPECT_TRUE(shown(game, "FailedScreen"));
  // Failure slows the game to a hundredth of its speed, whereas completion stops it at 0.
  EXPECT_FLOAT_EQ(timeScale(game), 0.01f);
  EXPECT_EQ(DamageManager::damageScore, 0);
  controller()->GameFailed();  // a second hazard
  EXPECT_EQ(game.log().count("Trying To Show AdGameFail"), 1);
  // A failed level is not won afterwards.
  controller()->GameComplete();
  // The store began without coins, so 0 here means that the refused completion paid no reward.
  EXPECT_EQ(game.store().getInt(keys::TotalCoins), 0);
  EXPECT_FALSE(shown(game, "GameCompleteScreen"));
}

TEST(StuntPanels, ButtonsShowAndHideTheirPanels) {
  TestGame game;
  startLevel(game, stuntScene(), 0);
  // A nearly stopped clock is set by hand, so that the button's return to time scale 1 is visible.
  game.engine().time().setTimeScale(0.00001f);
  controller()->objectiveOkButton();
  EXPECT_FALSE(shown(game, "ObjectiveScreen"));
  EXPECT_EQ(timeScale(game), 1);
  controller()->showLackCoinsDialog();
  EXPECT_TRUE(shown(game, "LackCoins"));
  controller()->okBtnLackCoinsDialog();
  EXPECT_FALSE(shown(game, "LackCoins"));
  controller()->SettingButtonPressed();
  EXPECT_FALSE(shown(game, "StuntPause"));
  EXPECT_TRUE(shown(game, "StuntSettings"));
}

TEST(StuntPanels, CinematicButtonSwitchesTheVehicleCamera) {
  TestGame game;
  std::string scene = stuntScene();
  // The scene has no chase camera, so one is spliced into its text after this object, and the
  // controller is then given a reference to it. Both hooks must match the scene text exactly: if
  // one is not found, replace throws std::out_of_range.
  std::string hook = R"({ "name": "ObjectiveScreen" },)";
  scene.replace(scene.find(hook), hook.size(),
                std::string(hook) + R"( { "name": "ChaseCamera", "components": [ { "type": "VehicleCamera" } ] },)");
  std::string controllerRef = R"("objectiveScreen": "ObjectiveScreen",)";
  scene.replace(scene.find(controllerRef), controllerRef.size(),
                std::string(controllerRef) + R"( "vehicleCamera": "ChaseCamera",)");
  startLevel(game, scene, 0);
  controller()->CinematicCam();
  EXPECT_EQ(game.find("ChaseCamera")->getComponent<VehicleCamera>()->cameraMode, VehicleCameraMode::Cinematic);
}

TEST(StuntPanels, ResetPutsTheCarUprightThreeMetresHigher) {
  TestGame game;
  startLevel(game, stuntScene(), 0);
  SceneObject* car = controller()->currentVehicle.get();
  // The car is tilted and turned on all three axes. The reset must raise y from 1 to 4, keep x at
  // 4 and clear the heading of 30 degrees along with the tilt.
  car->setPositionAndRotation({4, 1, 9}, Quat::euler(80, 30, 120));
  controller()->ResetCarPosition();
  EXPECT_NEAR(car->position().y, 4, 1e-4);
  EXPECT_NEAR(car->position().x, 4, 1e-4);
  Vec3 e = car->eulerAngles();
  EXPECT_NEAR(e.x + e.y + e.z, 0, 1e-3);
}

TEST(StuntScene, ControllerIsReachedByItsTagAndInstanceGoesWithTheScene) {
  TestGame game;
  startLevel(game, stuntScene(), 0);
  SceneObject* tagged = game.engine().findWithTag("GameController");
  ASSERT_NE(tagged, nullptr);
  EXPECT_EQ(tagged->getComponent<GameController>(), controller());
  game.engine().destroy(tagged);
  game.step();
  // Instance must read as null after its object is destroyed, so later callers find no controller
  // instead of a dangling pointer.
  EXPECT_EQ(controller(), nullptr);
}

// Both level controllers hand the vehicle they place to the scene's nitro, when there is one.
TEST(LevelStart, BothControllersHandTheDrivenVehicleToTheNitro) {
  // This text must occur character for character in both scenes; the assertion in the loop stops
  // the test if a scene's wording changes.
  const std::string car1 = R"({ "name": "Car1", "tag": "Player" })";
  // Gives Car1 a controller with a top speed for the nitro to read, and adds the nitro object
  // right behind it. The controller is switched off and gravity is off, so the car stays put.
  const std::string car1WithController = R"({ "name": "Car1", "tag": "Player", "components": [
      { "type": "Rigidbody", "useGravity": false },
      { "type": "CarController", "enabled": false, "topSpeed": 180,
        "wheels": [ { "position": [-0.8, 0.35, 1.3], "steer": true }, { "position": [0.8, 0.35, 1.3], "steer": true },
                    { "position": [-0.8, 0.35, -1.3], "drive": true }, { "position": [0.8, 0.35, -1.3], "drive": true } ] } ] },
    { "name": "Nitro", "components": [ { "type": "NitroManager" } ] })";
  for (const std::string& scene : {stuntScene(), missionScene()}) {
    SCOPED_TRACE(scene.find("GameplayController") == std::string::npos ? "stunt" : "mission");
    std::string json = scene;
    ASSERT_NE(json.find(car1), std::string::npos);
    json.replace(json.find(car1), car1.size(), car1WithController);
    TestGame game;
    // Vehicle 1 is selected because it is the one that was given a controller; its top speed of
    // 180 must turn up as the nitro's maxSpeed.
    startLevel(game, json, 0, 1);
    NitroManager* nitro = NitroManager::Instance.get();
    ASSERT_NE(nitro, nullptr);
    ASSERT_NE(nitro->currentCar.get(), nullptr);
    EXPECT_EQ(nitro->currentCar.get()->name(), "Car1");
    EXPECT_FLOAT_EQ(nitro->maxSpeed, 180);
  }
  TestGame game;  // a scene without nitro starts as before, with no complaint
  startLevel(game, stuntScene(), 0, 1);
  EXPECT_FALSE(game.log().contains("NitroManager"));
}
