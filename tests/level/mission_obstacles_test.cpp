// The mission scene as the player meets it: moving obstacles, barrier gates, off-road and water
// zones, the fuel label and the nitro, on the real generated levels.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "level/gameplay_controller.h"
#include "level/progress_keys.h"
#include "level_objects/nitro_manager.h"
#include "level_scene.h"
#include "machines/movement_handler.h"
#include "machines/pendulum_handler.h"
#include "machines/rotate_object.h"
#include "machines/rotation_handler.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"

using namespace zelk;
using namespace zelk::test;

namespace {
struct MissionLevel {
  TestGame game;
  int index;
  GameplayController* controller = nullptr;
  SceneObject* car = nullptr;

  // Loads level `level` of the mission scene with the first vehicle and closes the objective.
  explicit MissionLevel(int level) : index(level) {
    game.store().setInt(keys::SelectedLevel, level);
    game.store().setInt(keys::SelectedVehicleNum, 0);
    game.store().setInt(keys::SelectedMode, 2);
    EXPECT_TRUE(game.loadScene("MissionLevels"));
    game.step();
    controller = game.engine().findObjectOfType<GameplayController>();
    if (!controller) return;
    car = controller->currentVehicle.get();
    game.stepSeconds(1.05);
    controller->Ok_Objective();
  }
  std::string path(const std::string& rel) const { return "Levels/Level" + std::to_string(index) + "/" + rel; }
  SceneObject* part(const std::string& rel) { return game.findAny(path(rel)); }
  SceneObject* root() { return game.findAny("Levels/Level" + std::to_string(index)); }
  // Puts the car, upright and at rest, with its origin at `p` (ground level: y 0.6).
  void placeCar(Vec3 p) {
    p.y = 0.6f;
    car->setPositionAndRotation(p, Quat::identity());
    if (auto* rb = car->getComponent<Rigidbody>()) rb->velocity = rb->angularVelocity = {};
  }
  Vec3 start() { return part("Start")->position(); }
  bool failed() { return shown(game, "Canvas/GameFailScreen"); }
  float armAngle() { return part("MissionGate/Arm")->localEulerAngles().z; }
};

bool hasMotion(const SceneObject& o) {
  return o.getComponent<PendulumHandler>() || o.getComponent<MovementHandler>() ||
         o.getComponent<RotationHandler>() || o.getComponent<Rotateobject>();
}

// 1 - |q·r|: 0 for the same rotation.
float rotationChange(Quat q, Quat r) { return 1 - std::abs(q.x * r.x + q.y * r.y + q.z * r.z + q.w * r.w); }
}  // namespace

