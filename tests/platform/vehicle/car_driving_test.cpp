// Driving a car on flat ground through the virtual inputs: top speed, brakes, steering, the
// control and engine switches, the start-engine message, reverse and written speeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_dashboard.h"
#include "test_game.h"
#include "vehicle_scene.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Stands in for an audio source: counts the "Play" messages it receives.
class PlayProbe : public Component {
  ZELK_COMPONENT(PlayProbe)
 public:
  // Counts deliveries, not sound. The start-engine test reads it to see that one request plays the
  // start sound once.
  int plays = 0;
  void Play() { ++plays; }
  // Binding "Play" by name is what lets a message find the method. Without it the count would stay
  // at 0.
  static void bind(TypeBuilder<PlayProbe>& b) { b.field("plays", &PlayProbe::plays, 0).method("Play", &PlayProbe::Play); }
};

// One game with one car, ready to drive. The constructor loads the scene and lets it rest for a
// second, pedal() and steer() queue axis values, and run() steps the frames that read them.
struct Drive {
  TestGame game;
  CarController* car = nullptr;
  // `overrides` holds JSON fields for the car's controller and `extra` holds further scene
  // objects. `extra` starts with a comma because it continues the object list.
  explicit Drive(const std::string& overrides = "", const std::string& extra = "",
                 const std::string& tmpl = "templates/vehicles/electricsedan.json") {
    std::string errors;
    // EXPECT is used because gtest's ASSERT macros return from the function and so do not compile
    // in a constructor. After a failed load `car` can be null, which a test can check with its own
    // ASSERT.
    EXPECT_TRUE(game.loadText(carScene(tmpl, overrides, extra), &errors)) << errors;
    car = game.find("Car") ? game.find("Car")->getComponent<CarController>() : nullptr;
    game.stepSeconds(1);  // settle on the suspension
  }
  // The queued value holds until another one is queued, so one call lasts over many frames. Above
  // 0 pulls ahead; below 0 brakes and, from a standstill, reverses.
  void pedal(float v) { game.input().queueAxis("Vertical", v); }
  void steer(float v) { game.input().queueAxis("Horizontal", v); }
  Vec3 pos() { return car->object().position(); }
  // Runs `seconds` and returns the highest speed seen, km/h.
  float run(double seconds) {
    float top = 0;
    // Frames are counted at 60 per second. Adding 0.5 rounds to the nearest count before the cut
    // to int, so 0.8 s gives 48 steps even if the product comes out just under 48.
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
      game.step();
      top = std::max(top, car->currentSpeed);
    }
    return top;
  }
};

}  // namespace

TEST(CarDriving, AcceleratesToTopSpeedAndNoFurther) {
  // A limit of 60 km/h is low enough to be reached and held well within the 25 s run.
  Drive d("\"topSpeed\": 60");
  ASSERT_NE(d.car, nullptr);
  EXPECT_LT(d.car->currentSpeed, 1.0f);
  EXPECT_EQ(d.car->wheelsOnGround(), 4);
  d.pedal(1);
  // run() returns the peak, so an overshoot in the middle of the run fails the check below even if
  // the car has slowed again by the end.
  const float top = d.run(25);
  EXPECT_LE(top, 60.5f);
  EXPECT_GT(d.car->currentSpeed, 57.0f);
  EXPECT_GT(d.pos().z, 100.0f) << "drives along its own forward axis";
  EXPECT_NEAR(d.pos().x, 0.0f, 1.0f);
}

TEST(CarDriving, BrakesToAStopAndStaysStopped) {
  Drive d;
  d.pedal(1);
  d.run(6);
  const float cruising = d.car->currentSpeed;
  ASSERT_GT(cruising, 50.0f);
  // The same axis value would select reverse at a standstill, so the loop below ends on the first
  // frame at 0.5 km/h or less, before the pedal is let go.
  d.pedal(-1);
  int frames = 0;
  // The cap of 480 frames ends the loop when the brakes do not work; the speed check after it then
  // fails instead of the test hanging.
  while (d.car->currentSpeed > 0.5f && frames < 60 * 8) {
    d.game.step();
    ++frames;
  }
  EXPECT_LT(d.car->currentSpeed, 0.5f);
  EXPECT_LT(frames, 60 * 5) << "full brakes stop a car from " << cruising << " km/h in well under 5 s";
  d.pedal(0);
  d.run(2);
  EXPECT_LT(d.car->currentSpeed, 0.5f);
  // The short time on the brake pedal near standstill must not have left the car in reverse.
  EXPECT_EQ(d.car->gear, Gear::Drive);
}

