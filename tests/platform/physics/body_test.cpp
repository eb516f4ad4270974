// Rigid bodies: gravity and resting, kinematic following and the switch to dynamic, field writes,
// time scale 0, identical runs, and bodies that fall out of the world.
#include <cmath>

#include "physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// Every test builds a small scene from JSON text, lets a chosen number of physics steps run and
// checks where the bodies ended up, how fast they move or whether they sleep. One step is 0.02 s,
// so expected values can be worked out by hand from speed, time and gravity, with some tolerance
// for stepwise integration. The shared ground has its top at height 0, which puts a resting unit
// box at 0.5. Game code's writes to transforms and body fields happen between steps and take
// effect in the steps that follow.
const std::string kFallingBox = std::string(kGround) + R"(,
  { "name": "Box", "position": [0, 5, 0],
    "components": [ { "type": "Rigidbody", "mass": 2 }, { "type": "BoxCollider" } ] })";
}  // namespace

TEST(RigidbodyFall, FallsUnderGravityAndComesToRestOnTheGround) {
  PhysicsScene s(kFallingBox);
  SceneObject* box = s.find("Box");
  auto* rb = box->getComponent<Rigidbody>();
  s.steps(25);  // 0.5 s of free fall: 5 - g t^2 / 2 = 3.77 m
  // Moving in steps differs from the exact formula by about g * t * dt / 2 = 9.81 * 0.5 * 0.02 / 2
  // = 0.05 m, which the tolerance of 0.1 allows for.
  EXPECT_NEAR(box->position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_LT(rb->velocity.y, -4.0f);
  // The remaining fall takes about half a second, so most of these 5 s are for settling and
  // falling asleep.
  s.steps(250);
  EXPECT_NEAR(box->position().y, 0.5f, 0.03f);  // half its size above the ground's top
  EXPECT_NEAR(box->position().x, 0.0f, 0.01f);
  EXPECT_LT(rb->velocity.length(), 0.05f);
  EXPECT_TRUE(rb->isSleeping());
}

TEST(RigidbodyFall, GravityOffAndVelocityWritesAreApplied) {
  PhysicsScene s(R"({ "name": "Drone", "position": [0, 10, 0],
    "components": [ { "type": "Rigidbody", "useGravity": false }, { "type": "SphereCollider" } ] })");
  SceneObject* drone = s.find("Drone");
  auto* rb = drone->getComponent<Rigidbody>();
  s.steps(50);
  // Compared as equal floats rather than within a tolerance: with gravity off nothing may move it,
  // not even slightly.
  EXPECT_FLOAT_EQ(drone->position().y, 10.0f);
  rb->velocity = {2, 0, 0};  // game code writes the field between steps
  s.steps(50);
  // 50 steps are 1 s, so 2 m/s gives 2 m.
  EXPECT_NEAR(drone->position().x, 2.0f, 0.01f);
  EXPECT_NEAR(rb->velocity.x, 2.0f, 1e-4f);
  rb->useGravity = true;
  s.steps(10);
  // 0.2 s of gravity gives about 1.96 m/s downwards.
  EXPECT_LT(rb->velocity.y, -1.5f);
}

TEST(RigidbodyKinematic, FollowsItsTransformThenPhysicsMovesItWhenSwitchedToDynamic) {
  PhysicsScene s(std::string(kGround) + R"(,
    { "name": "Lift", "position": [0, 3, 0],
      "components": [ { "type": "Rigidbody", "isKinematic": true }, { "type": "BoxCollider", "size": [2, 0.2, 2] } ] })");
  SceneObject* lift = s.find("Lift");
  auto* rb = lift->getComponent<Rigidbody>();
  s.steps(50);
  EXPECT_FLOAT_EQ(lift->position().y, 3.0f);  // no gravity on a kinematic body
  lift->setPosition({4, 2, 0});
  s.steps(1);
  // The physics world sees it where the transform put it.
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({4, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.object, lift);
  // The plate is 0.2 thick and centred at height 2, so the ray from above meets its top at 2.1.
  EXPECT_NEAR(hit.point.y, 2.1f, 1e-3f);
  EXPECT_FLOAT_EQ(lift->position().x, 4.0f);

  rb->isKinematic = false;
  s.steps(100);
  // Half the plate's thickness above the ground: it fell from where the transform had put it, not
  // from its starting place.
  EXPECT_NEAR(lift->position().y, 0.1f, 0.03f);
  EXPECT_NEAR(lift->position().x, 4.0f, 0.01f);
}

TEST(RigidbodyKinematic, MovingKinematicBodyPushesADynamicOne) {
  PhysicsScene s(std::string(kGround) + R"(,
    { "name": "Pusher", "position": [-2, 0.5, 0],
      "components": [ { "type": "Rigidbody", "isKinematic": true }, { "type": "BoxCollider" } ] },
    { "name": "Crate", "position": [0, 0.5, 0],
      "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider" } ] })");
  SceneObject* pusher = s.find("Pusher");
  SceneObject* crate = s.find("Crate");
  s.steps(10);
  for (int i = 0; i < 100; ++i) {  // 2 m/s for 2 s
    // 0.04 m in each 0.02 s step is 2 m/s. The faces start 1 m apart, so they meet after about 25
    // steps.
    pusher->translate({0.04f, 0, 0}, Space::World);
    s.steps(1);
  }
  // The pusher ends at -2 + 100 * 0.04 = 2 with its front face at 2.5, while a crate that was not
  // pushed would still be at 0.
  EXPECT_GT(crate->position().x, 1.5f);
}

