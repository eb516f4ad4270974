// Machines built from joints, with real physics: a crane whose lift animation starts when the
// player steps into its cab and whose hook picks up a crate; a chain that joins itself up and
// hangs; joints that snap and are counted as damage.
#include <gtest/gtest.h>

#include "level/damage_manager.h"
#include "machines/chain_connector.h"
#include "machines/joints_manager.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// The crane's boom: down to the crate in 1.5 s, then up to 6 m; it runs once.
const char* kLiftAnimation = R"({ "format": 1, "defaultState": "Lift", "states": { "Lift": { "loop": false, "tracks": [
    { "path": "", "property": "position", "keys": [ [0, [0, 4, 0]], [1.5, [0, 2, 0]], [3.5, [0, 6, 0]] ] } ] } } })";

// Builds small machines as scene text, loads them into a game and steps real physics until the
// joints have coupled, swung or snapped. Some tests skip the physics and hand a contact to a hook
// or remove joints themselves, to fix the exact moment. The score in DamageManager is static and
// outlives a game, so each test that reads it sets it to 0 before loading. This fragment ends
// without a comma, so a scene that adds objects after it must supply one.
const char* kDamage = R"(
    { "name": "DamageBar" },
    { "name": "Damage", "tag": "DamageManager", "components": [ { "type": "DamageManager", "innerHealthImage": "DamageBar" } ] })";

// Ground, a crane (kinematic boom with a hook 1 m below it) over a crate, the crane's cab with
// the lifting trigger, a walking player, a car, and a parked truck coupled to a trailer.
std::string craneScene() {
  // The heights decide when the hook meets the crate. At the start the hook's trigger spans 2.5 to
  // 3.5 m and the crate reaches up to 0.9 m, so they are apart. With the boom at 2 m the trigger
  // spans 0.5 to 1.5 m and overlaps the crate. The walker and the car start 6 m to either side of
  // the cab's trigger, and the spare hook stands 20 m away, out of reach of the crate.
  return std::string(R"({ "format": 1, "objects": [)") + kDamage + R"(,
    { "name": "Ground", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [60, 1, 60] } ] },
    { "name": "Boom", "position": [0, 4, 0], "components": [
        { "type": "Rigidbody", "isKinematic": true, "mass": 500 },
        { "type": "BoxCollider", "size": [0.5, 0.5, 0.5] },
        { "type": "Animator", "controller": "tests/machines/crane_lift.json" } ],
      "children": [ { "name": "Hook", "position": [0, -1, 0], "components": [
        { "type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1] },
        { "type": "ChainConnector", "Parent": "Boom" } ] } ] },
    { "name": "Crate", "tag": "ChainedConnector", "position": [0, 0.5, 0], "components": [
        { "type": "Rigidbody", "isKinematic": false, "mass": 40 }, { "type": "BoxCollider", "size": [0.8, 0.8, 0.8] } ] },
    { "name": "Cab", "position": [8, 1, 0], "components": [
        { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] }, { "type": "Lifting", "Lifter": "Boom" } ] },
    { "name": "Walker", "tag": "Player", "position": [8, 1, -6], "components": [
        { "type": "Rigidbody", "useGravity": false }, { "type": "BoxCollider", "size": [0.5, 1, 0.5] } ] },
    { "name": "Car", "tag": "PlayerCar", "position": [8, 1, 6], "components": [
        { "type": "Rigidbody", "useGravity": false }, { "type": "BoxCollider", "size": [1, 1, 2] } ] },
    { "name": "Truck", "position": [-10, 1, 0], "components": [
        { "type": "Rigidbody", "useGravity": false },
        { "type": "CarController", "enabled": false,
          "wheels": [ { "position": [-0.8, 0.35, 1.3], "steer": true }, { "position": [0.8, 0.35, 1.3], "steer": true },
                      { "position": [-0.8, 0.35, -1.3], "drive": true }, { "position": [0.8, 0.35, -1.3], "drive": true } ] },
        { "type": "FixedJoint", "connectedBody": "Trailer" } ] },
    { "name": "Trailer", "position": [-10, 1, -6], "components": [
        { "type": "Rigidbody", "useGravity": false }, { "type": "BoxCollider", "size": [1, 1, 3] } ] },
    { "name": "SpareHook", "position": [20, 1, 0], "components": [
        { "type": "Rigidbody", "isKinematic": true },
        { "type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1] },
        { "type": "ChainConnector", "Parent": "SpareHook" } ] } ] })";
}

