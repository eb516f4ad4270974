// The edge of every level's playable area, the reset and the stunt countdown, on the shipped
// level scenes: leaving the road puts the car back on it at once with a message, a reset at
// speed costs no part, and the stunt clock running out fails the level with its reason.
#include <gtest/gtest.h>

#include <algorithm>

#include "level/damage_manager.h"
#include "level/progress_keys.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/breakable_part.h"
#include "platform/ui/text.h"
#include "route_driver.h"

using namespace zelk;
using namespace zelk::test;

namespace {

struct ShippedLevel {
  TestGame game{3};
  LevelRoute* route = nullptr;
  SceneObject* car = nullptr;
  GameController* stunt = nullptr;
  GameplayController* mission = nullptr;

  ShippedLevel(const char* scene, int level) {
    game.store().setInt(keys::SelectedLevel, level);
    game.store().setInt(keys::SelectedMode, 0);
    game.store().setInt(keys::SelectedVehicleNum, 0);
    game.store().setInt("firstTime", 2);
    EXPECT_TRUE(game.loadScene(scene));
    game.stepSeconds(1.2);  // the mission objective opens after a second
    game.click("Canvas/ObjectiveScreen/Window/Ok");
    // The stunt objective holds the world still from the first frame: the car settles on its
    // wheels once it is closed.
    if (GameController::Instance.get()) game.stepSeconds(1.0);
    route = LevelRoute::active();
    stunt = GameController::Instance.get();
    mission = game.engine().findObjectOfType<GameplayController>();
    car = stunt ? stunt->currentVehicle.get() : mission ? mission->currentVehicle.get() : nullptr;
  }
  Vec3 velocity() { return car->getComponent<Rigidbody>()->velocity; }
  std::string message() {
    SceneObject* m = game.find("Canvas/HUD/RouteMessage");
    return m ? m->getComponent<Text>()->text : std::string();
  }
};

}  // namespace

TEST(LevelBounds, DrivingOffTheTrackPutsTheCarBackOnTheRoadAtOnceWithAMessage) {
  struct Case {
    const char* scene;
    int level;
  } cases[] = {{"StuntLevels", 0}, {"StuntLevels", 8}, {"MissionLevels", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.level));
    ShippedLevel s(c.scene, c.level);
    ASSERT_TRUE(s.route && s.car);
    // Full throttle, turning off the road and then straight on across the open ground.
    s.game.input().queueAxis("Vertical", 1);
    s.game.input().queueAxis("Horizontal", -0.6f);
    bool wasOff = false, backOn = false;
    for (int frame = 0; frame < 20 * 60 && !backOn; ++frame) {
      if (frame == 50) s.game.input().queueAxis("Horizontal", 0);
      s.game.step();
      const float lateral = s.route->project(s.car->position())->lateral;
      const bool mudReset = s.game.log().contains("Car back at the level's start");
      if (lateral > s.route->halfWidth * 0.8f) wasOff = true;
      if ((wasOff && lateral < 1.0f) || mudReset) {
        backOn = true;
        // The reset happened within this frame: the car stands on the route, stopped.
        EXPECT_LT(lateral, 1.0f);
        EXPECT_LT(s.velocity().length(), 0.5f);
        EXPECT_FALSE(s.message().empty());
        EXPECT_TRUE(s.game.find("Canvas/HUD/RouteMessage"));
      }
    }
    EXPECT_TRUE(backOn) << "the car never came back onto the road";
  }
}

TEST(LevelBounds, ResetAtSpeedKeepsEveryPartAndTheDamage) {
  ShippedLevel s("StuntLevels", 1);
  ASSERT_TRUE(s.route && s.car);
  s.game.input().queueAxis("Vertical", 1);
  s.game.stepSeconds(2);
  auto* controller = s.car->getComponent<CarController>();
  controller->currentSpeed = 170;  // km/h, parts and all
  s.game.step(3);
  const float damage = DamageManager::damageScore;
  const auto parts = s.car->getComponentsInChildren<BreakablePart>(true);
  ASSERT_FALSE(parts.empty());
  s.game.input().queueAxis("Vertical", 0);
  s.game.tap(Key::R);
  s.game.stepSeconds(1.5);
  for (BreakablePart* part : parts) EXPECT_FALSE(part->brokenOff) << part->object().path();
  EXPECT_EQ(DamageManager::damageScore, damage);
  EXPECT_FALSE(s.game.log().contains("Joint broke"));
  EXPECT_LT(s.velocity().length(), 1.0f);
  EXPECT_LT(s.route->project(s.car->position())->lateral, 1.0f) << "back on the route's checkpoint";
  EXPECT_EQ(s.message(), s.route->resetText);
}

