// The fuel label's ticks and the nitro key on a car whose controller is switched off, so only the
// nitro changes its speeds.
#include <gtest/gtest.h>

#include "level_objects/fuel_consumption.h"
#include "level_objects/nitro_manager.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "platform/vehicle/car_controller.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// Gravity is off and the car's controller is disabled. The nitro has no car yet, and the tank sets
// no burn per tick, so its label keeps showing the same number until a test changes that.
const char* kScene = R"({ "format": 1, "objects": [
  { "name": "Car", "components": [
      { "type": "Rigidbody", "useGravity": false },
      { "type": "CarController", "enabled": false, "topSpeed": 200,
        "wheels": [ { "position": [-0.8, 0.35, 1.3], "steer": true }, { "position": [0.8, 0.35, 1.3], "steer": true },
                    { "position": [-0.8, 0.35, -1.3], "drive": true }, { "position": [0.8, 0.35, -1.3], "drive": true } ] } ] },
  { "name": "Nitro", "components": [ { "type": "NitroManager" } ] },
  { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ], "children": [
    { "name": "FuelLabel", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] },
  { "name": "Tank", "components": [ { "type": "FuelConsumption", "FuelText": "Canvas/FuelLabel", "Fuel": 37.6 } ] } ] })";

// Loads the scene and runs one frame, so the components have started before a test touches them.
struct Scene {
  TestGame game;
  Scene() {
    std::string errors;
    EXPECT_TRUE(game.loadText(kScene, &errors)) << errors;
    game.step();
  }
  Text* label() { return game.find("Canvas/FuelLabel")->getComponent<Text>(); }
  FuelConsumption* tank() { return game.find("Tank")->getComponent<FuelConsumption>(); }
};
}  // namespace

TEST(Fuel, LabelShowsWholeFuelAndBothTicksRunIndependently) {
  Scene s;
  EXPECT_EQ(s.label()->text, "38") << "37.6 rounds to 38 on the first frame";

  int refreshes = 0;
  // Counts label updates by clearing the text before each frame: if "38" is back afterwards, a
  // tick wrote it in that frame. The comparison adds 1 or 0.
  auto countFor = [&](double seconds) {
    refreshes = 0;
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      s.label()->text.clear();
      s.game.step();
      refreshes += s.label()->text == "38";
    }
    return refreshes;
  };
  s.tank()->StartComsumption();
  EXPECT_EQ(countFor(0.5), 1) << "first tick after 0.1 s";
  s.tank()->StartHeavyComsumption();  // half a second apart, so the two ticks fall in different frames
  EXPECT_EQ(s.game.log().count("HeavyConsumption Tank"), 1);
  // The normal tick, started half a second earlier, falls at 1.1 s and 2.1 s of its own time,
  // inside this window; the heavy tick adds the other two.
  EXPECT_EQ(countFor(2.0), 4) << "each tick twice in two seconds";
  s.tank()->StopComsumption();
  EXPECT_EQ(countFor(2.0), 2) << "the heavy tick keeps running";
  s.tank()->StopHeavyComsumption();
  EXPECT_EQ(countFor(2.0), 0);
}

TEST(Nitro, QRaisesTopSpeedByHalfWhileHeldAndReleaseRestoresIt) {
  Scene s;
  CarController* car = s.game.find("Car")->getComponent<CarController>();
  s.game.press(Key::Q);
  s.game.step();
  EXPECT_FLOAT_EQ(car->topSpeed, 200) << "no car set: the key does nothing";
  s.game.release(Key::Q);
  // The release gets a frame of its own, so that the next press is seen as a new one.
  s.game.step();

  ASSERT_TRUE(callOperation(*s.game.find("Nitro"), "NitroManager", "setCurrentCar", ObjectRef(s.game.find("Car"))));
  EXPECT_TRUE(s.game.log().contains("max speed is :"));
  s.game.press(Key::Q);
  s.game.step();
  // Half of 200 is added once: 200 * 1.5 = 300. Boosting again on each held frame would give 450
  // on the second.
  EXPECT_FLOAT_EQ(car->topSpeed, 300);
  EXPECT_EQ(s.game.log().count("Key up"), 0);
  s.game.step(10);
  EXPECT_FLOAT_EQ(car->topSpeed, 300) << "held: no further boost";
  s.game.release(Key::Q);
  s.game.step();
  EXPECT_FLOAT_EQ(car->topSpeed, 200);
  EXPECT_EQ(s.game.log().count("Key up"), 1);

  // A second boost starts again from the restored top speed.
  s.game.press(Key::Q);
  s.game.step();
  // 300 and not 450 shows that the boost is taken from the restored 200 and does not build up over
  // presses.
  EXPECT_FLOAT_EQ(car->topSpeed, 300);
}