// Moves a body at 4 m/s along +Z or -Z until it reaches `z`.
void walk(TestGame& g, Rigidbody& body, float z) {
  // The direction is fixed once at the start. Multiplying by it makes one test serve both ways:
  // from -6 to -0.5 the product is -5.5, from -0.5 to -6 it is -5.5 too, and the loop ends when it
  // reaches 0.
  const float dir = body.object().position().z < z ? 1.f : -1.f;
  // The limit of 600 frames ends the walk if something blocks the body. A free walk of 5.5 m needs
  // about 1.4 s, or 83 frames at 60 a second.
  for (int i = 0; i < 600 && (body.object().position().z - z) * dir < 0; ++i) {
    // Set anew each frame, so that contacts do not slow the walk down.
    body.velocity = {0, 0, 4 * dir};
    g.step();
  }
  // These bodies have no gravity or floor to hold them, so without this they would drift on past
  // the goal.
  body.velocity = {};
}

// Loads the crane scene and runs its first frame. The lift animation has to be registered before
// the load, because the boom's animator refers to it by path. A larger frame time makes several
// physics steps fall into one frame.
struct Crane {
  TestGame game;
  explicit Crane(double frameSeconds = 1.0 / 60) {
    game.dt = frameSeconds;
    std::string error;
    auto lift = AnimatorController::parse(kLiftAnimation, error);
    EXPECT_TRUE(lift) << error;
    Assets::put(typeid(AnimatorController), "tests/machines/crane_lift.json", lift);
    std::string errors;
    EXPECT_TRUE(game.loadText(craneScene(), &errors)) << errors;
    game.step();
  }
  SceneObject* find(const char* n) { return game.find(n); }
  Rigidbody& body(const char* n) { return *find(n)->getComponent<Rigidbody>(); }
  Animator& boom() { return *find("Boom")->getComponent<Animator>(); }
};

}  // namespace

TEST(Crane, OnlyThePlayerStartsTheLiftAndTheHookPicksUpTheCrate) {
  Crane c;
  EXPECT_FALSE(c.boom().enabled()) << "the machine stands still from the start";

  walk(c.game, c.body("Car"), 0);
  c.game.stepSeconds(0.5);
  EXPECT_FALSE(c.boom().enabled()) << "a car in the cab does not work the machine";
  // The height is checked as well as the switch: the boom has not moved from its starting 4 m.
  EXPECT_FLOAT_EQ(c.find("Boom")->position().y, 4);

  walk(c.game, c.body("Walker"), -0.5f);  // the walker is tagged "Player"
  c.game.step(2);
  EXPECT_TRUE(c.boom().enabled());
  walk(c.game, c.body("Walker"), -6);
  // The walk back takes about 1.4 s, so with these 2 s the lift is well past its lowest point at
  // 1.5 s, where the hook meets the crate.
  c.game.stepSeconds(2);
  EXPECT_TRUE(c.boom().enabled()) << "once started the machine runs on without the player";

  SceneObject* crate = c.find("Crate");
  SceneObject* hook = c.find("Boom/Hook");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->parent(), hook);
  // The crate loses the tag that hooks look for, which keeps a second hook from taking it.
  EXPECT_EQ(crate->tag(), "Untagged");
  // The crate stays a dynamic body: the joint carries it, although it is now also a child of the
  // hook.
  EXPECT_FALSE(c.body("Crate").isKinematic);
  EXPECT_EQ(hook->getComponent<ChainConnector>(), nullptr) << "a hook holds one load";
  auto joints = c.find("Boom")->getComponents<FixedJoint>();
  // The joint sits on the boom, the hook's "Parent", and not on the hook itself.
  ASSERT_EQ(joints.size(), 1u);
  EXPECT_EQ(joints[0]->connectedBody.get(), &c.body("Crate"));
  EXPECT_FLOAT_EQ(joints[0]->connectedMassScale, 1.0f) << "the newest coupling works with the full mass";
  EXPECT_FLOAT_EQ(c.find("Truck")->getComponent<FixedJoint>()->connectedMassScale, 0.1f)
      << "other vehicles' couplings go to a tenth, even a parked truck's";

  c.game.stepSeconds(2.5);  // the boom is up at 6 m
  EXPECT_NEAR(c.find("Boom")->position().y, 6, 0.01);
  // The crate's centre must end up at the hook's own height of 5 m. At the touch it was at least
  // 0.5 m lower, so a coupling that kept that distance would miss the tolerance of 0.15 m.
  EXPECT_NEAR(crate->position().y, 5, 0.15) << "the crate hangs in the hook, 1 m below the boom";
  EXPECT_NEAR(crate->position().x, 0, 0.15);
}

