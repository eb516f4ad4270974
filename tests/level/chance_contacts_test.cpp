// Chance-counting walls hit by a real physics body: one chance per contact, however long the
// contact lasts and however many of the body's shapes touch.
#include <gtest/gtest.h>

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
