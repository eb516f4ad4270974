// On-foot levels of the stunt scene, through the real level scene: the start parks the vehicle
// empty and opens the line-up, the choice shows the character with its look and its own camera,
// getting in and out swaps cameras and the driving-only widgets, the trailer level couples a
// trailer; levels that do not start on foot are driven from the start as before.
#include <gtest/gtest.h>

#include "catalogue/character_selection.h"
#include "level/timer.h"
#include "platform/core/engine.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/vehicle/car_controller.h"
#include "test_game.h"
#include "vehicle/enter_exit_car.h"
#include "vehicle/on_foot_rig.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Checks on-foot starts in two settings. StuntLevel writes the chosen level and vehicle to the
// store, loads the real scene and closes the objective panel, so a test begins either at the
// line-up or already driving. The later tests use oneLevel(), a small scene text from which a
// needed part can be left out. In both, input is queued, the game is stepped, and visible objects,
// door state and log are compared. The helper here returns false for a missing object as well as a
// hidden one, so a mistyped path also reads as hidden.
bool shownIn(TestGame& g, const char* path) {
  SceneObject* o = g.findAny(path);
  return o && o->activeInHierarchy();
}

// Takes two frames, one with the button down and one with it up, so the game sees both changes.
void pressButton(TestGame& g, const char* name) {
  g.input().queueButton(name, true);
  g.step();
  g.input().queueButton(name, false);
  g.step();
}

// A TestGame that starts at the point where the player has just dismissed the objective. The store
// is filled before loadScene, since the level and vehicle are picked from it as the scene starts.
// Tests check `ok` first, because the lookups below give null when the scene did not load.
struct StuntLevel : TestGame {
  explicit StuntLevel(int level, int vehicle = 0) {
    store().setInt("SelectedLevel", level);
    store().setInt("SelectedVehicleNum", vehicle);
    store().setInt("SelectedMode", 0);
    ok = loadScene("StuntLevels");
    // A few frames for the scene to start and show the panel before its button is clicked.
    step(3);
    if (ok) click("Canvas/ObjectiveScreen/Window/Ok");
    if (ok) stepSeconds(0.2);  // the objective fades out for 0.15 s
  }
  // Fixed to the sedan, so car() and door() suit vehicle 0; the trailer test looks up its other
  // vehicles by name.
  SceneObject* car() { return findAny("Vehicles/Sedan"); }
  EnterExitCar* door() { return car()->getComponent<EnterExitCar>(); }
  SceneObject* character() { return findAny("OnFootPlayer"); }
  bool shown(const char* path) { return shownIn(*this, path); }
  // Stands the character `gap` metres from the car's left side, facing it.
  void standAtDoor(float gap) {
    SceneObject* c = character();
    c->setPositionAndRotation(car()->transformPoint({-0.925f - 0.35f - gap, 0, 0}) + Vec3{0, 0.05f, 0},
                              Quat::lookRotation(car()->right()));
    step(2);
  }
  // Holds the load result because ASSERT macros return from the function and cannot be used in a
  // constructor.
  bool ok = false;
};

}  // namespace