TEST(CarDriving, SteersRightAndLeft) {
  // Multiplying by `dir` lets one set of bounds serve both sides: a heading of -60 degrees on the
  // left run becomes 60.
  for (float dir : {1.0f, -1.0f}) {
    SCOPED_TRACE(dir);
    Drive d;
    d.pedal(1);
    d.run(2);
    d.pedal(0.3f);
    d.steer(dir);
    d.run(1.5);
    EXPECT_NEAR(d.car->steerInput, dir, 1e-3f);
    EXPECT_GT(d.car->wheelSteerAngle(0) * dir, 5.0f) << "front wheels turned";
    const Vec3 fwd = d.car->object().forward();
    // The angle is measured from +Z towards +X: a forward of (1, 0, 0) gives 90. It wraps at 180
    // degrees, so a car turned further than that would show the opposite sign, and the upper bound
    // of 150 keeps clear of this.
    const float heading = std::atan2(fwd.x, fwd.z) * kRadToDeg;  // + is to the right
    EXPECT_GT(heading * dir, 30.0f);
    EXPECT_LT(heading * dir, 150.0f);
    EXPECT_GT(d.pos().x * dir, 2.0f);
    EXPECT_GT(d.car->object().up().y, 0.95f) << "stays on its wheels";
  }
}

TEST(CarDriving, ControlSwitchOffIgnoresTheDriver) {
  Drive d;
  // Control is taken away before the axes are queued, so no frame sees the driver's input with
  // control on.
  d.car->canControl = false;
  d.pedal(1);
  d.steer(1);
  d.run(3);
  EXPECT_LT(d.car->currentSpeed, 0.5f);
  // Subtracting the car's own height leaves the flat distance from the origin, so the ride height
  // on the suspension does not count as movement.
  EXPECT_LT((d.pos() - Vec3{0, d.pos().y, 0}).length(), 0.1f);
  EXPECT_EQ(d.car->steerInput, 0.0f);
  // Both axes are still held from above. Giving control back is enough to set the car moving, with
  // no new input.
  d.car->canControl = true;
  d.run(2);
  EXPECT_GT(d.car->currentSpeed, 10.0f);
}

TEST(CarDriving, EngineOffStopsPullingAtOnce) {
  Drive d;
  d.pedal(1);
  d.run(3);
  d.car->engineRunning = false;
  // The pedal stays down throughout, so from here on only the engine switch can keep the car from
  // pulling.
  d.game.step(2);
  EXPECT_EQ(d.car->engineRpm, 0.0f);
  float last = d.car->currentSpeed;
  for (int i = 0; i < 120; ++i) {
    d.game.step();
    // Each frame is compared with the one before it. The 0.01 km/h of slack absorbs physics
    // jitter, and over 120 frames it could add up to no more than 1.2 km/h.
    EXPECT_LE(d.car->currentSpeed, last + 0.01f) << "frame " << i;
    last = d.car->currentSpeed;
  }
}

TEST(CarDriving, StartEngineMessageRunsTheEngineAfterTheDelay) {
  // The type has to be known before Drive loads the scene, because the scene text names PlayProbe
  // as a component.
  registerTypes<PlayProbe>();
  Drive d("\"engineRunning\": false, \"engineStartDelay\": 1.0, \"engineStartSound\": \"StartSound\"",
          R"(, { "name": "StartSound", "components": [ { "type": "PlayProbe" } ] })");
  auto* sound = d.game.find("StartSound")->getComponent<PlayProbe>();
  SceneObject* carObj = &d.car->object();
  EXPECT_EQ(carObj->sendMessage("StartEngine", {}, true), 1);
  // No frame has run since the message, so the starting state and the sound come from the call
  // itself, not from a later update.
  EXPECT_TRUE(d.car->engineStarting);
  EXPECT_FALSE(d.car->engineRunning);
  EXPECT_EQ(sound->plays, 1);
  carObj->sendMessage("StartEngine");
  EXPECT_EQ(sound->plays, 1) << "a second request while starting changes nothing";
  d.pedal(1);
  // 0.8 s is still inside the 1.0 s delay. The further 0.4 s below brings the total to 1.2 s, just
  // past it.
  d.run(0.8);
  EXPECT_FALSE(d.car->engineRunning);
  EXPECT_LT(d.car->currentSpeed, 0.5f) << "no drive while the engine is starting";
  d.run(0.4);
  EXPECT_TRUE(d.car->engineRunning);
  EXPECT_FALSE(d.car->engineStarting);
  d.run(2);
  EXPECT_GT(d.car->currentSpeed, 10.0f);

  // Taking control away while it is starting (the driver got out) cancels the start.
  d.car->KillEngine();
  d.car->StartEngine();
  // One frame passes with the start under way, so control is lost during the start and not before
  // it.
  d.game.step();
  d.car->canControl = false;
  // Two seconds is twice the start delay, so a start that had not been cancelled would have
  // finished by now.
  d.run(2);
  EXPECT_FALSE(d.car->engineRunning);
  EXPECT_FALSE(d.car->engineStarting);
}

