// The ten catalogue vehicles as templates, and the load-time checks of a car's layout.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene_file.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"
#include "test_game.h"
#include "vehicle_scene.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// File names without the extension; the test below builds each template's path from them.
const char* kVehicles[] = {"electricsedan", "musclecar", "sportscoupe",   "supercar", "hypercar",
                           "hybridhypercar", "suv",      "monster_truck", "truck",    "heavy_truck"};

// Seconds from a standstill to `kmh` at full throttle (99 when never reached within 30 s).
float timeTo(TestGame& game, CarController& car, float kmh) {
  game.input().queueAxis("Vertical", 1);
  // The limit is 30 s at 60 frames a second. The 99 returned after it lies above the 20 s bound,
  // so a car that never gets there fails that check.
  for (int i = 0; i < 30 * 60; ++i) {
    game.step();
    // The frame index starts at 0, so the result is one frame short of the stepped time: a hit on
    // the 300th step gives 299 / 60, about 4.98 s. That is the same for each vehicle and leaves
    // the comparisons intact.
    if (car.currentSpeed >= kmh) return float(i) / 60.0f;
  }
  return 99;
}
}  // namespace

TEST(CarTemplates, EveryVehicleStandsOnItsWheelsAndDrives) {
  // Filled in while the loop passes these three vehicles and compared after it, since each one
  // runs in a game of its own.
  float sedanTo60 = 0, heavyTo60 = 0, hyperTo60 = 0;
  for (const char* v : kVehicles) {
    SCOPED_TRACE(v);
    const std::string path = std::string("templates/vehicles/") + v + ".json";
    TestGame game;  // registers the component types the file names
    const auto problems = validateFile(path);
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    std::string errors;
    ASSERT_TRUE(game.loadText(carScene(path), &errors)) << errors;
    SceneObject* o = game.find("Car");
    auto* car = o->getComponent<CarController>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(o->tag(), "Player");
    // The root and its Body child carry different tags, and the ray test below meets the second
    // one on a wheel.
    EXPECT_EQ(o->find("Body")->tag(), "PlayerCar");
    game.stepSeconds(2);
    // Compared with the car's own wheel list and not with 4, so a vehicle with more axles must
    // have each of its wheels down.
    EXPECT_EQ(car->wheelsOnGround(), int(car->wheels.size()));
    EXPECT_GE(car->wheels.size(), 4u);
    EXPECT_GT(o->up().y, 0.99f);
    EXPECT_LT(car->currentSpeed, 0.5f) << "rests still";
    // The car must be at rest first, which the check above ensures; a rolling start would shorten
    // the time.
    const float t = timeTo(game, *car, 60);
    EXPECT_LT(t, 20.0f) << "reaches 60 km/h";
    EXPECT_GT(o->up().y, 0.9f);
    if (std::string(v) == "electricsedan") sedanTo60 = t;
    if (std::string(v) == "heavy_truck") heavyTo60 = t;
    if (std::string(v) == "hypercar") hyperTo60 = t;
  }
  // The order of the times checks that the templates differ in the expected way: hypercar
  // quickest, then the sedan, then the heavy truck.
  EXPECT_LT(hyperTo60, sedanTo60);
  EXPECT_LT(sedanTo60, heavyTo60);
}

TEST(CarTemplates, LayoutMistakesFailTheLoadNamingObjectAndField) {
  // `overrides` puts one mistake into an otherwise valid sedan, and `expect` is the part of the
  // error text that must name the field. In the torque curve case rpm goes from 3000 down to 1000,
  // so the error points at entry 1, the first that fails to rise.
  struct Case {
    std::string overrides;
    std::string expect;
  } cases[] = {
      {R"("wheels": [ {"position": [3, 0.3, 1.4], "drive": true}, {"position": [-0.8, 0.3, 1.4]},
                      {"position": [0.8, 0.3, -1.4]}, {"position": [-0.8, 0.3, -1.4]} ])",
       "Car: CarController.wheels[0].position: wheel centre (3, 0.3, 1.4) lies outside the chassis"},
      {R"("wheels": [ {"position": [0.8, 0.3, 9], "drive": true}, {"position": [-0.8, 0.3, 1.4]},
                      {"position": [0.8, 0.3, -1.4]}, {"position": [-0.8, 0.3, -1.4]} ])",
       "CarController.wheels[0].position"},
      {R"("wheels": [ {"position": [0.8, 0.3, 1.4], "drive": true}, {"position": [-0.8, 0.3, 1.4]} ])",
       "CarController.wheels: a car needs at least four wheels"},
      {R"("wheels": [ {"position": [0.8, 0.3, 1.4], "radius": 0}, {"position": [-0.8, 0.3, 1.4]},
                      {"position": [0.8, 0.3, -1.4]}, {"position": [-0.8, 0.3, -1.4]} ])",
       "CarController.wheels[0].radius: must be above 0"},
      {R"("torqueCurve": [[3000, 200], [1000, 250]])", "CarController.torqueCurve[1]: rpm must rise"},
      {R"("topSpeed": 0)", "CarController.topSpeed: must be above 0"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.expect);
    TestGame game;
    std::string errors;
    EXPECT_FALSE(game.loadText(carScene("templates/vehicles/electricsedan.json", c.overrides), &errors));
    // A search for part of the text, so the message may hold more around it, such as other errors.
    EXPECT_NE(errors.find(c.expect), std::string::npos) << errors;
    EXPECT_EQ(game.find("Car"), nullptr) << "nothing is created from a failed load";
  }

  TestGame game;
  std::string errors;
  // This object has a controller and nothing else, so the load must fail on the missing Rigidbody
  // and name the object "Bare".
  EXPECT_FALSE(game.loadText(R"({ "format": 1, "objects": [ { "name": "Bare", "components": [
      { "type": "CarController" } ] } ] })", &errors));
  EXPECT_NE(errors.find("Bare: CarController: needs a Rigidbody"), std::string::npos) << errors;
}

TEST(CarTemplates, RayHittingAWheelFindsTheCarOnAParent) {
  TestGame game;
  ASSERT_TRUE(game.loadText(carScene()));
  game.stepSeconds(1);
  SceneObject* wheel = game.find("Car/Wheel1L");
  ASSERT_NE(wheel, nullptr);
  // The ray starts 3 m to the left of a left wheel and runs to the right for 5 m, so it meets the
  // wheel's outer side before the body behind it.
  const Vec3 from = wheel->position() + Vec3{-3, 0, 0};
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(from, {1, 0, 0}, 5, hit));
  EXPECT_EQ(hit.object, wheel);
  EXPECT_EQ(hit.object->tag(), "PlayerCar");
  // The ray reports the wheel, which holds no controller itself; code that wants the car has to
  // search upwards from there.
  EXPECT_EQ(hit.object->getComponentInParent<CarController>(), game.find("Car")->getComponent<CarController>());
}
