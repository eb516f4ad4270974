// A scripted headless run: the car drives over a ramp, flies, lands on its wheels and stops.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/files.h"
#include "platform/core/input_script.h"
#include "platform/core/scene_file.h"
#include "platform/vehicle/car_controller.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

TEST(RampRun, ScriptedDriveJumpsTheRampAndLands) {
  TestGame game;
  auto scene = Files::readResource("tests/vehicle/ramp_jump.json");
  auto script = Files::readResource("tests/vehicle/ramp_jump.script");
  // Both resources are checked here because they are dereferenced below.
  ASSERT_TRUE(scene && script);
  std::string errors;
  ASSERT_TRUE(game.loadText(*scene, &errors)) << errors;
  std::vector<ScriptEvent> events;
  std::vector<std::string> problems;
  ASSERT_TRUE(parseInputScript(*script, events, problems));
  // The player must be in the engine before the first step, so that the script's events are played
  // from the start of the run.
  game.engine().addModule(std::make_shared<InputScriptPlayer>(events));

  auto* car = game.find("Car")->getComponent<CarController>();
  SceneObject& o = car->object();
  int airborneFrames = 0;
  float peak = 0, launchSpeed = 0;
  bool landed = false;
  // Ends when the script asks to quit, or after 14 s (840 frames) if it never does; the check
  // after the loop tells the two apart.
  for (int frame = 0; frame < 60 * 14 && !game.engine().quitRequested(); ++frame) {
    game.step();
    peak = std::max(peak, o.position().y);
    // Frames with no wheel down count only past z 30, so a hop near the start is not taken for the
    // jump.
    if (car->wheelsOnGround() == 0 && o.position().z > 30) {
      // Taken on the first counted frame alone, before the counter rises, so it holds the speed at
      // take-off and not one from later in the flight.
      if (airborneFrames == 0) launchSpeed = car->currentSpeed;
      ++airborneFrames;
    } else if (airborneFrames > 30 && car->wheelsOnGround() == 4) {
      // Needs more than 30 airborne frames first and then four wheels down at once, so a bounce on
      // the ramp or a touch with one wheel does not count.
      landed = true;
    }
  }
  EXPECT_TRUE(game.engine().quitRequested()) << "the script ran to its end";
  EXPECT_GT(launchSpeed, 60.0f);
  EXPECT_GT(airborneFrames, 30) << "half a second in the air or more";
  EXPECT_GT(peak, 2.5f) << "well above the top of the ramp";
  EXPECT_TRUE(landed);
  EXPECT_GT(o.position().z, 60.0f) << "landed well beyond the ramp";
  EXPECT_GT(o.up().y, 0.95f) << "on its wheels";
  // `landed` stays true once set, so this looks again at the end: the car must still be standing
  // on its wheels after braking.
  EXPECT_EQ(car->wheelsOnGround(), 4);
  EXPECT_LT(car->currentSpeed, 2.0f) << "braked to a stop";
  EXPECT_NEAR(o.position().x, 0.0f, 1.0f) << "kept straight";
  EXPECT_FALSE(game.log().contains("Vehicle part broke off")) << "a clean landing costs no parts";
}