TEST(Crane, AnAttachedCrateIsIgnoredByAnotherHook) {
  Crane c(0.05);  // two or three physics steps a frame: the hook still couples once
  // Switched on directly: this test is about the hooks, so nobody has to walk into the cab.
  c.boom().setEnabled(true);
  c.game.stepSeconds(2);
  // Finding the crate under this path already proves that it became the hook's child.
  SceneObject* crate = c.find("Boom/Hook/Crate");
  ASSERT_NE(crate, nullptr) << "attached";
  EXPECT_EQ(c.find("Boom")->getComponents<FixedJoint>().size(), 1u);
  SceneObject* spare = c.find("SpareHook");
  Contact touch;
  touch.other = crate;
  touch.otherBody = crate;
  // The contact is delivered by hand, since the spare hook is too far away to touch the crate. The
  // second hook has to turn it down by itself.
  c.game.engine().dispatchContact(*spare, Hook::TriggerEnter, touch);
  c.game.step();
  // A refused contact does not use the hook up: the connector stays and can still take a load.
  EXPECT_NE(spare->getComponent<ChainConnector>(), nullptr);
  EXPECT_EQ(spare->getComponents<FixedJoint>().size(), 0u);
  EXPECT_EQ(crate->parent(), c.find("Boom/Hook"));
}

TEST(Crane, AHookWhoseParentHasNoBodyLeavesTheConnectorFree) {
  TestGame g;
  std::string errors;
  ASSERT_TRUE(g.loadText(R"({ "format": 1, "objects": [
    { "name": "Post" },
    { "name": "Hook", "components": [ { "type": "BoxCollider", "isTrigger": true }, { "type": "ChainConnector", "Parent": "Post" } ] },
    { "name": "Crate", "tag": "ChainedConnector", "position": [0, 3, 0], "components": [
        { "type": "Rigidbody", "isKinematic": true }, { "type": "BoxCollider" } ] } ] })", &errors)) << errors;
  g.step();
  Contact touch;
  touch.other = touch.otherBody = g.find("Crate");
  // "Post" has no Rigidbody to carry a joint, so the hook must give up before it changes the
  // crate: parent, tag and the connector are all checked to be untouched.
  g.engine().dispatchContact(*g.find("Hook"), Hook::TriggerEnter, touch);
  g.step();
  EXPECT_EQ(g.find("Crate")->parent(), nullptr);
  EXPECT_EQ(g.find("Crate")->tag(), "ChainedConnector");
  EXPECT_NE(g.find("Hook")->getComponent<ChainConnector>(), nullptr);
  EXPECT_EQ(g.log().count("ChainConnector on \"Hook\": Parent has no Rigidbody; not attached"), 1);
}

