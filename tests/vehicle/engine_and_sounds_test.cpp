// Engine button, gear indicator, steering wheel, blinking parts and the scene sounds, driven
// through small scenes in the running engine.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/car_controller.h"
#include "test_game.h"
#include "vehicle/engine_start.h"
#include "vehicle/sound_controllers.h"
#include "vehicle/steering_wheel_rotation.h"
#include "vehicle/vehicle_effect.h"

using namespace zelk;
using namespace zelk::test;


// The button's own image colour tells which look is on: red in this scene, so it begins with the
// engine-off look.
TEST(EngineStart, PressesFlipBetweenEngineOffAndEngineOnLooks) {
  TestGame game;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
      { "name": "Controls" },
      { "name": "Lamp", "components": [ { "type": "RectTransform" }, { "type": "Image", "color": [1, 1, 1, 1] } ] },
      { "name": "Caption", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "START" } ] },
      { "name": "Button", "components": [
          { "type": "RectTransform" }, { "type": "Image", "color": [1, 0, 0, 1] }, { "type": "Animator" },
          { "type": "EngineStart", "img": "Button", "text": "Caption", "indicator": "Lamp",
            "indicatorPressedColor": [1, 0.5, 0, 1], "CarControls": "Controls" } ] } ] })"));
  // The first frame applies the starting look: the lamp, white in the scene, turns cyan and the
  // controls, active in the scene, are hidden.
  game.step();
  auto* button = game.find("Button")->getComponent<EngineStart>();
  auto* img = game.find("Button")->getComponent<Image>();
  auto* caption = game.find("Caption")->getComponent<Text>();
  auto* lamp = game.find("Lamp")->getComponent<Image>();
  SceneObject* controls = game.findAny("Controls");
  EXPECT_EQ(lamp->color, EngineStart::kCyan);
  EXPECT_FALSE(controls->activeSelf()) << "hidden until the first press";

  button->ButtonClick();
  EXPECT_EQ(img->color, EngineStart::kGreen);
  EXPECT_EQ(caption->text, "STOP");
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_FALSE(game.find("Button")->getComponent<Animator>()->enabled()) << "the attention animation stops";

  // The image is green now, so this press goes the other way and undoes caption, colour and
  // controls together.
  button->ButtonClick();
  EXPECT_EQ(img->color, EngineStart::kRed);
  EXPECT_EQ(caption->text, "START");
  EXPECT_FALSE(controls->activeSelf());

  img->color = Color{0, 0, 1, 1};  // recoloured by something else: neither green nor red
  // A press leads to red from green alone. Any other colour tried here, red or this blue, counts
  // as engine off and leads to green.
  button->ButtonClick();
  EXPECT_EQ(img->color, EngineStart::kGreen);
  EXPECT_EQ(caption->text, "STOP");

  // The indicator flips by itself between cyan and the indicatorPressedColor of the scene,
  // whatever the engine look is.
  button->IndicatorClick();
  EXPECT_EQ(lamp->color, (Color{1, 0.5f, 0, 1}));
  button->IndicatorClick();
  EXPECT_EQ(lamp->color, EngineStart::kCyan);
}

// The green image stands for the engine-on look, so the first frame must override the scene: the
// inactive controls are shown and the caption "Engine" becomes "STOP".
TEST(EngineStart, EngineOnLookShowsTheControlsFromTheFirstFrameAndTheFirstPressStops) {
  TestGame game;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
      { "name": "Controls", "active": false },
      { "name": "Caption", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "Engine" } ] },
      { "name": "Button", "components": [
          { "type": "RectTransform" }, { "type": "Image", "color": [0, 1, 0, 1] },
          { "type": "EngineStart", "img": "Button", "text": "Caption", "CarControls": "Controls" } ] } ] })"));
  game.step();
  auto* button = game.find("Button")->getComponent<EngineStart>();
  auto* caption = game.find("Caption")->getComponent<Text>();
  SceneObject* controls = game.findAny("Controls");
  EXPECT_TRUE(controls->activeSelf()) << "the engine-on look starts with the controls shown";
  EXPECT_EQ(caption->text, "STOP");

  button->ButtonClick();
  EXPECT_EQ(game.find("Button")->getComponent<Image>()->color, EngineStart::kRed);
  EXPECT_EQ(caption->text, "START");
  EXPECT_FALSE(controls->activeSelf());
}