// Every level loads without errors; a car standing at the start is reached by nothing, loses no
// chance and is not moved; every moving obstacle of the level moves.
TEST(MissionObstacles, EveryLevelStartsClearAndItsObstaclesMove) {
  for (int level = 0; level < 20; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    MissionLevel m(level);
    ASSERT_NE(m.controller, nullptr);
    ASSERT_NE(m.car, nullptr);
    std::map<SceneObject*, std::pair<Vec3, Quat>> before;
    m.game.engine().visitObjects(true, [&](SceneObject& o) {
      if (o.isChildOf(m.root()) && hasMotion(o)) before[&o] = {o.localPosition(), o.localRotation()};
      return true;
    });
    const int chances = m.controller->Chances;
    // Sliders rest at either end of their legs, so look at them all along.
    std::map<SceneObject*, bool> moved;
    for (int k = 0; k < 32; ++k) {
      m.game.stepSeconds(0.25);
      for (auto& [o, placement] : before)
        moved[o] = moved[o] || distance(o->localPosition(), placement.first) > 0.05f ||
                   rotationChange(o->localRotation(), placement.second) > 1e-4f;
    }
    EXPECT_EQ(m.controller->Chances, chances);
    EXPECT_FALSE(m.failed());
    EXPECT_LT(distance(m.car->position(), m.start()), 1.5f);
    EXPECT_FALSE(m.game.log().contains("Car back at the level's start"));
    for (auto& [o, hasMoved] : moved) EXPECT_TRUE(hasMoved) << o->path() << " stood still for 8 s";
    for (const LogLine& line : m.game.log().lines())
      EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
}

// A car anywhere on the lane (between the cones, heading down the bend) and in the bay meets no
// mud and no water: only leaving the lane resets or fails the level.
TEST(MissionObstacles, TheLaneAndTheBayAreFreeOfMudAndWater) {
  for (int level = 0; level < 20; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    MissionLevel m(level);
    ASSERT_NE(m.car, nullptr);
    // Lane centre points: the start, each pair of cones and half-way between pairs, the bay.
    std::vector<Vec3> centres{m.start()};
    for (int k = 1; SceneObject* left = m.part("Lane/ConeL" + std::to_string(k)); ++k) {
      Vec3 c = (left->position() + m.part("Lane/ConeR" + std::to_string(k))->position()) * 0.5f;
      centres.push_back((centres.back() + c) * 0.5f);
      centres.push_back(c);
    }
    centres.push_back(m.part("Bay")->position());
    // Set down among moving obstacles and cones the car bumps into some: that is not what this
    // looks at, and a level failed on chances would freeze the game.
    m.controller->Chances = 1000;
    for (size_t k = 0; k + 1 < centres.size(); ++k) {
      Vec3 along = centres[k + 1] - centres[k];
      float heading = std::atan2(along.x, along.z) * 57.29578f;
      m.car->setPositionAndRotation({centres[k].x, 0.6f, centres[k].z}, Quat::euler({0, heading, 0}));
      if (auto* rb = m.car->getComponent<Rigidbody>()) rb->velocity = rb->angularVelocity = {};
      m.game.step(6);
    }
    m.placeCar(m.part("Bay")->position());
    m.game.step(6);
    EXPECT_FALSE(m.game.log().contains("Trigger Called"));
    EXPECT_FALSE(m.failed());
  }
}

// Driving into the mud beside the lane puts the car back at the start without using a chance.
TEST(MissionObstacles, MudBesideTheLanePutsTheCarBackAtTheStart) {
  for (const char* patch : {"MissionMudL1", "MissionMudR3", "MissionMudL6"}) {
    SCOPED_TRACE(patch);
    MissionLevel m(3);
    const int chances = m.controller->Chances;
    m.placeCar(m.part(patch)->position());
    m.game.stepSeconds(0.5);
    EXPECT_LT(distance(m.car->position(), m.start()), 1.0f);
    EXPECT_EQ(m.game.log().count("Car back at the level's start: " + m.path("Start")), 1);
    EXPECT_EQ(m.controller->Chances, chances);
    EXPECT_FALSE(m.failed());
  }
}

// At the start the HUD warns of the mud and the water the level has, until the car drives off.
TEST(MissionObstacles, StartHintsNameTheLevelsMudAndWater) {
  struct Case {
    int level;
    bool mud, water;
  };
  for (Case c : {Case{0, false, false}, Case{3, true, false}, Case{8, false, true}, Case{12, true, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    MissionLevel m(c.level);
    EXPECT_EQ(shown(m.game, "Canvas/HUD/MissionHintMud"), c.mud);
    EXPECT_EQ(shown(m.game, "Canvas/HUD/MissionHintWater"), c.water);
    m.placeCar(m.part("Lane/ConeL2")->position() * 0.5f + m.part("Lane/ConeR2")->position() * 0.5f);
    m.game.stepSeconds(0.2);
    EXPECT_FALSE(shown(m.game, "Canvas/HUD/MissionHintMud"));
    EXPECT_FALSE(shown(m.game, "Canvas/HUD/MissionHintWater"));
  }
}

// Water beside the bay fails the level once, however long the car stays in it.
TEST(MissionObstacles, WaterBesideTheBayFailsTheLevelOnce) {
  for (int level : {8, 19}) {
    SCOPED_TRACE("level " + std::to_string(level));
    MissionLevel m(level);
    m.placeCar(m.part("MissionWater")->position());
    m.game.stepSeconds(0.5);
    EXPECT_TRUE(m.failed());
    m.game.stepSeconds(5);
    EXPECT_EQ(m.game.log().count("Trying To Show AdGameFail"), 1);
  }
}

// The barrier arm moves only while the car is in front of it: the lifting one rises at once and
// stays up; the cycling one waits 2 s before it goes up. Leaving the zone freezes the arm.
TEST(MissionObstacles, BarrierArmsMoveOnlyWhileTheCarIsInFrontOfThem) {
  struct Case {
    int level;
    bool upAfter1_5s;
  };
  for (Case c : {Case{6, true}, Case{10, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    MissionLevel m(c.level);
    m.game.stepSeconds(3);
    EXPECT_NEAR(m.armAngle(), 0, 0.5f) << "the arm waits for the car";
    m.placeCar(m.part("MissionGate/Approach")->position());
    m.game.stepSeconds(1.5);
    EXPECT_EQ(m.armAngle() > 20, c.upAfter1_5s) << m.armAngle();
    m.game.stepSeconds(3);
    EXPECT_GT(m.armAngle(), 60);
    m.placeCar(m.start());
    m.game.stepSeconds(0.2);
    const float left = m.armAngle();
    m.game.stepSeconds(3);
    EXPECT_NEAR(m.armAngle(), left, 0.01f) << "frozen once the car has gone";
  }
}

// A spinning arm sweeping into a car waiting in its path uses one chance per bump, however
// many of its shapes touch the car.
TEST(MissionObstacles, ASpinnerBumpUsesOneChance) {
  MissionLevel m(7);
  const int chances = m.controller->Chances;
  // Level 7's spinner stands at the right-hand edge of the lane; its arm reaches 0.6 lane in.
  Vec3 p = m.part("MissionSpinner1")->position();
  p.x -= 2.2f;
  m.placeCar(p);
  int frames = 0;
  while (m.controller->Chances == chances && frames++ < 600) m.game.step();
  EXPECT_EQ(m.controller->Chances, chances - 1) << "after " << frames << " frames";
}

// The fuel label shows the level's fuel; the nitro does nothing until the controller hands it
// the car, then Q raises the top speed by half and releasing it restores it.
TEST(MissionObstacles, FuelLabelAndNitro) {
  MissionLevel m(4);
  EXPECT_EQ(textOf(m.game, "Canvas/HUD/MissionFuel/Value"), "100");
  auto* cc = m.car->getComponent<CarController>();
  ASSERT_NE(cc, nullptr);
  ASSERT_TRUE(NitroManager::Instance);
  const float top = cc->topSpeed;
  m.game.tap(Key::Q);
  EXPECT_FLOAT_EQ(cc->topSpeed, top);
  NitroManager::Instance->setCurrentCar(m.car);
  m.game.press(Key::Q);
  m.game.step();
  EXPECT_FLOAT_EQ(cc->topSpeed, top * 1.5f);
  m.game.release(Key::Q);
  m.game.step();
  EXPECT_FLOAT_EQ(cc->topSpeed, top);
}
