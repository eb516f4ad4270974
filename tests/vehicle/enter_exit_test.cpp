// Walking up to a vehicle, getting in and out, with real physics: the sedan template stands on
// flat ground facing +Z, the on-foot character stands to its left facing it (+X).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/physics/joints.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_camera.h"
#include "test_game.h"
#include "vehicle/enter_exit_car.h"
#include "vehicle/enter_exit_player.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Runs enter and exit cases on a JSON scene that scene() puts together, loaded into a TestGame.
// Buttons, axes and pointers are queued first and reach the game with the next step, so input and
// stepping alternate throughout. The checks then read component fields, active flags and the text
// log, which together show who is in the vehicle and who has control. Physics needs a few frames
// to settle after loading, hence the short stepSeconds calls before positions or the prompt are
// judged. The screen size is shared by all tests, so the one that changes it sets it back at its
// end.
constexpr float kSedanHalfWidth = 0.925f;  // metres, the sedan's body half width


// A virtual button pressed for one frame and released on the next (the release is what counts).
void pressButton(TestGame& g, const char* name) {
  // Down and up each get their own step, so every call moves the game on by two frames; a rolling
  // car or a settling character moves meanwhile.
  g.input().queueButton(name, true);
  g.step();
  g.input().queueButton(name, false);
  g.step();
}

// `gap`: metres between the ray's origin and the sedan's left side. `carComponents` are added
// to the sedan's root; `extra` more objects (leading comma).
const char* kEnterExitCar = R"({ "type": "EnterExitCar", "player": "Walker", "PlayerControls": "Joystick",
    "InsideDriver": "Car/Driver" })";

// Builds the scene by splicing text. `carComponents` goes unchanged into the car's component
// array, so an empty string gives a sedan without EnterExitCar. `extra` follows the Walker's
// closing brace directly. The last test searches this text for the bare Joystick and
// thirdPersonInput entries to replace them, so their spelling and spacing must stay as they are.
std::string scene(float gap, const std::string& carComponents = kEnterExitCar, const std::string& extra = "") {
  // For a gap of 1.5 the ray starts at x = -0.925 - 1.5 = -2.425 and the Walker stands 0.4 further
  // left, at -2.825. Its Chest child lies 0.4 ahead of it, and the yaw of 90 turns that offset to
  // +X, which brings the chest back to -2.425.
  const float rayX = -kSedanHalfWidth - gap;
  // ChaseCam and EnterButton start switched off, as they would be for a player on foot. The
  // camera's switch count starts at 3 so that its reset to 0 on entry can be seen.
  return R"({ "format": 1, "objects": [
    { "name": "Ground", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [400, 1, 400] } ] },
    { "name": "MainCam", "tag": "MainCamera", "position": [-8, 3, 0], "rotation": [10, 90, 0],
      "components": [ { "type": "Camera" } ] },
    { "name": "ChaseCam", "active": false, "components": [ { "type": "VehicleCamera", "cameraSwitchCount": 3 } ] },
    { "name": "Dash", "components": [ { "type": "VehicleDashboard" } ] },
    { "name": "Damage", "tag": "DamageManager", "components": [ { "type": "DamageManager" } ] },
    { "name": "Joystick" }, { "name": "EnterButton", "active": false },
    { "template": "templates/vehicles/electricsedan.json", "name": "Car", "position": [0, 0.3, 0],
      "components": [ )" + carComponents + R"( ],
      "children": [ { "name": "Driver", "active": false } ] },
    { "name": "Walker", "tag": "Player", "position": [)" + std::to_string(rayX - 0.4f) + R"(, 0.05, 0], "rotation": [0, 90, 0],
      "components": [ { "type": "Rigidbody", "mass": 70, "freezeRotation": true },
                      { "type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0], "friction": 0 },
                      { "type": "ThirdPersonUserControl" }, { "type": "ThirdPersonCharacter" },
                      { "type": "thirdPersonInput" }, { "type": "EnterExitCharacter" },
                      { "type": "EnterExitPlayer", "RayStart": "Walker/Chest", "EnterUI": "EnterButton" } ],
      "children": [ { "name": "Chest", "position": [0, 0.8, 0.4] } ] })" +
         extra + R"( ] })";
}

}  // namespace