// The component has no image, caption, lamp, controls or animator to work on. Both presses must
// cope with the null references, and the missing image is reported in the log.
TEST(EngineStart, WithoutOptionalPartsStartsAndPressesSafely) {
  TestGame game;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
      { "name": "Button", "components": [ { "type": "EngineStart" } ] } ] })"));
  game.step();
  auto* button = game.find("Button")->getComponent<EngineStart>();
  button->ButtonClick();
  button->IndicatorClick();
  EXPECT_TRUE(game.log().contains("no img set"));
}

// The scene wires the scrollbar's onValueChanged to GearSettings on the same object, so setting
// the bar's value is what drives the lights.
TEST(GearSettings, SliderValueLightsOneIndicator) {
  TestGame game;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
      { "name": "D" }, { "name": "P", "active": false }, { "name": "R", "active": false },
      { "name": "Lever", "components": [
          { "type": "RectTransform" },
          { "type": "Scrollbar", "onValueChanged": [ { "target": "Lever", "component": "GearSettings",
                                                        "method": "OnValueChanged" } ] },
          { "type": "GearSettings", "D": "D", "P": "P", "R": "R" } ] } ] })"));
  game.step();
  auto* bar = game.find("Lever")->getComponent<Scrollbar>();
  SceneObject* d = game.findAny("D");
  SceneObject* p = game.findAny("P");
  SceneObject* r = game.findAny("R");
  // The rows depend on their order, as each starts from the lights the previous one left. The
  // value 0 lights D, 0.5 lights P and 1 lights R; 0.25 changes nothing, so it shows R after 1 but
  // D after 0.
  struct Case {
    float value;
    bool d, p, r;
  } cases[] = {{1, false, false, true}, {0.25f, false, false, true},  // between steps: unchanged
               {0.5f, false, true, false}, {0.75f, false, true, false}, {0, true, false, false},
               {0.25f, true, false, false}};
  for (auto& c : cases) {
    bar->SetValue(c.value);
    EXPECT_EQ(d->activeSelf(), c.d) << c.value;
    EXPECT_EQ(p->activeSelf(), c.p) << c.value;
    EXPECT_EQ(r->activeSelf(), c.r) << c.value;
  }
}

namespace {
// A car body moving at a set speed without gravity, with a steering wheel in its cab. The car
// controller is switched off so the steering input stays as the test sets it.
struct WheelScene {
  TestGame game;
  // These pointers are borrowed from the scene in game and last as long as that scene stays
  // loaded.
  SteeringWheelRotation* wheel = nullptr;
  CarController* car = nullptr;
  Rigidbody* body = nullptr;
  SceneObject* model = nullptr;
  // The flag goes into the scene text before loading, so the component has it from its first
  // frame.
  explicit WheelScene(bool controlled = true) {
    std::string text = R"({ "format": 1, "objects": [
        { "name": "Car", "components": [
            { "type": "Rigidbody", "useGravity": false },
            { "type": "CarController", "enabled": false,
              "wheels": [ { "position": [-0.8, 0.35, 1.3], "steer": true }, { "position": [0.8, 0.35, 1.3], "steer": true },
                          { "position": [-0.8, 0.35, -1.3], "drive": true }, { "position": [0.8, 0.35, -1.3], "drive": true } ] } ],
          "children": [ { "name": "Wheel", "rotation": [20, 0, 0] } ] },
        { "name": "Cab", "components": [ { "type": "SteeringWheelRotation", "steerWheel": "Car/Wheel",
                                           "RB": "Car", "controlled": CONTROLLED } ] } ] })";
    // The search is case-sensitive and so passes over the "controlled" key to the placeholder in
    // capitals. The 10 is the placeholder's length and has to change with it.
    text.replace(text.find("CONTROLLED"), 10, controlled ? "true" : "false");
    std::string errors;
    // EXPECT and not ASSERT, because a fatal gtest assertion returns from the function and cannot
    // be used in a constructor.
    EXPECT_TRUE(game.loadText(text, &errors)) << errors;
    wheel = game.find("Cab")->getComponent<SteeringWheelRotation>();
    car = game.find("Car")->getComponent<CarController>();
    body = game.find("Car")->getComponent<Rigidbody>();
    model = game.find("Car/Wheel");
  }
  // Gives the turn in degrees that the component added to the wheel. Undoing the scene's 20 degree
  // tilt leaves a rotation about the local y axis, where y is sin(a/2) and w is cos(a/2), so twice
  // their atan2 is a. The 20 must match the wheel's rotation in the scene text.
  float wheelYaw() const {
    Quat local = Quat::euler({20, 0, 0}).inverse() * model->localRotation();
    return 2.0f * std::atan2(local.y, local.w) * 180.0f / float(M_PI);
  }
};
}  // namespace