// Almost every check flips with `onFoot`. The exit button, the character and its camera are hidden
// in both kinds of level: in one nobody has been chosen yet, in the other the player is already at
// the wheel.
TEST(OnFootLevels, OnFootLevelsStartParkedOnTheLineUpOthersInTheVehicle) {
  struct Case {
    int level;
    bool onFoot;
  } cases[] = {{1, false}, {2, true}, {7, true}, {13, true}, {14, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    StuntLevel game(c.level);
    ASSERT_TRUE(game.ok);
    auto* car = game.car()->getComponent<CarController>();
    // In a driven level the player counts as in the car from the start, with no Enter press.
    EXPECT_EQ(game.door()->isPlayerIn, !c.onFoot);
    EXPECT_EQ(car->canControl, !c.onFoot);
    EXPECT_EQ(car->engineRunning, !c.onFoot);
    EXPECT_EQ(game.shown("Main Camera"), !c.onFoot);
    EXPECT_EQ(game.shown("OnFootLineUp/Camera"), c.onFoot);
    EXPECT_EQ(game.shown("Canvas/OnFootLineUpScreen"), c.onFoot);
    EXPECT_FALSE(game.shown("Canvas/HUD/OnFootExit"))
        << "the exit button is for drivers who walked up and got in";
    EXPECT_FALSE(game.shown("OnFootPlayer"));
    EXPECT_FALSE(game.shown("OnFootCamera"));
    EXPECT_EQ(game.findAny("GameController")->getComponent<Timer>()->isRunning, !c.onFoot)
        << "the countdown waits for the choice";
  }
}

// Goes through the whole on-foot route in one game: choose, walk, get in, get out, walk on. The
// cameras, the exit button and the gear lever must change sides at each swap, so each is checked
// as shown in one state and hidden in the other.
TEST(OnFootLevels, ChoosingWalkingGettingInAndOut) {
  StuntLevel game(2);
  ASSERT_TRUE(game.ok);
  // Next moves from character 0 to 1, so the checks for index 1 below cannot pass on the default
  // choice.
  game.click("Canvas/OnFootLineUpScreen/Next");
  game.click("Canvas/OnFootLineUpScreen/Select");
  game.step();
  EXPECT_EQ(game.store().getInt("SelectedCharacter"), 1);
  SceneObject* walker = game.character();
  ASSERT_TRUE(walker->activeInHierarchy());
  const SceneObject* spot = game.findAny("Levels/Level2/OnFootStart");
  EXPECT_LT((walker->position() - spot->position()).length(), 0.3f) << "at the yard's start spot";
  EXPECT_TRUE(game.shown("OnFootPlayer/Look1"));
  EXPECT_FALSE(game.shown("OnFootPlayer/Look0"));
  // The animator has to drive the look that is shown; if it still moved Look0, the visible
  // character would not be animated.
  EXPECT_EQ(walker->getComponent<Animator>()->animatedRoot(), game.findAny("OnFootPlayer/Look1"));
  EXPECT_TRUE(game.shown("OnFootCamera"));
  EXPECT_FALSE(game.shown("OnFootLineUp/Camera"));
  EXPECT_FALSE(game.shown("Canvas/HUD/OnFootExit"));
  EXPECT_FALSE(game.shown("Canvas/HUD/GearLever"));
  EXPECT_TRUE(game.findAny("GameController")->getComponent<Timer>()->isRunning);
  // On first, then off, so the walking view's snow is seen to follow both changes and the rest of
  // the test runs without it.
  for (bool snowing : {true, false}) {  // the snow sky's snowfall shows in the walking view too
    game.findAny("Main Camera/SnowEffectsTps")->setActive(snowing);
    game.step();
    EXPECT_EQ(game.shown("OnFootCamera/Snow"), snowing);
  }

  // The walk to the car: the view looks down the footpath, so "forward" leads to the door.
  game.input().queueAxis("Vertical", 1);
  // Long enough to reach the car from the start spot; the walker then pushes against it until the
  // axis is released, which the check on broken parts makes use of.
  game.stepSeconds(6.5);
  game.input().queueAxis("Vertical", 0);
  game.stepSeconds(0.3);
  EXPECT_TRUE(game.shown("Canvas/OnFootControls/Enter")) << "the prompt: the car is in reach";
  EXPECT_FALSE(game.log().contains("broke")) << "walking into the car knocks nothing off";

  // Real keys this time, E to get in and F to get out, which covers the key bindings as well as
  // the door.
  game.tap(Key::E);
  game.step();
  EXPECT_TRUE(game.door()->isPlayerIn);
  EXPECT_FALSE(walker->activeInHierarchy());
  EXPECT_TRUE(game.shown("Main Camera"));
  EXPECT_FALSE(game.shown("OnFootCamera"));
  EXPECT_TRUE(game.shown("Canvas/HUD/OnFootExit"));
  EXPECT_TRUE(game.shown("Canvas/HUD/GearLever"));

  game.tap(Key::F);
  game.step();
  EXPECT_FALSE(game.door()->isPlayerIn);
  EXPECT_TRUE(walker->activeInHierarchy());
  EXPECT_TRUE(game.shown("OnFootCamera"));
  EXPECT_FALSE(game.shown("Main Camera"));
  EXPECT_FALSE(game.shown("Canvas/HUD/OnFootExit"));
  // The view is behind the character again, who faces the car's way: "forward" walks on ahead.
  Vec3 look = game.findAny("OnFootCamera")->forward();
  // The camera also looks downwards, so only its ground direction is compared; a dot product of
  // 0.95 allows about 18 degrees.
  look.y = 0;
  EXPECT_GT(dot(look.normalized(), game.car()->forward()), 0.95f);
  game.input().queueAxis("Vertical", 1);
  game.stepSeconds(1);
  // Measures the distance along the car's heading only. The character gets out beside the car, at
  // about 0 on that axis, so more than 2 after a second means it walked forward and not sideways.
  EXPECT_GT(dot(walker->position() - game.car()->position(), game.car()->forward()), 2.0f);
}

// Uses a plain TestGame, because StuntLevel closes the objective panel in its constructor and the
// waiting could not be seen.
TEST(OnFootLevels, TheLineUpWaitsForTheObjectivePanel) {
  TestGame game;
  game.store().setInt("SelectedLevel", 2);
  game.store().setInt("SelectedMode", 0);
  ASSERT_TRUE(game.loadScene("StuntLevels"));
  game.step(3);
  EXPECT_TRUE(shownIn(game, "Canvas/ObjectiveScreen"));
  EXPECT_FALSE(shownIn(game, "Canvas/OnFootLineUpScreen")) << "one dialog at a time";
  EXPECT_FALSE(shownIn(game, "OnFootPlayer"));
  game.click("Canvas/ObjectiveScreen/Window/Ok");
  game.stepSeconds(0.5);  // the objective's fade-out
  EXPECT_FALSE(shownIn(game, "Canvas/ObjectiveScreen"));
  EXPECT_TRUE(shownIn(game, "Canvas/OnFootLineUpScreen"));
  EXPECT_TRUE(shownIn(game, "OnFootLineUp/Camera"));
}

TEST(OnFootLevels, KeyboardAndGamepadBrowseTheLineUp) {
  StuntLevel game(13);
  ASSERT_TRUE(game.ok);
  auto* selection = game.findAny("OnFootLineUp")->getComponent<CharacterSelection>();
  // Under the objective panel the keys leave the line-up be, also the press that closes it.
  SceneObject* objective = game.findAny("Canvas/ObjectiveScreen");
  // Opened again, since the constructor has closed it.
  objective->setActive(true);
  game.input().queueAxis("Horizontal", 1);
  pressButton(game, "Enter");
  // Pressed while the panel is open and released after it has closed. Neither half may choose a
  // character.
  game.input().queueButton("Enter", true);
  game.step();
  objective->setActive(false);
  game.input().queueButton("Enter", false);
  game.input().queueAxis("Horizontal", 0);
  game.step(3);
  // Still 0 after a held axis and two Enter presses: nothing was browsed, and the hidden character
  // below shows that nothing was chosen.
  EXPECT_EQ(selection->selectedCharacter, 0);
  EXPECT_FALSE(game.character()->activeInHierarchy());
  // One step per push of the stick: held right moves once, back to the centre and right again twice.
  struct Step {
    // `axis` is the stick position for one stage and `index` the character expected after it. The
    // two stages at 1 in a row are one long push; -1 goes back from 2 to 1.
    float axis;
    int index;
  } steps[] = {{1, 1}, {1, 1}, {0, 1}, {1, 2}, {0, 2}, {-1, 1}, {0, 1}};
  for (const Step& s : steps) {
    game.input().queueAxis("Horizontal", s.axis);
    // Three frames per stage, so a selection that moved on every frame would run past the expected
    // index.
    game.step(3);
    EXPECT_EQ(selection->selectedCharacter, s.index) << "axis " << s.axis;
  }
  pressButton(game, "Enter");
  EXPECT_EQ(game.store().getInt("SelectedCharacter"), 1);
  EXPECT_TRUE(game.character()->activeInHierarchy());
  EXPECT_FALSE(game.door()->isPlayerIn) << "the choosing press does not get in";
}

// The press is queued by name and so reaches the game although the exit button is hidden. The
// driver has to be kept in by the game logic, not by the missing button.
TEST(OnFootLevels, ALevelThatStartsAtTheWheelKeepsTheDriverIn) {
  StuntLevel game(1);
  ASSERT_TRUE(game.ok);
  game.step(5);
  EXPECT_FALSE(game.shown("Canvas/HUD/OnFootExit"));
  pressButton(game, "Exit");
  game.step();
  EXPECT_TRUE(game.door()->isPlayerIn);
  EXPECT_FALSE(game.character()->activeInHierarchy());
  EXPECT_TRUE(game.shown("Main Camera"));
  EXPECT_FALSE(game.shown("Canvas/HUD/OnFootExit"));
}

// The same trailer is coupled to four vehicles of different size, so the hitch has to follow each
// car's own joint anchor.
TEST(OnFootLevels, TheTrailerLevelTowsATrailerOnTheCarsCoupling) {
  struct Case {
    int vehicle;
    const char* name;
  } cases[] = {{0, "Sedan"}, {5, "Hypercar"}, {8, "MonsterTruck"}, {9, "HeavyTruck"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StuntLevel game(7, c.vehicle);
    ASSERT_TRUE(game.ok);
    SceneObject* car = game.findAny(std::string("Vehicles/") + c.name);
    auto* joint = car->getComponent<FixedJoint>();
    ASSERT_TRUE(joint);
    auto* trailer = game.findAny("Levels/Level7/OnFootTrailer")->getComponent<Rigidbody>();
    game.stepSeconds(1.5);  // coupled once the car, and the heavy truck's tall coupling, have settled
    EXPECT_TRUE(joint->enabled());
    EXPECT_EQ(joint->connectedBody.get(), trailer);
    // Compares two world points: the trailer's front hitch, 0.5 up and 2.3 ahead of its origin,
    // and the car's joint anchor. Height is dropped because couplings sit at different heights;
    // only the ground distance has to close.
    Vec3 gap = trailer->object().transformPoint({0, 0.5f, 2.3f}) - car->transformPoint(joint->anchor);
    gap.y = 0;
    EXPECT_LT(gap.length(), 0.05f) << "hitched to the car's tail";
    EXPECT_NEAR(trailer->object().position().y, 0.0f, 0.1f) << "standing on the ground";

    // Calls the entry directly, as walking to the door is covered elsewhere; the entered car's
    // coupling then has the full mass scale.
    car->getComponent<EnterExitCar>()->Act(game.character());
    EXPECT_EQ(joint->connectedMassScale, 1.0f);
    // Measured once coupled and before driving, so the later check needs no length for each
    // vehicle: the distance may change by at most 0.1 over the drive.
    const float apart = (trailer->object().position() - car->position()).length();
    const Vec3 start = car->position();
    game.input().queueAxis("Vertical", 1);
    game.stepSeconds(4);
    EXPECT_GT(car->position().z - start.z, 8.0f) << "the car pulls away";
    EXPECT_NEAR((trailer->object().position() - car->position()).length(), apart, 0.1f) << "the trailer follows";
    // The distance alone would be the same with the trailer in front, so the order along z is
    // checked as well.
    EXPECT_LT(trailer->object().position().z, car->position().z) << "behind the car";
  }
}

namespace {
// One level with the sedan as its vehicle and an on-foot start in the level; `carComponents`
// go on the sedan, `rig` are the on-foot rig's fields (null: no rig), `start` the OnFootStart's.
constexpr const char* kRig = R"("character": "Walker", "vehicleCamera": "Cam", "timer": "Controller")";
// Car0, Walker and Level0 start switched off and are tied together by name: the GameController
// lists the car, its start and the level, and the OnFootStart sits inside the level. `start` is
// spliced in after a comma and so must hold at least one field, while `carComponents` may be
// empty. A null `rig` leaves out the whole Rig object.
std::string oneLevel(const std::string& carComponents, const char* rig, const std::string& start) {
  return std::string(R"({ "format": 1, "objects": [
    { "name": "Ground", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [400, 1, 400] } ] },
    { "name": "Cam", "components": [ { "type": "Camera" }, { "type": "VehicleCamera" } ] },
    { "name": "Controller", "tag": "GameController", "components": [ { "type": "Timer" },
      { "type": "GameController", "Vehicles": ["Car0"],
        "levelInfo": [ { "PlayerPosition": "Start0", "levelTime": 7200, "levelDetail": "Level0", "levelReward": 250 } ] } ] },
    { "name": "Start0", "position": [0, 0.6, 0] },
    { "name": "Damage", "tag": "DamageManager", "components": [ { "type": "DamageManager" } ] },
    { "template": "templates/vehicles/electricsedan.json", "name": "Car0", "active": false,
      "components": [ )") + carComponents + R"( ] },
    { "name": "Walker", "tag": "PlayerBody", "active": false, "components": [
      { "type": "Rigidbody", "mass": 70, "freezeRotation": true },
      { "type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0], "friction": 0 },
      { "type": "ThirdPersonUserControl" }, { "type": "ThirdPersonCharacter" } ] },
    { "name": "Level0", "active": false, "children": [
      { "name": "Spot", "position": [-12, 0.05, 0], "rotation": [0, 90, 0],
        "components": [ { "type": "OnFootStart", )" + start + R"( } ] } ] })" +
         (rig ? std::string(R"(,
    { "name": "Rig", "components": [ { "type": "OnFootRig", )") + rig + " } ] }" : std::string()) + R"( ] })";
}
// Occupied from the start, like a level that is driven, so an on-foot start has to take the player
// out first.
const char* kDoor = R"({ "type": "EnterExitCar", "player": "Walker", "isPlayerIn": true })";
}  // namespace