TEST(CarDriving, BrakePedalAtAStandstillReverses) {
  Drive d;
  d.pedal(-1);
  const float top = d.run(8);
  EXPECT_EQ(d.car->gear, Gear::Reverse);
  // forwardSpeed() carries a sign, negative when rolling backwards, while the limit on the next
  // line is a positive number.
  EXPECT_LT(d.car->forwardSpeed(), -20.0f);
  EXPECT_LE(top, d.car->maxReverseSpeed + 0.5f);
  EXPECT_LT(d.pos().z, -20.0f);
  // The upper pedal brakes, then selects Drive again.
  d.pedal(1);
  // Six seconds have to cover both halves: braking from reverse speed to rest, then pulling away
  // forwards.
  d.run(6);
  EXPECT_EQ(d.car->gear, Gear::Drive);
  EXPECT_GT(d.car->forwardSpeed(), 5.0f);
}

TEST(CarDriving, WrittenSpeedAndTopSpeedTakeEffect) {
  // What a nitro boost does: raise the top speed by half and write the current speed.
  Drive d("\"topSpeed\": 80");
  d.pedal(1);
  d.run(10);
  ASSERT_NEAR(d.car->currentSpeed, 80.0f, 3.0f);
  d.car->topSpeed *= 1.5f;
  // This reads the raised limit, so it must follow the line above: 80 * 1.5 = 120 km/h.
  d.car->currentSpeed = d.car->topSpeed;
  d.game.step(2);
  EXPECT_NEAR(d.car->currentSpeed, 120.0f, 2.0f);
  // A forward z above 0.99 keeps the car within about 8 degrees of its first heading, so the
  // sudden speed has not swung it round.
  EXPECT_GT(d.car->object().forward().z, 0.99f);
  // With the old limit back and the pedal released, the speed has to fall from about 120 to below
  // 110 within five seconds.
  d.car->topSpeed = 80;
  d.pedal(0);
  d.run(5);
  EXPECT_LT(d.car->currentSpeed, 110.0f) << "coasts down from the boost, bumpers and doors still on";
  EXPECT_FALSE(d.game.log().contains("Joint broke")) << "the boost costs no parts";
}

TEST(CarDriving, DashboardShowsTheCarUnderControl) {
  Drive d("", R"(, { "name": "Dashboard", "components": [ { "type": "VehicleDashboard" } ] })");
  auto* dash = d.game.find("Dashboard")->getComponent<VehicleDashboard>();
  // The dashboard names no car in the scene text; after one frame it already shows the values of
  // the one being driven.
  d.game.step();
  EXPECT_EQ(dash->gear, "1");
  EXPECT_NEAR(dash->rpm, d.car->idleRpm, 1.0f);
  d.pedal(1);
  d.run(5);
  EXPECT_NEAR(dash->speed, d.car->currentSpeed, 0.01f);
  EXPECT_GT(dash->rpm, 1000.0f);
  EXPECT_EQ(dash->topSpeed, d.car->topSpeed);
  d.pedal(0);
  // With the engine killed the display shows "N" and zero revs. Gear 2 below shows "P" though the
  // engine is still off.
  d.car->KillEngine();
  d.game.step();
  EXPECT_EQ(dash->gear, "N");
  EXPECT_EQ(dash->rpm, 0.0f);
  d.car->SetGear(2);
  d.game.step();
  EXPECT_EQ(dash->gear, "P");
}