TEST(StuntCountdown, TimeRunningOutFailsTheLevelWithItsReason) {
  ShippedLevel s("StuntLevels", 1);
  ASSERT_NE(s.stunt, nullptr);
  const float seconds = s.stunt->levelAt(1)->levelTime / 60.0f;
  s.game.stepSeconds(seconds - 2);
  EXPECT_FALSE(s.stunt->failed());
  s.game.stepSeconds(3);
  EXPECT_TRUE(s.stunt->failed());
  EXPECT_EQ(s.stunt->failReason(), "Time's up");
  EXPECT_TRUE(s.game.find("Canvas/GameFailScreen"));
  EXPECT_EQ(s.game.find("Canvas/GameFailScreen/Window/Reason")->getComponent<Text>()->text, "Time's up");
  EXPECT_FALSE(s.game.log().contains("has no receiver"));
}

// Mission 3 is lined with mud: swerving into it puts the car back at the start (no chance used);
// the route afterwards still parks in the bay and pays reward and bonus.
TEST(MissionMud, SwervingIntoTheMudRestartsTheRunAndTheRouteStillParks) {
  ShippedLevel s("MissionLevels", 3);
  ASSERT_TRUE(s.route && s.mission);
  s.game.store().setInt(keys::TotalCoins, 0);
  const int chances = s.mission->Chances;
  s.game.input().queueAxis("Vertical", 0.7f);
  s.game.input().queueAxis("Horizontal", 0.6f);
  for (int frame = 0; frame < 6 * 60 && !s.game.log().contains("Car back at the level's start"); ++frame) s.game.step();
  EXPECT_EQ(s.game.log().count("Car back at the level's start: Levels/Level3/Start"), 1);
  EXPECT_EQ(s.message(), "Back at the start.");
  EXPECT_EQ(s.mission->Chances, chances);
  RouteDriver driver(s.game, *s.car, *s.route);
  for (int frame = 0; frame < 60 * 60 && !s.mission->completed(); ++frame) driver.step();
  ASSERT_TRUE(s.mission->completed());
  // 420 cash reward plus a damage bonus of 300, 200 or 100.
  EXPECT_GE(s.game.store().getInt(keys::TotalCoins), 520);
}

// The bonus ramps beside the start lie inside the playable area, and so does where a car flying
// off one at full throttle comes down (level 4 has its crane yard there): using one never puts
// the car back on a checkpoint.
TEST(LevelBounds, FlyingOffABonusRampStaysInsideThePlayableArea) {
  for (int level : {0, 1, 4, 5, 19}) {
    for (int ramp = 1; ramp <= 3; ++ramp) {
      SCOPED_TRACE("stunt level " + std::to_string(level) + ", ramp " + std::to_string(ramp));
      ShippedLevel s("StuntLevels", level);
      ASSERT_TRUE(s.route && s.car);
      SceneObject* chosen = nullptr;
      for (int k = 1; k <= 3; ++k) {
        SceneObject* r = s.game.findAny("Dressing/BonusRamp" + std::to_string(k));
        ASSERT_NE(r, nullptr);
        r->setActive(k == ramp);
        if (k == ramp) chosen = r;
      }
      // Lined up with the ramp, 25 m before its foot, at full throttle.
      s.car->setPositionAndRotation({chosen->position().x, 0.6f, -5}, Quat::identity());
      s.game.input().queueAxis("Vertical", 1);
      float highest = 0;
      for (int frame = 0; frame < 6 * 60; ++frame) {
        s.game.step();
        highest = std::max(highest, s.car->position().y);
      }
      EXPECT_GT(highest, 1.5f) << "the car went over the ramp";
      EXPECT_EQ(s.route->resets(), 0);
      EXPECT_FALSE(s.stunt->failed()) << s.stunt->failReason();
    }
  }
}