// Each case takes away one thing the start needs: the rig, the car's door, or the rig's character.
// The level must then log the reason and stay playable from the car, with the vehicle camera on
// and the walker hidden.
TEST(OnFootLevels, AStartThatCannotWorkOnFootLeavesTheLevelDriven) {
  struct Case {
    const char* what;
    std::string scene;
    const char* error;
  } cases[] = {
      {"no rig", oneLevel(kDoor, nullptr, R"("openLineUp": false)"), "no OnFootRig in the scene"},
      {"no door", oneLevel("", kRig, R"("openLineUp": false)"), "has no EnterExitCar"},
      {"no character", oneLevel(kDoor, R"("vehicleCamera": "Cam")", R"("openLineUp": false)"),
       "the on-foot rig has no character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame game;
    std::string errors;
    ASSERT_TRUE(game.loadText(c.scene, &errors)) << errors;
    game.step(3);
    EXPECT_TRUE(game.log().contains(c.error));
    EXPECT_TRUE(game.find("Car0")->getComponent<CarController>()->canControl) << "still driven";
    EXPECT_TRUE(shownIn(game, "Cam"));
    EXPECT_FALSE(shownIn(game, "Walker"));
  }
}

// The start asks for a line-up that this small scene does not have, so the walk begins without a
// choice. The vehicle is hidden as well, which leaves only the character active.
TEST(OnFootLevels, AStartCanHideTheVehicleAndWalkAtOnce) {
  TestGame game;
  std::string errors;
  ASSERT_TRUE(game.loadText(oneLevel(kDoor, kRig, R"("openLineUp": true, "hideVehicle": true)"), &errors)) << errors;
  game.step(3);
  // findAny, because the hidden car would not be found by find.
  EXPECT_FALSE(game.findAny("Car0")->activeInHierarchy());
  SceneObject* walker = game.find("Walker");
  // find passes over inactive objects, so a result here already shows that the character is
  // switched on.
  ASSERT_TRUE(walker) << "without a line-up the walk begins at once";
  // The Spot's own position in the level; its yaw of 90 turns the character's forward from +Z to
  // +X, which the next check reads.
  EXPECT_LT((walker->position() - Vec3{-12, 0.05f, 0}).length(), 0.1f);
  EXPECT_GT(walker->forward().x, 0.99f);
  EXPECT_TRUE(game.log().contains("no line-up; walking at once"));
  EXPECT_FALSE(game.findAny("Cam")->activeInHierarchy());
}
