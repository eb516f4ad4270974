// Trigger and collision events: order, every step, the other collider's object and its tag,
// compound bodies, and objects that go away inside a volume.
#include "physics_scene.h"
#include "platform/physics/rigidbody.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// A "Car" body sliding along +X through a trigger volume at the origin (no gravity, no friction).
// Its colliders sit on the children; the front child carries the tag.
std::string carThroughVolume(float startX, float speed) {
  return R"({ "name": "Volume", "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                                              { "type": "ContactRecorder" } ] },
    { "name": "Car", "position": [)" + std::to_string(startX) + R"(, 0, 0],
      "components": [ { "type": "Rigidbody", "useGravity": false, "velocity": [)" + std::to_string(speed) + R"(, 0, 0] },
                      { "type": "ContactRecorder" } ],
      "children": [
        { "name": "Front", "tag": "PlayerCar", "position": [0, 0, 0.6],
          "components": [ { "type": "BoxCollider", "size": [1, 0.5, 0.5] }, { "type": "ContactRecorder" } ] },
        { "name": "Rear", "position": [0, 0, -0.6],
          "components": [ { "type": "BoxCollider", "size": [1, 0.5, 0.5] } ] } ] })";
}
}  // namespace

TEST(TriggerEvents, EnterThenStayEveryStepThenExit) {
  PhysicsScene s(carThroughVolume(-3, 5));
  auto* volume = s.get<ContactRecorder>("Volume");
  s.steps(100);  // 2 s at 5 m/s: from -3 to 7, through the volume
  ASSERT_FALSE(volume->events.empty());
  // Per collider of the car: exactly one enter, then stays on consecutive steps, then one exit.
  for (const char* part : {"Car/Front", "Car/Rear"}) {
    std::vector<ContactRecorder::Event> mine;
    for (auto& e : volume->events)
      if (e.other == part) mine.push_back(e);
    ASSERT_GE(mine.size(), 3u) << part;
    EXPECT_EQ(mine.front().kind, "TriggerEnter");
    EXPECT_EQ(mine.back().kind, "TriggerExit");
    for (size_t i = 1; i + 1 < mine.size(); ++i) {
      EXPECT_EQ(mine[i].kind, "TriggerStay") << part << " " << i;
      EXPECT_EQ(mine[i].step, mine[i - 1].step + 1) << "a stay in every step";
    }
    EXPECT_EQ(mine.back().step, mine[mine.size() - 2].step + 1);
    // Inside for about (2 m + 1 m of car) / 5 m/s = 0.6 s = 30 steps.
    EXPECT_NEAR(double(mine.size()), 31.0, 3.0) << part;
  }
  EXPECT_EQ(volume->count("CollisionEnter"), 0);
}

TEST(TriggerEvents, OtherIsTheColliderObjectThatCarriesTheTagAndBothSidesHear) {
  PhysicsScene s(carThroughVolume(-3, 5));
  s.steps(30);
  auto* volume = s.get<ContactRecorder>("Volume");
  ASSERT_GE(volume->count("TriggerEnter"), 1);
  const auto& first = volume->events.front();
  EXPECT_EQ(first.other, "Car/Front");
  EXPECT_EQ(first.otherTag, "PlayerCar");
  EXPECT_EQ(first.otherBody, "Car");
  // The collider's own object and the body's object get the event too, with the volume as other.
  auto* front = s.get<ContactRecorder>("Car/Front");
  auto* car = s.get<ContactRecorder>("Car");
  ASSERT_FALSE(front->events.empty());
  EXPECT_EQ(front->events.front().kind, "TriggerEnter");
  EXPECT_EQ(front->events.front().other, "Volume");
  EXPECT_EQ(car->count("TriggerEnter"), 2);  // once per collider of the compound
}

TEST(TriggerEvents, TwoCollidersOfOneBodyEnteringInTheSameStepGiveTwoEnters) {
  PhysicsScene s(carThroughVolume(-3, 5));
  s.steps(30);
  auto* volume = s.get<ContactRecorder>("Volume");
  std::vector<ContactRecorder::Event> enters;
  for (auto& e : volume->events)
    if (e.kind == "TriggerEnter") enters.push_back(e);
  ASSERT_EQ(enters.size(), 2u);
  EXPECT_EQ(enters[0].step, enters[1].step);
  EXPECT_NE(enters[0].other, enters[1].other);
}

