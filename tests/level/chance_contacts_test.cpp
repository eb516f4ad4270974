// Chance-counting walls hit by a real physics body: one chance per contact, however long the
// contact lasts and however many of the body's shapes touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "level/gameplay_controller.h"
#include "level_scene.h"
#include "platform/physics/rigidbody.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// Drives its body at a set velocity every physics step (no gravity in these scenes).
class Pusher : public Component {
  ZELK_COMPONENT(Pusher)
 public:
  Vec3 push;  // m/s
  void fixedUpdate() override {
    if (auto* rb = getComponent<Rigidbody>()) rb->velocity = push;
  }
  static void bind(TypeBuilder<Pusher>& b) { b.field("push", &Pusher::push); }
};

// A "Player" body with two box shapes 3 m left of a chance-counting wall.
const char* kWallScene = R"({ "format": 1, "objects": [
  { "name": "Screens", "components": [ { "type": "GameplayScreensHandler" } ] },
  { "name": "PauseScreen" }, { "name": "GameCompleteScreen" }, { "name": "GameFailScreen" },
  { "name": "Start", "position": [-3, 0, 0] },
  { "name": "Car", "tag": "Player",
    "components": [ { "type": "Rigidbody", "useGravity": false, "mass": 1200 }, { "type": "Pusher" } ],
    "children": [
      { "name": "Front", "tag": "PlayerCar", "position": [0, 0, 0.6], "components": [ { "type": "BoxCollider", "size": [1, 0.5, 1] } ] },
      { "name": "Rear", "tag": "PlayerCar", "position": [0, 0, -0.6], "components": [ { "type": "BoxCollider", "size": [1, 0.5, 1] } ] } ] },
  { "name": "Wall", "components": [ { "type": "BoxCollider", "size": [0.5, 3, 10], "friction": 0 }, { "type": "ColDetector" } ] },
  { "name": "Controller", "components": [
    { "type": "GameplayController", "Vehicles": ["Car"],
      "Levels": [ { "PlayerPosition": "Start", "NoOfChances": 3, "Time": 7200 } ] } ] } ] })";

struct WallRun {
  TestGame game;
  GameplayController* controller = nullptr;
  Pusher* car = nullptr;
  WallRun() {
    registerTypes<Pusher>();
    startLevel(game, kWallScene, 0);
    controller = game.engine().findObjectOfType<GameplayController>();
    car = game.find("Car")->getComponent<Pusher>();
    game.stepSeconds(1.1);
    controller->Ok_Objective();  // the objective panel shows after 1 s; back to full speed
  }
};
}  // namespace

TEST(ChanceContacts, PushingAlongTheWallCostsOneChanceAndTouchingAgainAnother) {
  WallRun r;
  ASSERT_EQ(r.controller->Chances, 3);
  r.car->push = {4, 0, 0};
  r.game.stepSeconds(1.5);  // reaches the wall and keeps pressing
  EXPECT_EQ(r.controller->Chances, 2);
  r.car->push = {2, 0, 3};  // scrapes along it
  r.game.stepSeconds(1);
  EXPECT_EQ(r.controller->Chances, 2);
  r.car->push = {-4, 0, 0};  // backs off
  r.game.stepSeconds(0.5);
  r.car->push = {};  // waits out the grace
  r.game.stepSeconds(ColDetector::kClearSeconds);
  r.car->push = {4, 0, 0};  // and hits it again
  r.game.stepSeconds(1);
  EXPECT_EQ(r.controller->Chances, 1);
  EXPECT_FALSE(shown(r.game, "GameFailScreen"));
}

TEST(ChanceContacts, ResetsStopTheCarsBody) {
  WallRun r;
  r.car->push = {};
  auto* body = r.game.find("Car")->getComponent<Rigidbody>();
  r.car->setEnabled(false);
  body->velocity = {0, 0, 8};
  body->angularVelocity = {90, 0, 0};
  r.controller->ResetCarPosition();
  EXPECT_EQ(body->velocity.z, 0);
  EXPECT_EQ(body->angularVelocity.x, 0);
  r.game.step();
  EXPECT_NEAR(r.game.find("Car")->position().y, 3, 0.05);
}

TEST(ChanceContacts, DrivingASedanIntoTheWallCostsOneChance) {
  TestGame game;
  startLevel(game, R"({ "format": 1, "objects": [
    { "name": "Screens", "components": [ { "type": "GameplayScreensHandler" } ] },
    { "name": "PauseScreen" }, { "name": "GameCompleteScreen" }, { "name": "GameFailScreen" },
    { "name": "Ground", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [200, 1, 200] } ] },
    { "name": "Start", "position": [0, 0.2, 0] },
    { "template": "templates/vehicles/electricsedan.json", "name": "Sedan" },
    { "name": "Wall", "position": [0, 1.5, 25],
      "components": [ { "type": "BoxCollider", "size": [30, 3, 1] }, { "type": "ColDetector" } ] },
    { "name": "Controller", "components": [
      { "type": "GameplayController", "Vehicles": ["Sedan"],
        "Levels": [ { "PlayerPosition": "Start", "NoOfChances": 3, "Time": 7200 } ] } ] } ] })",
             0);
  auto* controller = game.engine().findObjectOfType<GameplayController>();
  game.stepSeconds(1.1);
  controller->Ok_Objective();
  game.input().queueAxis("Vertical", 1);
  game.stepSeconds(6);  // full throttle into the wall, and keeps pressing against it
  EXPECT_EQ(controller->Chances, 2);
  EXPECT_FALSE(shown(game, "GameFailScreen"));
}