TEST(RigidbodyTime, TimeScaleZeroRunsNoStep) {
  PhysicsScene s(kFallingBox);
  s.steps(5);
  const uint64_t before = s.world().stepCount();
  const Vec3 at = s.find("Box")->position();
  s.game.engine().time().setTimeScale(0);
  // Frames are run directly here, and the step counter shows how many physics steps came out of
  // them.
  s.game.step(120);
  EXPECT_EQ(s.world().stepCount(), before);
  EXPECT_EQ(s.find("Box")->position(), at);
  s.game.engine().time().setTimeScale(1);
  s.steps(1);
  // Exactly one more step: the 120 frames spent at scale 0 leave no backlog to catch up on.
  EXPECT_EQ(s.world().stepCount(), before + 1);
}

TEST(RigidbodyDeterminism, TwoIdenticalRunsEndInTheSamePlaces) {
  // A tumbling pile: rotated boxes and spheres land on each other and on a sloped mesh.
  const std::string pile = std::string(kGround) + R"(,
    { "name": "Slope", "position": [0, 0, 6], "rotation": [20, 0, 0],
      "components": [ { "type": "MeshCollider", "gridCells": 10, "gridCellSize": 1, "waveHeight": 0.3 } ] },
    { "name": "A", "position": [0.1, 3, 0], "rotation": [10, 20, 30],
      "components": [ { "type": "Rigidbody", "mass": 3 }, { "type": "BoxCollider" } ] },
    { "name": "B", "position": [0.3, 5, 0.2], "rotation": [45, 0, 10],
      "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider", "size": [2, 0.5, 1] } ] },
    { "name": "C", "position": [-0.2, 7, 0.1],
      "components": [ { "type": "Rigidbody", "velocity": [0, 0, 3] }, { "type": "SphereCollider" } ] },
    { "name": "D", "position": [0, 9, 5],
      "components": [ { "type": "Rigidbody" }, { "type": "CapsuleCollider", "direction": "Z" } ] })";
  auto run = [&] {
    // Built anew in each run from the same text, so the second run begins at the start and not
    // where the first one ended.
    PhysicsScene s(pile, 7);
    s.steps(200);
    std::vector<Vec3> out;
    for (const char* n : {"A", "B", "C", "D"}) {
      // Two entries per body, so an even index in a failure message is a position and an odd one
      // is angles: index 5 is C's angles.
      out.push_back(s.find(n)->position());
      out.push_back(s.find(n)->eulerAngles());
    }
    return out;
  };
  const auto first = run();
  const auto second = run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    // Compared exactly, because a tiny difference grows with each collision in a pile and a
    // tolerance could hide it.
    EXPECT_EQ(first[i].x, second[i].x) << i;
    EXPECT_EQ(first[i].y, second[i].y) << i;
    EXPECT_EQ(first[i].z, second[i].z) << i;
  }
  EXPECT_NE(first[0], Vec3(0.1f, 3, 0));  // it did move
}