TEST(Nitro, OnScreenAndGamepadButtonBoostsLikeTheKey) {
  Scene s;
  CarController* car = s.game.find("Car")->getComponent<CarController>();
  ASSERT_TRUE(callOperation(*s.game.find("Nitro"), "NitroManager", "setCurrentCar", ObjectRef(s.game.find("Car"))));
  // The button counts as held until a matching false is queued, so it has to be let go explicitly
  // before the key is tried.
  s.game.input().queueButton("Nitro", true);  // what the on-screen nitro control and the right shoulder hold
  s.game.step();
  EXPECT_FLOAT_EQ(car->topSpeed, 300);
  s.game.step(5);
  EXPECT_FLOAT_EQ(car->topSpeed, 300) << "held: no further boost";
  s.game.input().queueButton("Nitro", false);
  s.game.step();
  EXPECT_FLOAT_EQ(car->topSpeed, 200);
  EXPECT_EQ(s.game.log().count("Key up"), 1);

  // The key bound to the button as the game binds it: one press is one boost, not two.
  s.game.input().bindKey("Nitro", Key::Q);
  s.game.press(Key::Q);
  s.game.step();
  // Q now arrives both as a key and as the button in the same frame. Counting both would give 200
  // * 1.5 * 1.5 = 450.
  EXPECT_FLOAT_EQ(car->topSpeed, 300);
  s.game.release(Key::Q);
  s.game.step();
  EXPECT_FLOAT_EQ(car->topSpeed, 200);
}

TEST(Fuel, TicksBurnTheirOwnAmountAndStopAtEmpty) {
  Scene s;
  s.tank()->Fuel = 10;
  s.tank()->FuelPerTick = 1;
  s.tank()->HeavyFuelPerTick = 4;
  s.tank()->StartComsumption();
  s.game.stepSeconds(2.05);  // ticks at 0.1 s and 1.1 s
  // Two ticks of 1 bring 10 down to 8; the third would come at 2.1 s, just after this check.
  EXPECT_FLOAT_EQ(s.tank()->Fuel, 8);
  EXPECT_EQ(s.label()->text, "8");
  s.tank()->StartHeavyComsumption();
  s.game.stepSeconds(2.0);  // two normal and two heavy ticks
  EXPECT_FLOAT_EQ(s.tank()->Fuel, 0) << "8 - 2 - 6 would be below empty";
  EXPECT_EQ(s.label()->text, "0");
  // Both ticks are still switched on for these two seconds, so an empty tank must stay at 0 and
  // not go negative.
  s.game.stepSeconds(2.0);
  EXPECT_FLOAT_EQ(s.tank()->Fuel, 0);
}

TEST(Fuel, NegativeBurnIsASceneLoadErrorNamingTheField) {
  // Each field is spliced into the scene text in turn, so both limits are checked separately.
  // Loading must fail with a message naming both the field and the object.
  for (const char* field : {"FuelPerTick", "HeavyFuelPerTick"}) {
    TestGame game;
    std::string errors;
    EXPECT_FALSE(game.loadText(std::string(R"({ "format": 1, "objects": [ { "name": "Tank", "components": [
        { "type": "FuelConsumption", ")") + field + R"(": -1 } ] } ] })", &errors));
    EXPECT_NE(errors.find(field), std::string::npos) << errors;
    EXPECT_NE(errors.find("Tank"), std::string::npos) << errors;
  }
}