TEST(SteeringWheelRotation, FullLockAtStandstillEasesTowardsThreeHundredTwentyDegrees) {
  WheelScene s;
  // Full lock to one side; with the car standing still the wheel aims at 320 degrees.
  s.car->steerInput = 1;
  s.game.step();
  EXPECT_NEAR(s.wheel->steerWheelAngle, 320.0f / 60.0f, 0.01f) << "1/60 of the way on the first frame";
  EXPECT_NEAR(s.wheelYaw(), s.wheel->steerWheelAngle, 0.01f);
  s.car->steerInput = 1;
  s.game.step();
  // Each frame covers 1/60 of what is left and not a fixed amount: 5.33 degrees first, then 5.33 +
  // 314.67 / 60, about 10.58.
  float expected = 320.0f / 60 + (320 - 320.0f / 60) / 60;
  EXPECT_NEAR(s.wheel->steerWheelAngle, expected, 0.02f);
}

// Collects the times at which the random offset changes over 600 frames, then checks the gaps
// between them. The offset and the angle are bounded on every frame.
TEST(SteeringWheelRotation, AtHundredKmhWithoutSteeringItWobblesWithinFortyDegrees) {
  WheelScene s;
  std::vector<double> redraws;
  float lastOffset = 0;
  for (int i = 0; i < 600; ++i) {
    // Set again before every step, so that the physics cannot slow the body. 100 km/h is 100 /
    // 3.6, about 27.8 m/s.
    s.body->velocity = {0, 0, 100 / 3.6f};
    s.car->steerInput = 0;
    s.game.step();
    EXPECT_NEAR(s.wheel->speed, 100, 0.5f);
    EXPECT_LE(std::fabs(s.wheel->steerwheelOffset), 40.0f + 0.2f);
    EXPECT_LE(std::fabs(s.wheel->steerWheelAngle), 40.0f + 0.2f);
    // A redraw is seen as a changed offset and dated by its frame. Since lastOffset starts at 0,
    // the first offset drawn counts as well.
    if (s.wheel->steerwheelOffset != lastOffset) redraws.push_back(i * s.game.dt);
    lastOffset = s.wheel->steerwheelOffset;
  }
  // Gaps of at most about one second over ten seconds give more than eight redraws. The assertion
  // also guards front() below against an empty list.
  ASSERT_GE(redraws.size(), 8u);
  EXPECT_NEAR(redraws.front(), 1 * s.game.dt, 1e-6) << "the first offset is drawn on the second frame";
  for (size_t i = 1; i < redraws.size(); ++i) {
    EXPECT_GE(redraws[i] - redraws[i - 1], 0.2 - 1e-6);
    // Redraws happen on frames, so a wait of a full second can end up to one frame late; that is
    // the extra dt.
    EXPECT_LE(redraws[i] - redraws[i - 1], 1.0 + s.game.dt + 1e-6);
  }
}

// Steers at full lock for 30 frames. The yaw is measured against the scene's own tilt, so 0 means
// the model has not moved at all.
TEST(SteeringWheelRotation, UncontrolledWheelKeepsItsSceneRotation) {
  WheelScene s(false);
  for (int i = 0; i < 30; ++i) {
    s.car->steerInput = 1;
    s.game.step();
  }
  EXPECT_NEAR(s.wheelYaw(), 0, 1e-3f);
  EXPECT_EQ(s.wheel->steerWheelAngle, 0);
}

TEST(VehicleEffect, BlinksEveryFifthOfASecondAndStopShowsEverything) {
  TestGame game;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
      { "name": "Lamp" }, { "name": "Beacon" },
      { "name": "Bus", "components": [ { "type": "VehicleEffect", "Meshes": ["Lamp", "Beacon"] } ] } ] })"));
  game.step();
  auto* fx = game.find("Bus")->getComponent<VehicleEffect>();
  SceneObject* lamp = game.find("Lamp");
  SceneObject* beacon = game.find("Beacon");
  fx->StartBlinking();
  // The flips fall at 0.2, 0.4 and 0.6 s. The checks sit at 0.15, 0.25, 0.45 and 0.65 s, each 0.05
  // s away from a flip, so frame rounding cannot change what they see.
  game.stepSeconds(0.15);
  EXPECT_TRUE(lamp->activeSelf());
  game.stepSeconds(0.1);  // 0.25 s
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_FALSE(beacon->activeSelf());
  game.stepSeconds(0.2);  // 0.45 s
  EXPECT_TRUE(lamp->activeSelf());
  game.stepSeconds(0.2);  // 0.65 s
  EXPECT_FALSE(lamp->activeSelf());

  // Called while both parts are hidden, so it has to bring them back itself as well as end the
  // blinking.
  fx->StopBlinking();
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_TRUE(beacon->activeSelf());
  game.stepSeconds(1);
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_FALSE(fx->blinking());
}