TEST(RigidbodyWorldFloor, BodyFallingOutOfTheWorldIsReportedOnceAndStops) {
  // There is no ground below. In the 4 s of steps it could fall about 78 m, to around -568, so the
  // limit has to lie within that stretch.
  PhysicsScene s(R"({ "name": "Lost", "position": [0, -490, 0],
    "components": [ { "type": "Rigidbody" }, { "type": "SphereCollider" } ] })");
  SceneObject* lost = s.find("Lost");
  auto* rb = lost->getComponent<Rigidbody>();
  s.steps(200);
  EXPECT_TRUE(rb->fellOutOfWorld());
  int reports = 0;
  for (auto& l : s.game.log().lines()) reports += l.text.find("fell out of the world") != std::string::npos;
  EXPECT_EQ(reports, 1);
  const float y = lost->position().y;
  s.steps(50);
  // Still falling, it would have sunk many metres in this further second; equal heights show that
  // it is held still.
  EXPECT_EQ(lost->position().y, y);
  // Put back by game code, it simulates again.
  lost->setPosition({0, 10, 0});
  s.steps(10);
  EXPECT_FALSE(rb->fellOutOfWorld());
  EXPECT_LT(lost->position().y, 10.0f);
}

TEST(RigidbodyScenery, MovedOrRemovedSceneryUnderASleepingBodyLetsItFall) {
  for (bool remove : {false, true}) {
    // The board's top is at 3.1, so a unit crate resting on it has its centre at 3.6.
    PhysicsScene s(std::string(kGround) + R"(,
      { "name": "Shelf", "position": [0, 3, 0], "children": [
        { "name": "Board", "components": [ { "type": "BoxCollider", "size": [2, 0.2, 2] } ] } ] },
      { "name": "Crate", "position": [0, 3.6, 0], "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider" } ] })");
    SceneObject* crate = s.find("Crate");
    s.steps(200);
    // The crate must be asleep first: one still awake would fall anyway and prove nothing about
    // being woken.
    ASSERT_TRUE(crate->getComponent<Rigidbody>()->isSleeping()) << remove;
    EXPECT_NEAR(crate->position().y, 3.6f, 0.03f);
    // The board moves with its parent: static scenery follows game code's moves too.
    if (remove) s.find("Shelf/Board")->setActive(false);
    else s.find("Shelf")->setPosition({10, 3, 0});
    // The drop of 3.1 m takes about 0.8 s, which leaves more than a second to settle on the
    // ground.
    s.steps(100);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.05f) << remove;
    if (!remove) {
      RaycastHit hit;
      ASSERT_TRUE(Physics::raycast({10, 10, 0}, {0, -1, 0}, 20, hit));
      EXPECT_EQ(hit.object, s.find("Shelf/Board"));
    }
  }
}

TEST(RigidbodyScenery, ASpinningTriggerBesideASleepingCrateLeavesItAsleep) {
  // A coin turning every frame overlaps the crate's bounds: nothing rests on a trigger, so the
  // crate keeps sleeping, and the coin still meets what drives into it.
  PhysicsScene s(std::string(kGround) + R"(,
    { "name": "Crate", "position": [0, 0.5, 0], "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider" } ] },
    { "name": "Coin", "position": [0.8, 0.5, 0], "components": [
      { "type": "SphereCollider", "radius": 0.6, "isTrigger": true }, { "type": "ContactRecorder" } ] },
    { "name": "Ball", "position": [6, 0.5, 0], "components": [ { "type": "Rigidbody", "useGravity": false },
      { "type": "SphereCollider", "radius": 0.3 } ] })");
  SceneObject* coin = s.find("Coin");
  auto* crate = s.find("Crate")->getComponent<Rigidbody>();
  s.steps(200);
  ASSERT_TRUE(crate->isSleeping());
  for (int i = 0; i < 100; ++i) {
    coin->setRotation(Quat::euler(0, float(i) * 7, 0));
    s.steps(1);
  }
  // Checked before the ball is launched, since the ball flies on towards the crate and could wake
  // it.
  EXPECT_TRUE(crate->isSleeping());
  // The ball meets the coin when their centres are 0.6 + 0.3 apart, at x = 1.7. That is 4.3 m
  // away, or about 22 of the 50 steps.
  s.find("Ball")->getComponent<Rigidbody>()->setVelocity({-10, 0, 0});
  s.steps(50);
  const auto kinds = coin->getComponent<ContactRecorder>()->kinds();
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "TriggerEnter"), kinds.end());
}

