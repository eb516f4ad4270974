// Where the driver's controls come from: keys' axes, on-screen buttons, and the on-screen wheel or
// device tilt as the main menu's control scheme chooses; and a car driven by on-screen buttons.
#include <gtest/gtest.h>

#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/driver_input.h"
#include "platform/vehicle/steering_settings.h"
#include "test_game.h"
#include "vehicle_scene.h"

using namespace zelk;
using namespace zelk::test;

TEST(SteeringSettings, ControlSchemesSetTheSharedSettings) {
  // The last row is a scheme number outside 0 to 2, which must fall back to the touch buttons.
  struct Case {
    int scheme;
    bool tilt, wheel;
    MobileController kind;
  } cases[] = {{0, false, false, MobileController::TouchButtons},
               {1, false, true, MobileController::SteeringWheel},
               {2, true, false, MobileController::TiltSensor},
               {7, false, false, MobileController::TouchButtons}};
  for (auto& c : cases) {
    // Fresh settings for each row, so nothing is left over from the scheme before.
    SteeringSettings s;
    s.applyControlScheme(c.scheme);
    EXPECT_EQ(s.useTiltSteering, c.tilt) << c.scheme;
    EXPECT_EQ(s.useSteeringWheelSteering, c.wheel) << c.scheme;
    EXPECT_EQ(s.mobileController, c.kind) << c.scheme;
  }
}

TEST(DriverInput, EverySourceCountsAndTheStrongestWins) {
  TestGame game;
  Input& in = game.input();
  // `buttons` keeps its defaults. The same input is read through the three settings, so
  // differences in the result come from the scheme alone.
  SteeringSettings buttons, wheel, tilt;
  wheel.applyControlScheme(1);
  tilt.applyControlScheme(2);

  in.queueAxis("SteeringWheel", 0.6f);
  in.queueAxis("Acceleration X", -0.25f);
  in.queueButton("Throttle", true);
  in.queueButton("SteerLeft", true);
  // Queued values reach the Input state during a step, so each group of changes needs one before
  // it is read.
  game.step();
  DriverInput d = readDriverInput(in, buttons);
  EXPECT_EQ(d.throttle, 1.0f);
  EXPECT_EQ(d.brake, 0.0f);
  EXPECT_EQ(d.steer, -1.0f) << "the left button; the wheel and tilt are not in use";
  // Only the button is released. The wheel's 0.6 and the tilt's -0.25 are still held, and the
  // reads below show which settings let them through.
  in.queueButton("SteerLeft", false);
  game.step();
  EXPECT_EQ(readDriverInput(in, buttons).steer, 0.0f);
  EXPECT_FLOAT_EQ(readDriverInput(in, wheel).steer, 0.6f);
  EXPECT_FLOAT_EQ(readDriverInput(in, tilt).steer, -0.5f) << "a quarter g of tilt is half lock";

  in.queueButton("Throttle", false);
  // One axis feeds both pedals: -0.7 becomes a brake of 0.7 and a throttle of 0.
  in.queueAxis("Vertical", -0.7f);
  in.queueAxis("Horizontal", 0.9f);
  in.queueButton("Handbrake", true);
  game.step();
  // The wheel is still at 0.6 from the first group, so two live sources compete here and the
  // larger one is taken.
  d = readDriverInput(in, wheel);
  EXPECT_EQ(d.throttle, 0.0f);
  EXPECT_FLOAT_EQ(d.brake, 0.7f);
  EXPECT_FLOAT_EQ(d.steer, 0.9f) << "the keys' axis beats the wheel's 0.6";
  EXPECT_TRUE(d.handbrake);
}

TEST(DriverInput, OnScreenButtonsDriveTheCarAndTheHandbrakeHoldsIt) {
  TestGame game;
  ASSERT_TRUE(game.loadText(carScene()));
  auto* car = game.find("Car")->getComponent<CarController>();
  game.stepSeconds(1);
  game.input().queueButton("Throttle", true);
  game.stepSeconds(3);
  EXPECT_GT(car->currentSpeed, 30.0f);
  // The throttle must be let go first, so that the handbrake is tested against a rolling car and
  // not against the engine.
  game.input().queueButton("Throttle", false);
  game.input().queueButton("Handbrake", true);
  game.step(3);  // at least one physics step reads it
  EXPECT_TRUE(car->handbrakeInput);
  game.stepSeconds(6);
  EXPECT_LT(car->currentSpeed, 0.5f);
}

TEST(CarDriving, IdenticalRunsEndIdentically) {
  // Each run builds its own game and returns only the final position, so the second starts from
  // the same state as the first.
  auto run = [] {
    TestGame game;
    EXPECT_TRUE(game.loadText(carScene()));
    game.input().queueAxis("Vertical", 1);
    game.input().queueAxis("Horizontal", 0.3f);
    game.stepSeconds(6);
    return game.find("Car")->position();
  };
  const Vec3 a = run(), b = run();
  // Exact equality with no tolerance: the same inputs must give the same physics to the last bit.
  EXPECT_EQ(a, b);
  // Guards against an empty pass, since two cars that never moved would also end in the same
  // place.
  EXPECT_GT(a.length(), 20.0f);
}

TEST(DriverInput, AKeyboardOrGamepadInUseOverridesTiltAndTheWheelUntilTheScreenIsTouched) {
  struct Case {
    int scheme;
    const char* axis;
    float value;
    float steer;  // when the phone's own steering counts
  };
  // Tilt counts double, so 0.25 becomes 0.5; the on-screen wheel's 0.6 passes unchanged.
  const Case cases[] = {{2, "Acceleration X", 0.25f, 0.5f}, {1, "SteeringWheel", 0.6f, 0.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scheme);
    TestGame game;
    Input& in = game.input();
    SteeringSettings settings;
    settings.applyControlScheme(c.scheme);
    in.queueAxis(c.axis, c.value);
    game.step();
    EXPECT_FLOAT_EQ(readDriverInput(in, settings).steer, c.steer) << "nothing else used yet";

    // The axis is queued once and held from here on. The steering changes only with the kind of
    // device used last: key, then touch, then gamepad, in that order.
    game.tap(Key::W);
    EXPECT_EQ(readDriverInput(in, settings).steer, 0.0f) << "the keyboard is in use";
    PointerEvent touch;
    // The flag marks the pointer event as a finger on the screen, which is what hands steering
    // back to the phone.
    touch.touch = true;
    in.queuePointer(touch);
    game.step();
    EXPECT_FLOAT_EQ(readDriverInput(in, settings).steer, c.steer) << "a touch hands back to the phone";
    in.queueGamepadButton(0, true);
    game.step();
    EXPECT_EQ(readDriverInput(in, settings).steer, 0.0f) << "the gamepad is in use";
  }
}