namespace {
// A chain of three links under a static anchor, each link the child of the one above.
const char* kLink = R"({ "type": "Rigidbody", "mass": 2 }, { "type": "BoxCollider", "size": [0.2, 0.8, 0.2] },
                       { "type": "CharacterJoint", "anchor": [0, 0.5, 0], "axis": [0, 1, 0] }, { "type": "AutoConnectJoint" })";

// The links hang 1 m apart, at 5, 4 and 3 m, each jointed half a metre above its centre. The
// sign's hinge names no connected body, so it holds to the world, and "Beam" is a plain object
// without physics. The sign weighs about 5 x 9.81 = 49 N, well under the hinge's limit of 200 N.
std::string chainScene() {
  return std::string(R"({ "format": 1, "objects": [)") + kDamage + R"(,
    { "name": "Anchor", "position": [0, 6, 0], "children": [
      { "name": "Link1", "position": [0, -1, 0], "components": [ )" + kLink + R"( ], "children": [
        { "name": "Link2", "position": [0, -1, 0], "components": [ )" + kLink + R"( ], "children": [
          { "name": "Link3", "position": [0, -1, 0], "components": [ )" + kLink + R"( ] } ] } ] } ] },
    { "name": "Beam", "position": [5, 6, 0] },
    { "name": "Sign", "position": [5, 5, 0], "components": [
        { "type": "Rigidbody", "mass": 5 }, { "type": "BoxCollider", "size": [1, 0.5, 0.1] },
        { "type": "HingeJoint", "anchor": [0, 0.5, 0], "breakForce": 200 },
        { "type": "JointsManager" } ] } ] })";
}
}  // namespace

TEST(Chain, LinksJoinTheLinkAboveAndHang) {
  TestGame g;
  std::string errors;
  ASSERT_TRUE(g.loadText(chainScene(), &errors)) << errors;
  // The links find their neighbours on the first frame; the joints are read after it.
  g.step();
  auto joint = [&](const char* path) { return g.find(path)->getComponent<CharacterJoint>(); };
  EXPECT_FALSE(joint("Anchor/Link1")->connectedBody) << "the top link hangs from the world";
  EXPECT_EQ(joint("Anchor/Link1/Link2")->connectedBody.get(), g.find("Anchor/Link1")->getComponent<Rigidbody>());
  EXPECT_EQ(joint("Anchor/Link1/Link2/Link3")->connectedBody.get(),
            g.find("Anchor/Link1/Link2")->getComponent<Rigidbody>());

  g.find("Anchor/Link1/Link2/Link3")->getComponent<Rigidbody>()->velocity = {3, 0, 0};  // a push
  g.stepSeconds(6);
  const Vec3 bottom = g.find("Anchor/Link1/Link2/Link3")->position();
  EXPECT_NEAR(bottom.x, 0, 0.6) << "swung back under the anchor";
  // The bottom link rests at 3 m, so the bounds allow 0.6 m either way. A link that came loose
  // would have fallen far below them within the 6 s.
  EXPECT_GT(bottom.y, 2.4f) << "the links hold together";
  EXPECT_LT(bottom.y, 3.6f);
}

TEST(Chain, AnOverloadedJointBreaksAndCountsOnce) {
  DamageManager::damageScore = 0;
  TestGame g;
  std::string errors;
  ASSERT_TRUE(g.loadText(chainScene(), &errors)) << errors;
  // A second under the normal load shows that the hinge holds and that nothing is counted while it
  // is whole.
  g.stepSeconds(1);
  auto* manager = g.find("Sign")->getComponent<JointsManager>();
  EXPECT_TRUE(manager->hasHingeJoint) << "49 N hangs on a 200 N joint";
  EXPECT_FLOAT_EQ(DamageManager::damageScore, 0);

  // Raising the mass of the running body is enough to overload the hinge, as 80 x 9.81 is about
  // 785 N against 200 N.
  g.find("Sign")->getComponent<Rigidbody>()->mass = 80;  // about 800 N
  g.stepSeconds(2);
  EXPECT_FALSE(manager->hasHingeJoint);
  EXPECT_EQ(g.find("Sign")->getComponent<HingeJoint>(), nullptr);
  // A snapped hinge adds 5.5 once, however many steps follow the break. The bar shows a hundredth
  // of the score, hence 0.055 below.
  EXPECT_FLOAT_EQ(DamageManager::damageScore, 5.5f);
  EXPECT_FLOAT_EQ(g.find("DamageBar")->localScale().x, 0.055f) << "the bar shows the damage";
  // The scene has no ground, and a free fall from 5 m takes about 1 s of the 2 s stepped.
  EXPECT_LT(g.find("Sign")->position().y, 0) << "the sign fell";
}