namespace {
// Beside a chance-counting obstacle: the spans of game time during which the "Player" body
// touched it, one span per touch however many of the body's shapes took part.
class TouchLog : public Component {
  ZELK_COMPONENT(TouchLog)
 public:
  struct Span {
    double from, to;
  };
  std::vector<Span> spans;
  void onCollisionEnter(const Contact& c) override {
    SceneObject* body = c.otherBody ? c.otherBody : c.other;
    if (!body || !body->compareTag("Player")) return;
    if (touching_.empty()) spans.push_back({now(), -1});
    touching_.push_back(c.other);
  }
  void onCollisionExit(const Contact& c) override {
    // By identity: a part knocked off the car is untagged before it leaves.
    auto it = std::find(touching_.begin(), touching_.end(), ObjectRef(c.other));
    if (it == touching_.end()) return;
    touching_.erase(it);
    if (touching_.empty()) spans.back().to = now();
  }
  static void bind(TypeBuilder<TouchLog>&) {}

 private:
  double now() const { return engine().time().time(); }
  std::vector<ObjectRef> touching_;
};
}  // namespace

// A sedan creeping down the middle of a lane through the sweep of an arm turning about a post at
// the lane's edge (as the mission levels build it): knocked clear and caught again by the same
// arm soon after, it loses one chance for the bump; only a touch after a clear grace costs another.
TEST(ChanceContacts, CreepingThroughASpinnersSweepCostsOneChancePerBumpNotPerTouch) {
  registerTypes<TouchLog>();
  TestGame game;
  startLevel(game, R"({ "format": 1, "objects": [
    { "name": "Screens", "components": [ { "type": "GameplayScreensHandler" } ] },
    { "name": "PauseScreen" }, { "name": "GameCompleteScreen" }, { "name": "GameFailScreen" },
    { "name": "Ground", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [200, 1, 200] } ] },
    { "name": "Start", "position": [0, 0.2, 24.2] },
    { "template": "templates/vehicles/electricsedan.json", "name": "Sedan" },
    { "name": "Spinner", "position": [-3.05, 0.8, 28.25], "rotation": [0, -20, 0], "components": [
        { "type": "Rigidbody", "isKinematic": true, "mass": 1500, "useGravity": false },
        { "type": "ColDetector" }, { "type": "TouchLog" },
        { "type": "RotationHandler", "speed": 6.164, "x": 0, "y": 1, "z": 0 } ],
      "children": [
        { "name": "Post", "scale": [0.5, 1.6, 0.5], "components": [ { "type": "CylinderCollider", "radius": 0.5, "height": 1 } ] },
        { "name": "Arm", "position": [0, 0.3, 0], "scale": [6.6, 0.4, 0.4], "components": [ { "type": "BoxCollider", "size": [1, 1, 1] } ] } ] },
    { "name": "Controller", "components": [
      { "type": "GameplayController", "Vehicles": ["Sedan"],
        "Levels": [ { "PlayerPosition": "Start", "NoOfChances": 100, "Time": 72000 } ] } ] } ] })",
             0);
  auto* controller = game.engine().findObjectOfType<GameplayController>();
  auto* touches = game.find("Spinner")->getComponent<TouchLog>();
  game.stepSeconds(1.1);
  controller->Ok_Objective();
  game.stepSeconds(1.1);  // the level stands still under the objective: the car settles after it
  const int before = controller->Chances;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    game.input().queueAxis("Vertical", 0.35f);
    game.step();
  }
  // A touch starts a new bump when the body had been clear of the arm for the whole grace. The
  // run must show a car caught again after well over a moment clear, and no gap so close to the
  // grace that a frame either way decides it.
  const double grace = ColDetector::kClearSeconds;
  int bumps = 0;
  bool caughtAgain = false;
  for (size_t i = 0; i < touches->spans.size(); ++i) {
    const double clear = i == 0 ? 1e9 : touches->spans[i].from - touches->spans[i - 1].to;
    SCOPED_TRACE("touch at " + std::to_string(touches->spans[i].from) + " s, clear " + std::to_string(clear) + " s");
    ASSERT_GT(std::fabs(clear - grace), 0.3);
    bumps += clear > grace;
    caughtAgain |= clear > 0.3 && clear < grace;
  }
  ASSERT_TRUE(caughtAgain) << "the arm caught the car again soon after knocking it clear";
  ASSERT_GE(bumps, 2) << "and hit it again once it had come round: a new sweep is a new bump";
  EXPECT_EQ(before - controller->Chances, bumps);
}
