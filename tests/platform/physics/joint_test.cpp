// Joints: holding, hinge swing, breaking past the break force (removed once, reported once, the
// component then absent), and the connected-mass scale.
#include <cmath>

#include "physics_scene.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"

using namespace zelk;
using namespace zelk::test;

namespace {
class BreakListener : public Component {
  ZELK_COMPONENT(BreakListener)
 public:
  int breaks = 0;
  float lastForce = 0;
  void OnJointBreak(float f) {
    ++breaks;
    lastForce = f;
  }
  static void bind(TypeBuilder<BreakListener>& b) { b.method("OnJointBreak", &BreakListener::OnJointBreak); }
};

// A 100 kg box hanging from the world by a fixed joint: it pulls with its weight, 981 N.
std::string hangingBox(const std::string& jointFields) {
  return R"({ "name": "Box", "position": [0, 5, 0],
    "components": [ { "type": "Rigidbody", "mass": 100 }, { "type": "BoxCollider" },
                    { "type": "FixedJoint", "anchor": [0, 0.5, 0])" + jointFields + R"( }, { "type": "BreakListener" } ] })";
}

struct JointScene : PhysicsScene {
  explicit JointScene(const std::string& objects) : PhysicsScene((registerTypes<BreakListener>(), objects)) {}
};

int linesContaining(LogCapture& log, const std::string& text) {
  int n = 0;
  for (auto& l : log.lines()) n += l.text.find(text) != std::string::npos;
  return n;
}
}  // namespace

TEST(Joints, FixedJointHoldsItsBodyAndReportsTheForce) {
  JointScene s(hangingBox(R"(, "breakForce": 5000)"));
  s.steps(100);
  EXPECT_NEAR(s.find("Box")->position().y, 5.0f, 0.01f);
  auto* joint = s.get<FixedJoint>("Box");
  ASSERT_NE(joint, nullptr);
  EXPECT_NEAR(joint->currentForce(), 981.0f, 20.0f);
  EXPECT_EQ(s.get<BreakListener>("Box")->breaks, 0);
}

TEST(Joints, OverloadedJointIsRemovedOnceReportedOnceAndReadsAsAbsent) {
  JointScene s(hangingBox(R"(, "breakForce": 500)"));
  Ref<FixedJoint> ref(s.get<FixedJoint>("Box"));
  ASSERT_TRUE(ref);
  s.steps(1);
  EXPECT_FALSE(ref) << "the broken joint's component is gone";
  EXPECT_EQ(s.find("Box")->getComponent<FixedJoint>(), nullptr);
  auto* listener = s.get<BreakListener>("Box");
  EXPECT_EQ(listener->breaks, 1);
  EXPECT_NEAR(listener->lastForce, 981.0f, 50.0f);
  s.steps(60);
  EXPECT_EQ(listener->breaks, 1);
  EXPECT_EQ(linesContaining(s.game.log(), "Joint broke"), 1);
  EXPECT_LT(s.find("Box")->position().y, 4.0f) << "free now, it falls";
}

TEST(Joints, BreakTorqueBreaksAnOffCentreLoad) {
  // Held at a point 2 m to the side of its centre: the weight turns about the anchor with
  // 981 N * 2 m = 1962 N*m.
  JointScene s(R"({ "name": "Box", "position": [0, 5, 0],
    "components": [ { "type": "Rigidbody", "mass": 100 }, { "type": "BoxCollider" },
                    { "type": "FixedJoint", "anchor": [2, 0, 0], "breakTorque": 1500 }, { "type": "BreakListener" } ] })");
  s.steps(3);
  EXPECT_EQ(s.find("Box")->getComponent<FixedJoint>(), nullptr);
  EXPECT_EQ(s.get<BreakListener>("Box")->breaks, 1);
}

TEST(Joints, HingeSwingsAboutItsAxisAndKeepsItsDistanceFromTheAnchor) {
  // A pendulum: the bob starts level with the pivot, 2 m to the side, hinged about Z.
  JointScene s(R"({ "name": "Bob", "position": [2, 5, 0],
    "components": [ { "type": "Rigidbody" }, { "type": "SphereCollider", "radius": 0.2 },
                    { "type": "HingeJoint", "anchor": [-2, 0, 0], "axis": [0, 0, 1] } ] })");
  SceneObject* bob = s.find("Bob");
  float lowest = 10;
  for (int i = 0; i < 60; ++i) {
    s.steps(1);
    const Vec3 p = bob->position();
    EXPECT_NEAR((p - Vec3{0, 5, 0}).length(), 2.0f, 0.05f) << i;
    EXPECT_NEAR(p.z, 0.0f, 0.01f);
    lowest = std::min(lowest, p.y);
  }
  EXPECT_LT(lowest, 3.1f) << "it swung down through the bottom";
}

TEST(Joints, HingeLimitsStopTheSwing) {
  JointScene s(R"({ "name": "Flap", "position": [2, 5, 0],
    "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider", "size": [4, 0.1, 1] },
                    { "type": "HingeJoint", "anchor": [-2, 0, 0], "axis": [0, 0, 1], "useLimits": true,
                      "minAngle": -30, "maxAngle": 30 } ] })");
  s.steps(100);
  // Hanging at most 30 degrees below level: the tip 4 m out sits at most 2 m lower.
  const Vec3 tip = s.find("Flap")->transformPoint({2, 0, 0});
  EXPECT_GT(tip.y, 5 - 4 * std::sin(30 * kDegToRad) - 0.15f);
  EXPECT_LT(tip.y, 4.5f);
}