TEST(Chain, HingeAndFixedSnappingInOneStepCountOnTwoSteps) {
  DamageManager::damageScore = 0;
  TestGame g;
  // With frame and physics step of equal length, each score recorded below belongs to a single
  // step. At a different frame time two counts could fall into one frame and hide the order.
  g.dt = g.engine().time().fixedDeltaTime();  // one physics step per frame
  std::string errors;
  ASSERT_TRUE(g.loadText(std::string(R"({ "format": 1, "objects": [)") + kDamage + R"(,
    { "name": "Gate", "position": [0, 3, 0], "components": [
        { "type": "Rigidbody", "mass": 10 }, { "type": "BoxCollider" },
        { "type": "HingeJoint" }, { "type": "FixedJoint" }, { "type": "JointsManager" } ] } ] })", &errors)) << errors;
  // The manager needs some frames with both joints in place, so that it has seen them before they
  // vanish.
  g.step(3);
  SceneObject* gate = g.find("Gate");
  // Both snap in one step: the world removes both joint components at once.
  g.engine().destroyImmediate(gate->getComponent<HingeJoint>());
  g.engine().destroyImmediate(gate->getComponent<FixedJoint>());
  std::vector<float> scores;
  for (int i = 0; i < 4; ++i) {
    g.step();
    scores.push_back(DamageManager::damageScore);
  }
  // The hinge gives 5.5 and the fixed joint 3.5, so the score goes to 5.5 and then to 9.0. The
  // last two entries show that neither is counted again.
  EXPECT_EQ(scores, (std::vector<float>{5.5f, 9.0f, 9.0f, 9.0f})) << "hinge first, the fixed joint on the next step";
}

TEST(Chain, JointsManagerWithoutADamageManagerStaysIdle) {
  DamageManager::damageScore = 0;
  TestGame g;
  std::string errors;
  ASSERT_TRUE(g.loadText(R"({ "format": 1, "objects": [
    { "name": "Gate", "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider" },
        { "type": "HingeJoint", "breakForce": 1 }, { "type": "JointsManager" } ] } ] })", &errors)) << errors;
  g.stepSeconds(0.5);
  // Without a damage manager the component switches itself off, so the score stays 0 although the
  // hinge has a break force of just 1.
  EXPECT_FALSE(g.find("Gate")->getComponent<JointsManager>()->enabled());
  EXPECT_FLOAT_EQ(DamageManager::damageScore, 0);
  // The message appears once in half a second of frames, not once per frame.
  EXPECT_EQ(g.log().count("JointsManager on \"Gate\": no object tagged \"DamageManager\" with a DamageManager; "
                          "snapped joints are not counted"), 1);
}

TEST(Chain, ALinkWithoutItsJointIsALoadError) {
  TestGame g;
  std::string errors;
  // AutoConnectJoint depends on a CharacterJoint on the same object, and leaving it out makes the
  // whole load fail rather than a later frame. The error must name the component and what it
  // needs.
  EXPECT_FALSE(g.loadText(R"({ "format": 1, "objects": [
    { "name": "Link", "components": [ { "type": "Rigidbody" }, { "type": "AutoConnectJoint" } ] } ] })", &errors));
  EXPECT_NE(errors.find("AutoConnectJoint"), std::string::npos) << errors;
  EXPECT_NE(errors.find("needs a CharacterJoint"), std::string::npos) << errors;
}