TEST(RigidbodyMaterials, BouncinessIsMeanedWithTheGroundSoABouncyBallBounces) {
  struct Case {
    float bounciness;
    // The drop is 4.5 m and the rebound is the bounciness squared times that. Over ground with
    // bounciness 0, 0.8 is meaned to 0.4 and gives 0.72 m; used alone it would give 2.88 m, well
    // above the maximum.
    float minRebound, maxRebound;  // metres above the resting height after the first touch
  } cases[] = {{0.8f, 0.4f, 1.2f}, {0.0f, 0.0f, 0.05f}};
  for (const Case& c : cases) {
    PhysicsScene s(std::string(kGround) + R"(,
      { "name": "Ball", "position": [0, 5, 0], "components": [ { "type": "Rigidbody" },
        { "type": "SphereCollider", "bounciness": )" + std::to_string(c.bounciness) + R"( } ] })");
    SceneObject* ball = s.find("Ball");
    bool touched = false;
    float rebound = 0;
    for (int i = 0; i < 150; ++i) {
      s.steps(1);
      const float up = ball->position().y - 0.5f;
      // Height counts as rebound only after a first touch; otherwise the starting height of 4.5 m
      // would be taken for one.
      if (up < 0.05f) touched = true;
      else if (touched) rebound = std::max(rebound, up);
    }
    EXPECT_TRUE(touched);
    EXPECT_GE(rebound, c.minRebound) << c.bounciness;
    EXPECT_LE(rebound, c.maxRebound) << c.bounciness;
  }
}

TEST(RigidbodyFastMotion, AFastSmallBodyDoesNotPassThroughAThinWall) {
  // 100 m/s is 2 m per step against a wall 0.1 m thick.
  PhysicsScene s(R"({ "name": "Wall", "position": [5, 0, 0], "components": [ { "type": "BoxCollider", "size": [0.1, 4, 4] } ] },
    { "name": "Shot", "components": [ { "type": "Rigidbody", "useGravity": false, "velocity": [100, 0, 0] },
                                      { "type": "SphereCollider", "radius": 0.1 } ] })");
  s.steps(20);
  // The wall spans 4.95 to 5.05. Stepping 2 m at a time, the shot would be at 4 and then at 6
  // without ever overlapping it, so ending below 5 means the path between steps was tested as
  // well.
  EXPECT_LT(s.find("Shot")->position().x, 5.0f);
}

TEST(RigidbodyMaterials, EachColliderOfABodyTouchesWithItsOwnFriction) {
  // A sled: a slippery runner (friction 0) touches the ground (0.6), a grippy seat (1) above it
  // never does. Sliding friction is the runner's and the ground's mean, 0.3: from 5 m/s it
  // slides 5^2 / (2 * 0.3 * 9.81) = 4.2 m (the body's mean friction would stop it in 2.3 m).
  PhysicsScene s(std::string(kGround) + R"(,
    { "name": "Sled", "position": [0, 0.25, 0],
      "components": [ { "type": "Rigidbody", "velocity": [5, 0, 0], "freezeRotation": true } ],
      "children": [
        { "name": "Runner", "components": [ { "type": "BoxCollider", "size": [1, 0.5, 1], "friction": 0 } ] },
        { "name": "Seat", "position": [0, 1, 0], "components": [ { "type": "BoxCollider", "size": [1, 0.5, 1], "friction": 1 } ] } ] })");
  // Friction stops the sled after 5 / (0.3 * 9.81) = 1.7 s, so 4 s are enough for it to come to
  // rest.
  s.steps(200);
  EXPECT_NEAR(s.find("Sled")->position().x, 4.2f, 0.5f);
}

TEST(RigidbodySleep, ASleptBodyStaysPutUntilWokenOrPushed) {
  PhysicsScene s(R"({ "name": "Balloon", "position": [0, 5, 0], "components": [ { "type": "Rigidbody" }, { "type": "SphereCollider" } ] })");
  SceneObject* balloon = s.find("Balloon");
  auto* rb = balloon->getComponent<Rigidbody>();
  s.steps(1);
  rb->sleep();
  EXPECT_TRUE(rb->isSleeping());
  const float y = balloon->position().y;
  s.steps(30);
  // Asleep in mid-air, it must not sink at all in these 0.6 s, so the heights are compared
  // exactly.
  EXPECT_EQ(balloon->position().y, y);
  rb->wakeUp();
  s.steps(30);
  // 0.6 s of falling from rest is about 1.77 m, so a drop of more than 1 m shows that gravity acts
  // again.
  EXPECT_LT(balloon->position().y, y - 1);
  rb->sleep();
  rb->addForce({0, 0, 100}, ForceMode::Impulse);  // a push wakes it: 100 N*s on 1 kg
  EXPECT_FALSE(rb->isSleeping());
  // The new velocity and the waking are visible at once, before another step has run.
  EXPECT_NEAR(rb->velocity.z, 100.0f, 1e-3f);
  s.steps(1);
  // One step at 100 m/s is 2 m.
  EXPECT_GT(balloon->position().z, 1.9f);
}
