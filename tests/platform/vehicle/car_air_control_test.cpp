// Air control: in the air the steering yaws the car and the pedals pitch it, gently and capped;
// on the ground, wheels or body, it does nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"
#include "test_game.h"
#include "vehicle_scene.h"

using namespace zelk;
using namespace zelk::test;

namespace {

constexpr const char* kHighUp = R"("position": [0, 40, 0])";  // about 2.8 s of fall

float headingDeg(const SceneObject& o) {  // + is to the right
  const Vec3 f = o.forward();
  return std::atan2(f.x, f.z) * kRadToDeg;
}
float noseUpDeg(const SceneObject& o) { return std::asin(std::clamp(o.forward().y, -1.0f, 1.0f)) * kRadToDeg; }

float yawRate(const CarController& car) { return dot(car.body()->angularVelocity, car.object().up()); }  // deg/s

struct Flight {
  TestGame game;
  CarController* car = nullptr;
  Flight(const std::string& placement, const std::string& overrides = "",
         const std::string& tmpl = "templates/vehicles/electricsedan.json") {
    std::string errors;
    EXPECT_TRUE(game.loadText(carScene(tmpl, overrides, "", placement), &errors)) << errors;
    SceneObject* o = game.find("Car");
    car = o ? o->getComponent<CarController>() : nullptr;
  }
  // Holds the inputs for `seconds`; returns the change of heading and of nose pitch, degrees.
  std::pair<float, float> hold(float steer, float pedal, double seconds) {
    const SceneObject& o = car->object();
    const float h0 = headingDeg(o), p0 = noseUpDeg(o);
    game.input().queueAxis("Horizontal", steer);
    game.input().queueAxis("Vertical", pedal);
    game.stepSeconds(seconds);
    return {headingDeg(o) - h0, noseUpDeg(o) - p0};
  }
};

}  // namespace

TEST(CarAirControl, TurnsTheCarInTheAirOnlyAndOnlyAsFarAsAsked) {
  struct Case {
    const char* name;
    std::string placement;
    std::string overrides;
    double settle;  // seconds before the input
    float steer, pedal;
    float minYaw, maxYaw;      // degrees after one second of input
    float minPitch, maxPitch;  // degrees, + nose up
  } cases[] = {
      {"in the air, steering right", kHighUp, "", 0, 1, 0, 20, 61, -2, 2},
      {"in the air, steering left", kHighUp, "", 0, -1, 0, -61, -20, -2, 2},
      {"in the air, throttle", kHighUp, "", 0, 0, 1, -2, 2, -61, -20},
      {"in the air, brake", kHighUp, "", 0, 0, -1, -2, 2, 20, 61},
      {"in the air, no input", kHighUp, "", 0, 0, 0, -0.5f, 0.5f, -0.5f, 0.5f},
      {"in the air, switched off", kHighUp, "\"airControl\": false", 0, 1, 1, -0.5f, 0.5f, -0.5f, 0.5f},
      {"on its wheels at a standstill", R"("position": [0, 0.3, 0])", "", 1, 1, 0, -0.5f, 0.5f, -1, 1},
      {"on its roof", R"("position": [0, 2, 0], "rotation": [0, 0, 180])", "", 3, 1, 1, -0.5f, 0.5f, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Flight f(c.placement, c.overrides);
    ASSERT_NE(f.car, nullptr);
    f.game.stepSeconds(c.settle);
    const auto [yaw, pitch] = f.hold(c.steer, c.pedal, 1.0);
    EXPECT_GE(yaw, c.minYaw);
    EXPECT_LE(yaw, c.maxYaw);
    EXPECT_GE(pitch, c.minPitch);
    EXPECT_LE(pitch, c.maxPitch);
    // The asked rate is a ceiling, not a start: the car never spins faster than it.
    const Vec3 spin = f.car->body()->angularVelocity;  // degrees per second
    EXPECT_LE(std::fabs(dot(spin, f.car->object().up())), f.car->airYawRate + 1) << "yaw rate";
    EXPECT_LE(std::fabs(dot(spin, f.car->object().right())), f.car->airPitchRate + 1) << "pitch rate";
  }
}

TEST(CarAirControl, LettingGoKeepsTheSpinAndCounterSteeringStopsIt) {
  Flight f(kHighUp);
  f.hold(1, 0, 0.8);
  const float spinning = yawRate(*f.car);
  EXPECT_GT(spinning, 30.0f);
  f.hold(0, 0, 0.5);
  EXPECT_NEAR(yawRate(*f.car), spinning, 8.0f)
      << "no input, no help: the car turns on as it was thrown";
  f.hold(-1, 0, 1.2);
  EXPECT_LT(yawRate(*f.car), -30.0f) << "turned the other way";
}

TEST(CarAirControl, ALongHeavyTruckAnswersMoreSlowlyThanACar) {
  auto yawIn = [](const char* tmpl) {  // one game at a time
    Flight f(kHighUp, "", std::string("templates/vehicles/") + tmpl + ".json");
    return f.car ? f.hold(1, 0, 0.5).first : 0.0f;
  };
  const float sedanYaw = yawIn("electricsedan");
  const float truckYaw = yawIn("heavy_truck");
  EXPECT_GT(truckYaw, 1.0f);
  EXPECT_LT(truckYaw, 0.75f * sedanYaw);
}

TEST(CarAirControl, ThrottleHeldOverTheRampKeepsTheLaunchAndAFreshPressPitches) {
  // Full throttle up the ramp; in the air either keep it floored, or let go and press again.
  auto flight = [](bool pressAgain) {
    TestGame game;
    auto scene = Files::readResource("tests/vehicle/ramp_jump.json");
    EXPECT_TRUE(scene && game.loadText(*scene));
    auto* car = game.find("Car")->getComponent<CarController>();
    SceneObject& o = car->object();
    game.stepSeconds(0.5);
    game.input().queueAxis("Vertical", 1);
    for (int i = 0; i < 60 * 8 && !(car->wheelsOnGround() == 0 && o.position().z > 30); ++i) game.step();
    EXPECT_EQ(car->wheelsOnGround(), 0) << "took off";
    const float launch = noseUpDeg(o);
    if (pressAgain) {
      game.input().queueAxis("Vertical", 0);
      game.step(3);
      game.input().queueAxis("Vertical", 1);
    }
    game.stepSeconds(0.5);
    return noseUpDeg(o) - launch;
  };
  const float floored = flight(false);
  const float pressedAgain = flight(true);
  // The press acts from airControlDelay (0.25 s) after the take-off: about half the measured flight.
  EXPECT_LT(pressedAgain, floored - 4) << "a fresh press in the air tips the nose down";
}

TEST(CarAirControl, AShortDropDoesNotSteer) {
  // Dropped from half a metre (about 0.3 s of falling, the height of a reset or a kerb), with full
  // steering and a fresh pedal: air control waits for airControlDelay, so nothing turns the car.
  Flight f(R"("position": [0, 0.8, 0])");
  ASSERT_NE(f.car, nullptr);
  const auto [yaw, pitch] = f.hold(1, -1, 0.6);
  EXPECT_NEAR(yaw, 0, 1.0f);
  EXPECT_NEAR(pitch, 0, 2.0f);
}
