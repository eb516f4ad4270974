// Breakable parts: rough driving into a wall breaks parts off; ordinary driving keeps them on.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/breakable_part.h"
#include "platform/vehicle/car_controller.h"
#include "test_game.h"
#include "vehicle_scene.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// The search goes through the whole engine rather than down from the car, so a part that has
// broken off and lost its parent is still found and counted.
std::vector<BreakablePart*> parts(TestGame& game) { return game.engine().findObjectsOfType<BreakablePart>(); }
int broken(TestGame& game) {
  int n = 0;
  for (auto* p : parts(game)) n += p->brokenOff ? 1 : 0;
  return n;
}
// The log lines that contain `text`, one per line, for failure messages.
std::string linesWith(TestGame& game, const std::string& text) {
  std::string out;
  for (const LogLine& l : game.log().lines())
    if (l.text.find(text) != std::string::npos) out += l.text + "\n";
  return out;
}
}  // namespace

TEST(CarDamage, OrdinaryDrivingKeepsEveryPart) {
  TestGame game;
  ASSERT_TRUE(game.loadText(carScene()));
  game.stepSeconds(1);
  const size_t count = parts(game).size();
  // Without this floor the test could pass on a car with no parts: the broken count would be 0 and
  // the loop at the end would check nothing.
  ASSERT_GE(count, 6u);
  game.input().queueAxis("Vertical", 1);
  game.stepSeconds(8);
  game.input().queueAxis("Horizontal", 0.5f);
  game.stepSeconds(3);
  // A queued axis value holds until another replaces it, so the steering is centred explicitly
  // before the pedal goes from full throttle to -1.
  game.input().queueAxis("Horizontal", 0);
  game.input().queueAxis("Vertical", -1);
  game.stepSeconds(4);
  EXPECT_EQ(broken(game), 0);
  for (auto* p : parts(game)) EXPECT_TRUE(p->object().parent() != nullptr) << p->object().name();
}

TEST(CarDamage, HardCrashBreaksPartsOff) {
  TestGame game;
  // The wall is centred at z = 60 and 2 deep, so its near face is at z = 59; it spans x from -15
  // to 15 and y from 0 to 4.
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
      // Ends up as the last broken part found, whichever that is; it only proves that the checks
      // in this loop ran at least once.
      bumper = &p->object();
      EXPECT_EQ(p->object().parent(), nullptr) << "fell away from the car";
      EXPECT_EQ(p->object().tag(), "Untagged");
      EXPECT_GT(p->breakForce, 0.0f);
      EXPECT_EQ(p->object().getComponent<Joint>(), nullptr) << "its joint is gone";
    }
  ASSERT_NE(bumper, nullptr);
  EXPECT_TRUE(game.log().contains("Vehicle part broke off: Car/"));
}

// What a nitro press does: the written speed moves the whole car, so no joint feels the jump.
TEST(CarDamage, WrittenSpeedCarriesEveryJointedPartAlong) {
  // `extra` is JSON appended to the scene's object list, hence its leading comma; an empty string
  // adds nothing. The trailer's anchor lies at z = -4.5 + 1.6 = -2.9, ahead of its box, whose
  // front face is at -3.5.
  struct Case {
    const char* car;
    std::string extra;
  } cases[] = {
      {"electricsedan", ""}, {"musclecar", ""}, {"sportscoupe", ""},   {"supercar", ""},
      {"hypercar", ""},      {"hybridhypercar", ""}, {"suv", ""},     {"monster_truck", ""},
      {"truck", ""},         {"heavy_truck", ""},
      // A load coupled behind the sedan, outside its hierarchy: it is jointed to the chassis too.
      {"electricsedan", R"(, { "name": "Trailer", "position": [0, 0.9, -4.5],
           "components": [ { "type": "Rigidbody", "mass": 300 },
                           { "type": "BoxCollider", "size": [1.6, 1, 2] },
                           { "type": "FixedJoint", "connectedBody": "Car", "anchor": [0, 0, 1.6], "breakForce": 40000 } ] })"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.car) + (c.extra.empty() ? "" : " with a trailer"));
    TestGame game;
    std::string errors;
    ASSERT_TRUE(game.loadText(carScene(std::string("templates/vehicles/") + c.car + ".json", "", c.extra), &errors)) << errors;
    auto* car = game.find("Car")->getComponent<CarController>();
    ASSERT_GE(parts(game).size(), 6u);
    game.stepSeconds(1);
    game.input().queueAxis("Vertical", 1);
    // Stops as soon as the car reaches 30, or after 600 steps; the assertion that follows tells a
    // car that got there from one that ran out of time.
    for (int i = 0; i < 60 * 10 && car->currentSpeed < 30; ++i) game.step();
    ASSERT_GE(car->currentSpeed, 30.0f);
    car->currentSpeed = 250;
    game.step();
    EXPECT_NEAR(car->currentSpeed, 250.0f, 5.0f) << "the car took the written speed";
    // The joints get a further second under load, so a break that comes later than the jump itself
    // is caught too.
    game.stepSeconds(1);
    EXPECT_FALSE(game.log().contains("Joint broke")) << linesWith(game, "Joint broke");
    EXPECT_EQ(broken(game), 0);
    for (auto* p : parts(game)) {
      EXPECT_NE(p->object().getComponent<Joint>(), nullptr) << p->object().path();
      EXPECT_NE(p->object().parent(), nullptr) << p->object().path();
    }
    if (SceneObject* trailer = game.find("Trailer")) {
      EXPECT_NE(trailer->getComponent<Joint>(), nullptr) << "the coupling held";
      // The factor 3.6 turns metres per second into km/h, so 150 means about 41.7 m/s. The bound
      // sits well above the speed of about 30 before the jump, so a trailer left at its old speed
      // fails.
      EXPECT_GT(trailer->getComponent<Rigidbody>()->velocity.length() * 3.6f, 150.0f) << "the trailer came along";
    }
  }
}