TEST(TriggerEvents, DeactivatingOrDestroyingAnObjectInsideGivesItsExit) {
  for (bool destroy : {false, true}) {
    PhysicsScene s(carThroughVolume(0, 0));  // parked inside
    auto* volume = s.get<ContactRecorder>("Volume");
    s.steps(5);
    ASSERT_EQ(volume->count("TriggerEnter"), 2) << destroy;
    const size_t before = volume->events.size();
    if (destroy) s.game.engine().destroy(s.find("Car"));
    else s.find("Car")->setActive(false);
    s.steps(1);
    int exits = 0;
    for (size_t i = before; i < volume->events.size(); ++i) {
      exits += volume->events[i].kind == "TriggerExit";
    }
    EXPECT_EQ(exits, 2) << destroy;
    s.steps(5);
    EXPECT_EQ(volume->count("TriggerExit"), 2) << "no second exit, destroy=" << destroy;
    EXPECT_EQ(volume->events.back().kind, "TriggerExit");
  }
}

TEST(TriggerEvents, DeactivatingTheVolumeEndsItsContactsAndReactivatingEntersAgain) {
  PhysicsScene s(carThroughVolume(0, 0));
  auto* car = s.get<ContactRecorder>("Car");
  SceneObject* volume = s.find("Volume");
  s.steps(3);
  volume->setActive(false);
  s.steps(3);
  EXPECT_EQ(car->count("TriggerExit"), 2);
  volume->setActive(true);
  s.steps(3);
  EXPECT_EQ(car->count("TriggerEnter"), 4);
}

TEST(CollisionEvents, LandingBoxReportsCollisionEnterStayAndLeaveWhenLifted) {
  PhysicsScene s(std::string(kGround) + R"(,
    { "name": "Box", "position": [0, 1.5, 0],
      "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider" }, { "type": "ContactRecorder" } ] })");
  auto* box = s.get<ContactRecorder>("Box");
  s.steps(60);
  ASSERT_GE(box->count("CollisionEnter"), 1);
  EXPECT_EQ(box->events.front().kind, "CollisionEnter");
  EXPECT_EQ(box->events.front().other, "Ground");
  EXPECT_EQ(box->events.front().otherBody, "");  // static scenery has no body
  EXPECT_NEAR(box->events.front().normal.y, 1.0f, 0.01f);  // from the ground up into the box
  EXPECT_GT(box->events.front().impulse, 0.0f);
  EXPECT_GT(box->count("CollisionStay"), 10);
  EXPECT_EQ(box->count("TriggerEnter"), 0);
  s.find("Box")->setPosition({0, 5, 0});
  s.steps(2);
  EXPECT_EQ(box->count("CollisionExit"), box->count("CollisionEnter"));
}

namespace {
// A one-shot pickup: removes itself from the scene when something enters it.
class Pickup : public Component {
  ZELK_COMPONENT(Pickup)
 public:
  bool immediate = false;
  int taken = 0;
  void onTriggerEnter(const Contact&) override {
    ++taken;
    if (immediate) engine().destroyImmediate(&object());
    else engine().destroy(&object());
  }
  static void bind(TypeBuilder<Pickup>& b) { b.field("immediate", &Pickup::immediate, false); }
};
}  // namespace

TEST(TriggerEvents, APickupDestroyingItselfInItsEnterHandlerIsTakenOnce) {
  for (bool immediate : {false, true}) {
    registerTypes<Pickup>();
    PhysicsScene s(std::string(R"({ "name": "Coin", "position": [0, 0, 0], "components": [
        { "type": "SphereCollider", "isTrigger": true, "radius": 0.5 },
        { "type": "Pickup", "immediate": )") + (immediate ? "true" : "false") + R"( } ] },
      { "name": "Coin2", "position": [0.2, 0, 0], "components": [
        { "type": "SphereCollider", "isTrigger": true, "radius": 0.5 }, { "type": "Pickup" } ] },
      { "name": "Car", "position": [-3, 0, 0],
        "components": [ { "type": "Rigidbody", "useGravity": false, "velocity": [5, 0, 0] },
                        { "type": "BoxCollider" }, { "type": "ContactRecorder" } ] })");
    auto* pickup = s.get<Pickup>("Coin");
    auto* car = s.get<ContactRecorder>("Car");
    int taken = 0;
    for (int i = 0; i < 60 && s.find("Coin"); ++i) {
      s.steps(1);
      if (s.find("Coin")) taken = pickup->taken;
      else taken = std::max(taken, 1);
    }
    s.steps(30);
    EXPECT_EQ(s.find("Coin"), nullptr) << immediate;
    EXPECT_EQ(s.find("Coin2"), nullptr) << immediate;
    EXPECT_EQ(taken, 1) << immediate;
    // A coin destroyed at the end of the frame is still there for the car's enter; one destroyed
    // at once inside its own handler is gone before the car hears of it. Either way every enter
    // the car heard is matched by one exit.
    EXPECT_EQ(car->count("TriggerEnter"), immediate ? 1 : 2);
    EXPECT_EQ(car->count("TriggerExit"), car->count("TriggerEnter")) << immediate;
  }
}

