// The nitro on the shipped first stunt level, held on a car that has not moved yet: it surges
// forward along the road whatever its springs or its fall are doing at the press, and gravity
// keeps it on the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "level/game_controller.h"
#include "level/progress_keys.h"
#include "level_objects/nitro_manager.h"
#include "level_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"

using namespace zelk;
using namespace zelk::test;

TEST(NitroBoost, FromAStandstillTheCarSurgesAlongTheRoadWhateverItsSpringsDo) {
  enum class Moment { Settled, Falling, Rebounding };
  struct Case {
    const char* name;
    float lift;     // metres the car is raised above where it rests, at rest, before the press
    Moment moment;  // what its body does along the vertical when Q goes down
  } cases[] = {
      {"settled on its springs", 0.0f, Moment::Settled},
      {"dropping onto the road", 0.4f, Moment::Falling},
      {"bouncing back up on its springs", 0.4f, Moment::Rebounding},
      {"falling from 3 m", 3.0f, Moment::Falling},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame game{3};
    game.store().setInt(keys::SelectedLevel, 0);
    game.store().setInt(keys::SelectedMode, 0);
    game.store().setInt(keys::SelectedVehicleNum, 0);
    game.store().setInt("firstTime", 2);
    ASSERT_TRUE(game.loadScene("StuntLevels"));
    game.stepSeconds(1.2);
    game.click("Canvas/ObjectiveScreen/Window/Ok");
    game.stepSeconds(1.5);  // the level stands still under the objective: the car settles after it
    ASSERT_TRUE(GameController::Instance);
    SceneObject* car = GameController::Instance->currentVehicle.get();
    ASSERT_NE(car, nullptr);
    auto* cc = car->getComponent<CarController>();
    auto* body = car->getComponent<Rigidbody>();
    ASSERT_TRUE(NitroManager::Instance && NitroManager::Instance->carController.get() == cc);
    ASSERT_LT(cc->currentSpeed, 1.0f) << "not yet moved";

    const Vec3 rest = car->position();
    const Vec3 ahead = car->forward();
    car->setPosition(rest + Vec3{0, c.lift, 0});
    body->velocity = body->angularVelocity = {};
    // Wait for the moment: falling, then (for the rebound) coming back up off the springs.
    bool fell = false, atMoment = c.moment == Moment::Settled;
    for (int frame = 0; frame < 180 && !atMoment; ++frame) {
      game.step();
      fell |= body->velocity.y < -0.5f;
      atMoment = c.moment == Moment::Falling ? fell : fell && body->velocity.y > 0.3f;
    }
    ASSERT_TRUE(atMoment);
    const float top = cc->topSpeed;
    const Vec3 from = car->position();

    game.press(Key::Q);
    float highest = from.y;
    for (int frame = 0; frame < 60; ++frame) {
      game.step();
      highest = std::max(highest, car->position().y);
    }
    const Vec3 moved = car->position() - from;
    EXPECT_NEAR(cc->topSpeed, top * NitroManager::kBoost, 0.5f);
    EXPECT_GT(moved.x * ahead.x + moved.z * ahead.z, 50.0f) << "a second at some 250 km/h, along the car's nose";
    EXPECT_LT(highest, std::max(from.y, rest.y) + 0.3f) << "never thrown upward";
    EXPECT_NEAR(car->position().y, rest.y, 0.3f) << "back on the road: gravity acts";
    EXPECT_GT(cc->currentSpeed, 200.0f);
    EXPECT_LT(std::fabs(body->velocity.y), 2.0f);
  }
}