TEST(Joints, CharacterJointLinksAChainToItsParentBody) {
  // A chain link below a kinematic anchor, joined at its top.
  JointScene s(R"({ "name": "Top", "position": [0, 10, 0],
    "components": [ { "type": "Rigidbody", "isKinematic": true }, { "type": "SphereCollider", "radius": 0.1 } ],
    "children": [ { "name": "Link", "position": [0, -1, 0],
      "components": [ { "type": "Rigidbody" }, { "type": "CapsuleCollider", "radius": 0.1, "height": 1 },
                      { "type": "CharacterJoint", "connectedBody": "Top", "anchor": [0, 0.5, 0], "axis": [0, 1, 0] } ] } ] })");
  auto* link = s.get<Rigidbody>("Top/Link");
  link->velocity = {3, 0, 0};
  s.steps(100);
  // Still hanging from the top's point 0.5 m above its own centre.
  const Vec3 anchor = s.find("Top/Link")->transformPoint({0, 0.5f, 0});
  EXPECT_NEAR(anchor.x, 0.0f, 0.05f);
  EXPECT_NEAR(anchor.y, 9.5f, 0.05f);
}

TEST(Joints, ConnectedMassScaleWeighsTheConnectedBodyWhileTheJointHolds) {
  JointScene s(R"({ "name": "Truck", "position": [0, 5, 0],
    "components": [ { "type": "Rigidbody", "mass": 1000, "useGravity": false }, { "type": "BoxCollider" },
                    { "type": "FixedJoint", "connectedBody": "Load", "connectedMassScale": 0.1 } ] },
    { "name": "Load", "position": [0, 3, 0],
      "components": [ { "type": "Rigidbody", "mass": 200, "useGravity": false }, { "type": "BoxCollider" } ] })");
  s.steps(1);
  auto* load = s.get<Rigidbody>("Load");
  btRigidBody* body = load->bulletBody();
  ASSERT_NE(body, nullptr);
  EXPECT_NEAR(1.0f / body->getInvMass(), 20.0f, 1e-3f);
  // Scene code changes the scale at run time (getting into a coupled vehicle).
  s.get<FixedJoint>("Truck")->connectedMassScale = 1;
  s.steps(1);
  EXPECT_NEAR(1.0f / body->getInvMass(), 200.0f, 1e-2f);
  // The truck's own mass is never scaled by connectedMassScale.
  EXPECT_NEAR(1.0f / s.world().bulletBody(*s.get<Rigidbody>("Truck"))->getInvMass(), 1000.0f, 0.1f);
  // Once the joint goes, the true mass returns.
  s.get<FixedJoint>("Truck")->connectedMassScale = 0.5f;
  s.steps(1);
  s.game.engine().destroyImmediate(s.get<FixedJoint>("Truck"));
  s.steps(1);
  EXPECT_NEAR(1.0f / body->getInvMass(), 200.0f, 1e-2f);
}

TEST(Joints, JointAddedAtRunTimeConnectsInTheNextStep) {
  JointScene s(R"({ "name": "Hook", "position": [0, 5, 0],
    "components": [ { "type": "Rigidbody", "isKinematic": true }, { "type": "BoxCollider" } ] },
    { "name": "Load", "position": [0, 3.5, 0],
      "components": [ { "type": "Rigidbody", "mass": 50 }, { "type": "BoxCollider" } ] })");
  s.steps(1);
  auto* joint = s.find("Hook")->addComponent<FixedJoint>();
  joint->connectedBody = s.get<Rigidbody>("Load");
  const float y = s.find("Load")->position().y;
  s.steps(50);
  EXPECT_NEAR(s.find("Load")->position().y, y, 0.02f);
  // Its connected body destroyed, the joint holds nothing and nothing breaks.
  s.game.engine().destroy(s.find("Load"));
  s.steps(5);
  EXPECT_NE(s.find("Hook")->getComponent<FixedJoint>(), nullptr);
}

TEST(Joints, CentreOfMassWrittenAtRunTimeMovesNeitherTheObjectNorItsJoint) {
  JointScene s(hangingBox(R"(, "breakForce": 5000)") + R"(,
    { "name": "Crate", "position": [3, 0.5, 0], "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider" } ] })" +
               "," + kGround);
  s.steps(20);
  SceneObject* box = s.find("Box");
  auto* rb = box->getComponent<Rigidbody>();
  const Vec3 before = box->position();
  rb->centerOfMass = {0, -0.4f, 0};  // as car code lowers a body's centre of mass
  s.get<Rigidbody>("Crate")->centerOfMass = {0.3f, -0.3f, 0};
  s.steps(50);
  EXPECT_NEAR((box->position() - before).length(), 0.0f, 0.01f);
  EXPECT_NE(box->getComponent<FixedJoint>(), nullptr);
  const btVector3 com = rb->bulletBody()->getCenterOfMassPosition();
  EXPECT_NEAR(com.y(), box->transformPoint({0, -0.4f, 0}).y, 1e-3f);
  EXPECT_NEAR(s.find("Crate")->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(s.find("Crate")->position().x, 3.0f, 0.02f);
}
