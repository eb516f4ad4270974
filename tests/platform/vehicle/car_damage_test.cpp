// Breakable parts: rough driving into a wall breaks parts off; ordinary driving keeps them on.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/joints.h"
#include "platform/vehicle/breakable_part.h"
#include "platform/vehicle/car_controller.h"
#include "test_game.h"
#include "vehicle_scene.h"

using namespace zelk;
using namespace zelk::test;

namespace {
std::vector<BreakablePart*> parts(TestGame& game) { return game.engine().findObjectsOfType<BreakablePart>(); }
int broken(TestGame& game) {
  int n = 0;
  for (auto* p : parts(game)) n += p->brokenOff ? 1 : 0;
  return n;
}
}  // namespace

TEST(CarDamage, OrdinaryDrivingKeepsEveryPart) {
  TestGame game;
  ASSERT_TRUE(game.loadText(carScene()));
  game.stepSeconds(1);
  const size_t count = parts(game).size();
  ASSERT_GE(count, 6u);
  game.input().queueAxis("Vertical", 1);
  game.stepSeconds(8);
  game.input().queueAxis("Horizontal", 0.5f);
  game.stepSeconds(3);
  game.input().queueAxis("Horizontal", 0);
  game.input().queueAxis("Vertical", -1);
  game.stepSeconds(4);
  EXPECT_EQ(broken(game), 0);
  for (auto* p : parts(game)) EXPECT_TRUE(p->object().parent() != nullptr) << p->object().name();
}

TEST(CarDamage, HardCrashBreaksPartsOff) {
  TestGame game;
  ASSERT_TRUE(game.loadText(carScene("templates/vehicles/electricsedan.json", "",
                                     R"(, { "name": "Wall", "position": [0, 2, 60],
                                            "components": [ { "type": "BoxCollider", "size": [30, 4, 2] } ] })")));
  game.stepSeconds(1);
  game.input().queueAxis("Vertical", 1);
  game.stepSeconds(10);
  EXPECT_GE(broken(game), 1);
  SceneObject* bumper = nullptr;
  for (auto* p : parts(game))
    if (p->brokenOff) {
      bumper = &p->object();
      EXPECT_EQ(p->object().parent(), nullptr) << "fell away from the car";
      EXPECT_EQ(p->object().tag(), "Untagged");
      EXPECT_GT(p->breakForce, 0.0f);
      EXPECT_EQ(p->object().getComponent<Joint>(), nullptr) << "its joint is gone";
    }
  ASSERT_NE(bumper, nullptr);
  EXPECT_TRUE(game.log().contains("Vehicle part broke off: Car/"));
}