TEST(VehicleEffect, TwoStartsRunTwoRoutinesThatBothFlipAndOneStopEndsBoth) {
  TestGame game;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
      { "name": "Lamp" },
      { "name": "Bus", "components": [ { "type": "VehicleEffect", "Meshes": ["Lamp"] } ] } ] })"));
  game.step();
  auto* fx = game.find("Bus")->getComponent<VehicleEffect>();
  fx->StartBlinking();
  // The second start does not replace the first. Both routines flip the same value and the same
  // lamp.
  fx->StartBlinking();
  game.stepSeconds(0.25);
  // Both stepped once: the first hid the lamp and set value, the second showed it and cleared it.
  EXPECT_FALSE(fx->value);
  EXPECT_TRUE(game.findAny("Lamp")->activeSelf());
  // Nothing else in this scene starts a routine, so the engine's list counts the blinkers alone.
  EXPECT_EQ(game.engine().routines().size(), 2u);
  fx->StopBlinking();
  EXPECT_EQ(game.engine().routines().size(), 0u);
  bool before = fx->value;
  game.stepSeconds(0.5);
  EXPECT_EQ(fx->value, before) << "stopped routines flip nothing";
}

TEST(SceneSounds, BackgroundLoopStartsAfterATenthAndClickPlaysFromTheStart) {
  TestGame game;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
      { "name": "Bus", "components": [ { "type": "BusSoundController",
                                         "BgSourceClip": "sounds/Effects/Vehicle/EngineLoop.wav" } ] },
      { "name": "Silent", "components": [ { "type": "BusSoundController" } ] },
      { "name": "Sounds", "components": [ { "type": "SoundController",
                                            "ButtonAudioClip": "sounds/Effects/Clicks/ClickSound.wav" } ] },
      { "name": "NoClick", "components": [ { "type": "SoundController" } ] } ] })"));
  // One frame is enough to create the sources, but the background loop waits a tenth of a second
  // before it plays.
  game.step();
  auto* bus = game.find("Bus")->getComponent<BusSoundController>();
  ASSERT_NE(bus->BgSource.get(), nullptr);
  EXPECT_TRUE(bus->BgSource->loop);
  EXPECT_FALSE(bus->BgSource->isPlaying());
  // With the frame already run this makes about 0.14 s, past the delay of 0.1 s.
  game.stepSeconds(0.12);
  EXPECT_TRUE(bus->BgSource->isPlaying());
  EXPECT_NE(game.find("Silent")->getComponent<BusSoundController>()->BgSource.get(), nullptr)
      << "a source is made also without a clip";

  auto* sounds = game.find("Sounds")->getComponent<SoundController>();
  AudioSource* click = sounds->ButtonAudioSource.get();
  ASSERT_NE(click, nullptr);
  EXPECT_FALSE(click->isPlaying());
  EXPECT_FALSE(click->loop);
  EXPECT_EQ(click->rolloffMode, AudioRolloffMode::Linear);
  // Calls the method by component and method name, so the check also covers that it can be reached
  // by name; false would mean the call was not made.
  ASSERT_TRUE(callOperation(*game.find("Sounds"), "SoundController", "ButtonClick", {}));
  EXPECT_TRUE(click->isPlaying());
  EXPECT_FLOAT_EQ(click->time(), 0);

  auto* none = game.find("NoClick")->getComponent<SoundController>();
  // Unlike the bus controller, this one makes no source when it has no clip, neither in its field
  // nor on the object.
  EXPECT_EQ(none->ButtonAudioSource.get(), nullptr);
  EXPECT_EQ(game.find("NoClick")->getComponent<AudioSource>(), nullptr);
  // Pressing without a source must do no more than log, the second time as well as the first.
  none->ButtonClick();
  none->ButtonClick();
  EXPECT_TRUE(game.log().contains("no click clip set"));
}