// The two gaps lie on either side of the seeker's reach, so changing that reach below 1.5 m or
// above 2.5 m fails one of them.
TEST(EnterExit, PromptOnlyWithinReachAndOnTheVehiclesChildParts) {
  struct Case {
    float gap;
    bool prompt;
  } cases[] = {{1.5f, true}, {2.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gap " << c.gap);
    // A new game for each case starts with an empty log, which the count of found vehicles depends
    // on.
    TestGame game;
    std::string errors;
    ASSERT_TRUE(game.loadText(scene(c.gap), &errors)) << errors;
    game.stepSeconds(0.3);
    auto* seeker = game.find("Walker")->getComponent<EnterExitPlayer>();
    EXPECT_EQ(seeker->showGui, c.prompt);
    // findAny also reaches objects that are switched off, which the button is when there is no
    // prompt.
    EXPECT_EQ(game.findAny("EnterButton")->activeSelf(), c.prompt);
    // The sedan's shapes sit on its children (door, body, cabin): the controller is found on
    // the parent. The ray meets them in turn as the character settles: one vehicle, reported
    // once.
    EXPECT_EQ(game.log().contains("Hitting "), c.prompt);
    EXPECT_EQ(game.log().count("Found a vehicle component"), c.prompt ? 1 : 0);
  }
}

// One session in a fixed order: on foot, in, driving, refused exit, braking, out, then out of a
// car on its side. Each stage starts from the state the one before left, so a step cannot be moved
// or dropped alone.
TEST(EnterExit, GetInDrivesAndGetOutStandsThreeUnitsLeftOfTheVehicle) {
  TestGame game;
  std::string errors;
  ASSERT_TRUE(game.loadText(scene(1.0f), &errors)) << errors;
  SceneObject* car = game.find("Car");
  auto* enter = car->getComponent<EnterExitCar>();
  auto* controller = car->getComponent<CarController>();
  // Fetched while the character is still active, and used through this pointer later when getting
  // in has switched it off.
  SceneObject* walker = game.find("Walker");
  SceneObject* cam = game.findAny("ChaseCam");
  // An ASSERT, because the next line dereferences the point.
  ASSERT_TRUE(enter->getOutPosition);
  EXPECT_EQ(enter->getOutPosition->name(), kGetOutPositionName);
  EXPECT_EQ(enter->carCamera.get(), cam) << "found although the camera waits switched off";
  game.stepSeconds(0.3);
  EXPECT_FALSE(game.findAny("Dash")->activeSelf()) << "an empty vehicle hides the dashboard after the first frame";
  EXPECT_FALSE(controller->canControl);

  pressButton(game, "Exit");  // on foot: nothing happens
  EXPECT_TRUE(walker->activeSelf());
  // "Get out" is the start of both later messages, "Get out refused" and "Get out 2", so its
  // absence rules out a refusal as well as an exit.
  EXPECT_FALSE(game.log().contains("Get out"));

  pressButton(game, "Enter");
  EXPECT_TRUE(enter->isPlayerIn);
  EXPECT_FALSE(walker->activeSelf());
  EXPECT_FALSE(game.findAny("Joystick")->activeSelf());
  EXPECT_TRUE(cam->activeSelf());
  auto* vcam = cam->getComponent<VehicleCamera>();
  EXPECT_EQ(vcam->cameraSwitchCount, 0);
  EXPECT_EQ(vcam->cameraMode, VehicleCameraMode::Chase);
  EXPECT_TRUE(game.findAny("Dash")->activeSelf());
  EXPECT_TRUE(game.findAny("Car/Driver")->activeSelf());
  EXPECT_TRUE(controller->canControl);
  // Either phase is accepted, since only two frames have passed since the press and the engine may
  // still be starting.
  EXPECT_TRUE(controller->engineStarting || controller->engineRunning);

  // The axis keeps its value until the next queue call: 2.5 s of full throttle, then 1.5 s of
  // rolling.
  game.input().queueAxis("Vertical", 1);  // drive off a little, then turn
  game.stepSeconds(2.5);
  game.input().queueAxis("Vertical", 0);
  game.stepSeconds(1.5);
  EXPECT_GT(car->position().z, 1.0f) << "the occupied car drives";

  // Guards the premise of the next check: at or below the limit, a refusal would not be expected.
  // The absolute value makes rolling backwards count too.
  ASSERT_GT(std::fabs(controller->currentSpeed), enter->maxGetOutSpeed);
  pressButton(game, "Exit");  // still rolling faster than a walk: the driver stays in
  EXPECT_TRUE(enter->isPlayerIn);
  EXPECT_TRUE(game.log().contains("Get out refused"));
  game.input().queueButton("Brake", true);
  // Brakes until the speed is at most 1, with a cap of 600 frames so that a car that never slows
  // fails the test instead of hanging it. The exit below relies on maxGetOutSpeed not being under
  // that value.
  for (int i = 0; i < 600 && std::fabs(controller->currentSpeed) > 1.0f; ++i) game.step();
  game.input().queueButton("Brake", false);
  game.step();

  pressButton(game, "Exit");
  EXPECT_TRUE(game.log().contains("Get out 2"));
  EXPECT_FALSE(enter->isPlayerIn);
  EXPECT_TRUE(walker->activeSelf());
  EXPECT_TRUE(game.findAny("Joystick")->activeSelf());
  EXPECT_FALSE(cam->activeSelf());
  EXPECT_FALSE(game.findAny("Dash")->activeSelf());
  EXPECT_FALSE(game.findAny("Car/Driver")->activeSelf());
  EXPECT_FALSE(controller->canControl);
  EXPECT_FALSE(controller->engineRunning);
  // The point 3 units along the car's own left, turned into world space after the exit. The 0.1
  // tolerance allows for the physics that runs in the frames of the button press.
  const Vec3 expected = car->transformPoint({-3, 0, 0});
  EXPECT_LT((walker->position() - expected).length(), 0.1f);
  EXPECT_GT(dot(walker->forward(), car->forward()), 0.99f);

  // The point follows the vehicle's own axes: a car on its side puts the character above it.
  car->setRotation(Quat::euler(0, 30, 90));
  // Set by hand because the exit above cleared it. GetOut is then called with no step before the
  // checks, so physics cannot move the character and the tolerance can drop to 0.001.
  enter->isPlayerIn = true;
  enter->GetOut();
  EXPECT_LT((walker->position() - car->transformPoint({-3, 0, 0})).length(), 1e-3f);
  // The roll of 90 degrees turns the car's left axis vertical and the yaw of 30 does not change
  // heights, so the whole offset of 3 appears in y.
  EXPECT_NEAR(std::fabs(walker->position().y - car->position().y), 3.0f, 1e-3f);
  EXPECT_GT(walker->up().y, 0.999f) << "the character stands upright";
  // The heading is flattened and normalized because an upright character can only face along the
  // ground.
  Vec3 heading = car->forward();
  heading.y = 0;
  EXPECT_GT(dot(walker->forward(), heading.normalized()), 0.999f) << "facing the vehicle's heading";
}

// Occupancy decides, not the switch: both flags are forced on before each step, so the step itself
// has to clear canControl before the held throttle can move the car.
TEST(EnterExit, AnEmptyVehicleIsNeverDrivenWhateverSetsItsSwitch) {
  TestGame game;
  ASSERT_TRUE(game.loadText(scene(1.0f)));
  SceneObject* car = game.find("Car");
  auto* controller = car->getComponent<CarController>();
  game.stepSeconds(0.5);
  // Taken after half a second, when the sedan has dropped from its spawn height and settled.
  const Vec3 start = car->position();
  game.input().queueButton("Throttle", true);  // the pedal: the walker, who reads the axes, stays put
  for (int i = 0; i < 120; ++i) {
    controller->canControl = true;  // another component turning the switch on every frame
    controller->engineRunning = true;
    game.step();
  }
  EXPECT_FALSE(controller->canControl);
  const Vec3 moved = car->position() - start;
  // Only x and z count; a little movement on the suspension is not driving.
  EXPECT_LT(std::hypot(moved.x, moved.z), 0.05f) << moved.x << " " << moved.y << " " << moved.z;
}

// With no EnterExitCar on the sedan, the ray still finds the vehicle and shows the prompt, but
// nothing there answers the button. The character must stay active and the press must log no
// error.
TEST(EnterExit, APromptWithoutAnEnterableVehicleIgnoresTheButton) {
  TestGame game;
  ASSERT_TRUE(game.loadText(scene(1.0f, "")));
  game.stepSeconds(0.3);
  EXPECT_TRUE(game.findAny("EnterButton")->activeSelf());
  pressButton(game, "Enter");
  EXPECT_TRUE(game.find("Walker")->activeSelf());
  for (const LogLine& l : game.log().lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

TEST(EnterExit, OnePresetOccupiedVehicleAndOneEmptySharingTheDashboard) {
  TestGame game;
  const std::string second = R"(,
    { "template": "templates/vehicles/electricsedan.json", "name": "Taxi", "position": [20, 0.3, 0],
      "components": [ { "type": "EnterExitCar", "player": "Walker", "isPlayerIn": true } ] })";
  ASSERT_TRUE(game.loadText(scene(1.0f, kEnterExitCar, second)));
  game.step();
  EXPECT_FALSE(game.findAny("Dash")->activeSelf()) << "the empty vehicle hides it at the end of the first frame";
  EXPECT_TRUE(game.find("Taxi")->getComponent<CarController>()->canControl);
  EXPECT_FALSE(game.find("Car")->getComponent<CarController>()->canControl);
  // The walker stands 1 m from Car, so this enters Car and not the Taxi 20 m away.
  pressButton(game, "Enter");
  EXPECT_TRUE(game.findAny("Dash")->activeSelf()) << "it comes back on the next entry";
}

// Entering a vehicle sets its own coupling to a connected mass scale of 1 and the other coupling
// to 0.1. The order Van, Bike, Car shows the values being set, left alone and then swapped.
TEST(EnterExit, EnteringACoupledVehicleSetsTheCouplingMasses) {
  TestGame game;
  // Car tows Trailer, Van tows Cart, Bike has no coupling.
  const std::string more = R"(,
    { "name": "Trailer", "position": [0, 1, -5], "components": [ { "type": "Rigidbody", "mass": 600 },
      { "type": "BoxCollider", "size": [1.8, 1, 2.5] } ] },
    { "name": "Cart", "position": [20, 1, -5], "components": [ { "type": "Rigidbody", "mass": 300 },
      { "type": "BoxCollider", "size": [1.5, 1, 1.5] } ] },
    { "template": "templates/vehicles/electricsedan.json", "name": "Van", "position": [20, 0.3, 0],
      "components": [ { "type": "EnterExitCar", "player": "Walker" },
                      { "type": "FixedJoint", "connectedBody": "Cart", "anchor": [0, 0.5, -2.8] } ] },
    { "template": "templates/vehicles/electricsedan.json", "name": "Bike", "position": [40, 0.3, 0],
      "components": [ { "type": "EnterExitCar", "player": "Walker" } ] })";
  ASSERT_TRUE(game.loadText(scene(1.0f, std::string(kEnterExitCar) +
                                            R"(, { "type": "FixedJoint", "connectedBody": "Trailer", "anchor": [0, 0.5, -3.2] })",
                                        more)));
  game.step();
  auto* carJoint = game.find("Car")->getComponent<FixedJoint>();
  auto* vanJoint = game.find("Van")->getComponent<FixedJoint>();
  // Sending Act directly needs no ray, prompt or button, so a vehicle 20 m from the walker can be
  // entered.
  game.find("Van")->sendMessage("Act", ObjectRef(game.find("Walker")));
  EXPECT_FLOAT_EQ(vanJoint->connectedMassScale, 1.0f);
  EXPECT_FLOAT_EQ(carJoint->connectedMassScale, 0.1f);
  game.find("Bike")->sendMessage("Act", ObjectRef(game.find("Walker")));
  EXPECT_FLOAT_EQ(vanJoint->connectedMassScale, 1.0f) << "a vehicle without a coupling leaves the values";
  EXPECT_FLOAT_EQ(carJoint->connectedMassScale, 0.1f);
  game.find("Car")->sendMessage("Act", ObjectRef(game.find("Walker")));
  EXPECT_FLOAT_EQ(carJoint->connectedMassScale, 1.0f);
  EXPECT_FLOAT_EQ(vanJoint->connectedMassScale, 0.1f);
  game.stepSeconds(1);  // the coupled bodies keep simulating with the scaled masses
  // The trailer starts 5 m behind and 0.7 m above the car's origin, about 5.05 m apart, so a value
  // near 5 shows that the joint held.
  EXPECT_NEAR((game.find("Trailer")->position() - game.find("Car")->position()).length(), 5.0f, 0.3f);
}

TEST(EnterExit, WalkWithTheJoystickToTheCarGetInDriveGetOutAndBackIn) {
  // Set before the scene loads, so that the pad is laid out for this size and the pointer
  // positions below fit it.
  Screen::set(800, 600);
  TestGame game;
  // A 200x200 pad at the screen's centre replaces the bare joystick object; the walker starts
  // 6 m left of the car, facing it, and reads the pad through thirdPersonInput.
  std::string json = scene(6.0f);
  const std::string bare = R"({ "name": "Joystick" })";
  // If the searched text were not found, find would return npos and replace would throw, so a
  // changed scene() shows up here at once.
  json.replace(json.find(bare), bare.size(), R"({ "name": "Joystick", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Pad", "components": [ { "type": "RectTransform", "sizeDelta": [200, 200] }, { "type": "Image" },
        { "type": "FixedJoystick", "handle": "Joystick/Pad/Knob" } ],
        "children": [ { "name": "Knob", "components": [ { "type": "RectTransform", "sizeDelta": [60, 60] } ] } ] } ] })");
  const std::string input = R"({ "type": "thirdPersonInput" })";
  json.replace(json.find(input), input.size(), R"({ "type": "thirdPersonInput", "leftJoystick": "Joystick/Pad" })");
  std::string errors;
  ASSERT_TRUE(game.loadText(json, &errors)) << errors;
  game.step();
  SceneObject* walker = game.find("Walker");
  auto* seeker = walker->getComponent<EnterExitPlayer>();
  // Each event gets its own step, so press and release never fall into the same frame.
  auto pointer = [&](PointerEvent::Kind kind, Vec2 at) {
    PointerEvent p;
    p.kind = kind;
    p.position = at;
    game.input().queuePointer(p);
    game.step();
  };
  // On the 800x600 screen the pad covers x 300 to 500 and y 200 to 400, so this point is the
  // middle of its top edge.
  pointer(PointerEvent::Kind::Press, {400, 400});  // full up: along the camera's view, +X
  int frames = 0;
  while (!seeker->showGui && frames++ < 600) game.step();
  pointer(PointerEvent::Kind::Release, {400, 400});
  ASSERT_TRUE(seeker->showGui) << "walked up to the car, at x " << walker->position().x;
  // At x = -4 the ray would start at -3.6, still 2.675 m from the car's side, so a prompt that far
  // out would mean too long a reach.
  EXPECT_GT(walker->position().x, -4.0f);

  pressButton(game, "Enter");
  auto* enter = game.find("Car")->getComponent<EnterExitCar>();
  ASSERT_TRUE(enter->isPlayerIn);
  EXPECT_FALSE(walker->activeSelf());
  game.input().queueButton("Throttle", true);
  game.stepSeconds(3);
  game.input().queueButton("Throttle", false);
  game.input().queueButton("Brake", true);  // to a stop, not on into reverse
  auto* controller = game.find("Car")->getComponent<CarController>();
  // Brakes for at least five frames, then until the speed is at most 1, and never for more than
  // 600.
  for (int i = 0; i < 600 && (i < 5 || std::fabs(controller->currentSpeed) > 1.0f); ++i) game.step();
  game.input().queueButton("Brake", false);
  game.step();
  EXPECT_GT(game.find("Car")->position().z, 3.0f) << "drove forward";

  pressButton(game, "Exit");
  EXPECT_TRUE(walker->activeSelf());
  // find, unlike findAny, passes over objects that are switched off, so this shows the pad is
  // active again.
  EXPECT_TRUE(game.find("Joystick/Pad")) << "the on-foot controls are back";
  game.stepSeconds(0.5);
  // Standing 3 m to the car's left and facing its heading, the car is beside, not ahead.
  EXPECT_FALSE(seeker->showGui);
  // Turns the walker to the car's right. It stands 3 m from the car's middle line and the ray
  // starts 0.4 m ahead of it, which leaves 3 - 0.4 - 0.925 = 1.675 m to the side.
  walker->setRotation(Quat::euler(0, 90, 0) * game.find("Car")->rotation());
  game.stepSeconds(0.3);
  EXPECT_TRUE(seeker->showGui) << "turned towards the car, it is within reach again";
  pressButton(game, "Enter");
  EXPECT_TRUE(enter->isPlayerIn);
  Screen::set(1280, 720);
}