TEST(CollisionLayers, MasksAndTheLayerTableDecideWhatCollides) {
  struct Case {
    const char* fields;  // the falling box's collider fields
    bool ignore09;       // Physics::ignoreLayerCollision(0, 9)
    bool landsOnGround;
  } cases[] = {
      {R"("layer": 9)", false, true},
      {R"("layer": 9)", true, false},
      {R"("layer": 3, "collisionMask": -2)", false, false},  // its mask leaves out layer 0 (the ground)
      {R"("layer": 3, "collisionMask": 1)", false, true},
  };
  for (const Case& c : cases) {
    PhysicsScene s(std::string(kGround) + R"(,
      { "name": "Box", "position": [0, 2, 0], "components": [ { "type": "Rigidbody" },
        { "type": "BoxCollider", )" + c.fields + R"( }, { "type": "ContactRecorder" } ] })");
    if (c.ignore09) Physics::ignoreLayerCollision(0, 9);
    EXPECT_EQ(Physics::getIgnoreLayerCollision(9, 0), c.ignore09);
    s.steps(100);
    const bool landed = s.find("Box")->position().y > 0;
    EXPECT_EQ(landed, c.landsOnGround) << c.fields << " ignore=" << c.ignore09;
    EXPECT_EQ(s.get<ContactRecorder>("Box")->count("CollisionEnter") > 0, c.landsOnGround) << c.fields;
  }
}

TEST(CollisionLayers, IgnoringLayersAtRunTimeEndsContactsAlreadyTouching) {
  PhysicsScene s(std::string(kGround) + R"(,
    { "name": "Box", "position": [0, 0.5, 0], "components": [ { "type": "Rigidbody" },
      { "type": "BoxCollider", "layer": 9 }, { "type": "ContactRecorder" } ] })");
  auto* box = s.get<ContactRecorder>("Box");
  s.steps(150);  // resting, asleep
  ASSERT_EQ(box->count("CollisionEnter"), 1);
  Physics::ignoreLayerCollision(9, 0);
  s.steps(30);
  EXPECT_EQ(box->count("CollisionExit"), 1);
  EXPECT_LT(s.find("Box")->position().y, -0.5f) << "it falls through the ground";
  Physics::ignoreLayerCollision(9, 0, false);
  EXPECT_FALSE(Physics::getIgnoreLayerCollision(0, 9));
}

TEST(TriggerEvents, KinematicBodiesMeetTriggersAndStaticOrKinematicColliders) {
  // A crane's hook is a trigger on a kinematic arm that an animation moves; the load's connector
  // is kinematic until it is hooked. Every pairing of a moving kinematic body with a trigger must
  // be heard, both while sweeping in and when resting inside from the start.
  struct Case {
    const char* name;
    const char* mover;   // components of "Mover", which the test slides along +X by its transform
    const char* target;  // components of "Target", at the origin
    float startX;
  } cases[] = {
      {"kinematic body into a static trigger",
       R"({ "type": "Rigidbody", "isKinematic": true }, { "type": "BoxCollider" })",
       R"({ "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] })", -3},
      {"trigger on a kinematic body onto a kinematic body",
       R"({ "type": "Rigidbody", "isKinematic": true }, { "type": "BoxCollider", "isTrigger": true })",
       R"({ "type": "Rigidbody", "isKinematic": true }, { "type": "BoxCollider" })", -3},
      {"trigger on a kinematic body onto static scenery",
       R"({ "type": "Rigidbody", "isKinematic": true }, { "type": "BoxCollider", "isTrigger": true })",
       R"({ "type": "BoxCollider" })", -3},
      {"kinematic body resting inside a static trigger from the start",
       R"({ "type": "Rigidbody", "isKinematic": true }, { "type": "BoxCollider" })",
       R"({ "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] })", 0},
  };
  for (const Case& c : cases) {
    PhysicsScene s(std::string(R"({ "name": "Target", "components": [ )") + c.target +
                   R"(, { "type": "ContactRecorder" } ] },
      { "name": "Mover", "position": [)" + std::to_string(c.startX) + R"(, 0, 0], "components": [ )" + c.mover +
                   R"(, { "type": "ContactRecorder" } ] })");
    SceneObject* mover = s.find("Mover");
    for (int i = 0; i < 60; ++i) {
      if (c.startX != 0) mover->setPosition({c.startX + 0.1f * float(i), 0, 0});  // 6 m/s at 60 steps/s
      s.steps(1);
    }
    auto* target = s.get<ContactRecorder>("Target");
    auto* moverEvents = s.get<ContactRecorder>("Mover");
    EXPECT_EQ(target->count("TriggerEnter"), 1) << c.name;
    EXPECT_EQ(moverEvents->count("TriggerEnter"), 1) << c.name;
    EXPECT_GT(target->count("TriggerStay"), 0) << c.name;
    EXPECT_EQ(target->count("CollisionEnter"), 0) << c.name;
    if (c.startX != 0) {
      EXPECT_EQ(target->count("TriggerExit"), 1) << c.name << ": it swept out again";
    }
  }
}
