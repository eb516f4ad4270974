// Rigid parts: a body held without play by a joint below its connected body's object rides in
// that body's shape (one body in the world, the part's mass in the host's) and meets the world
// with its own colliders; past its break force it is its own body again, and a host whose part
// gave way is not stopped by it.
#include "physics_scene.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// A 100 kg cart (1 m cube) in free space sliding at `speed` m/s past a post, with a 10 kg arm
// sticking out of its side into the post's way: the cart's own box passes beside the post, its
// arm (front face 0.4 m ahead of the cart's centre) does not.
std::string cartPastAPost(float speed) {
  return R"({ "name": "Post", "position": [3.1, 0, 0.8], "components": [ { "type": "BoxCollider", "size": [0.2, 4, 0.3] } ] },
    { "name": "Cart", "components": [
        { "type": "Rigidbody", "mass": 100, "useGravity": false, "velocity": [)" + std::to_string(speed) + R"(, 0, 0] },
        { "type": "BoxCollider" } ],
      "children": [ { "name": "Arm", "position": [0.3, 0, 0.75], "components": [
        { "type": "Rigidbody", "mass": 10, "useGravity": false },
        { "type": "BoxCollider", "size": [0.2, 0.2, 0.5] },
        { "type": "FixedJoint", "connectedBody": "Cart", "breakForce": 3000 },
        { "type": "ContactRecorder" } ] } ] })";
}

bool touched(const ContactRecorder& r, const std::string& other) {
  for (auto& e : r.events)
    if (e.kind == "CollisionEnter" && e.other == other) return true;
  return false;
}

}  // namespace

TEST(RigidParts, ThePartRidesSolidInItsHostUntilItsJointBreaks) {
  struct Case {
    const char* name;
    float speed;  // m/s
    bool breaks;
    float minX, maxX;  // where the cart is 3 s later, m
  } cases[] = {
      // Held: the arm meets the post, which slows the cart and turns it aside (unhindered it
      // would be at 6 m).
      {"a gentle touch", 2, false, 2.5f, 5.5f},
      // Broken: the cart, losing only what the joint could carry, goes on past the post.
      {"a hard crash", 15, true, 40.0f, 46.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s(cartPastAPost(c.speed));
    s.steps(1);
    auto* cart = s.get<Rigidbody>("Cart");
    btRigidBody* body = s.world().bulletBody(*cart);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(s.world().bulletWorld().getNumCollisionObjects(), 2) << "the post and the cart: the arm rides in it";
    EXPECT_NEAR(1.0f / body->getInvMass(), 110.0f, 0.01f) << "the arm's mass is the cart's";
    body->setActivationState(DISABLE_DEACTIVATION);  // as a car's controller keeps its chassis
    s.steps(150);
    EXPECT_EQ(body->getActivationState(), DISABLE_DEACTIVATION) << "rebuilt without its part, it still never sleeps";
    const SceneObject* arm = s.find("Cart/Arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_TRUE(touched(*arm->getComponent<ContactRecorder>(), "Post")) << "the arm's own collider met the post";
    EXPECT_EQ(arm->getComponent<FixedJoint>() == nullptr, c.breaks);
    EXPECT_EQ(s.game.log().contains("Joint broke: FixedJoint on \"Cart/Arm\""), c.breaks);
    const float x = s.find("Cart")->position().x;
    EXPECT_GE(x, c.minX);
    EXPECT_LE(x, c.maxX);
    EXPECT_EQ(s.world().bulletWorld().getNumCollisionObjects(), c.breaks ? 3 : 2);
    EXPECT_NEAR(1.0f / body->getInvMass(), c.breaks ? 100.0f : 110.0f, 0.01f);
  }
}

TEST(RigidParts, AFallingHostWithItsPartsNeitherTurnsNorLoadsTheirJoints) {
  // Off to one side, the part must not tip a cart that falls freely: the two fall together.
  PhysicsScene s(R"({ "name": "Cart", "position": [0, 50, 0], "components": [
        { "type": "Rigidbody", "mass": 100 }, { "type": "BoxCollider" } ],
      "children": [ { "name": "Arm", "position": [1, 0, 0], "components": [
        { "type": "Rigidbody", "mass": 30 }, { "type": "BoxCollider", "size": [0.2, 0.6, 0.6] },
        { "type": "FixedJoint", "connectedBody": "Cart", "breakForce": 3000 } ] } ] })");
  s.steps(100);
  const SceneObject* cart = s.find("Cart");
  EXPECT_LT(cart->position().y, 40.0f) << "it fell";
  EXPECT_NEAR(cart->up().y, 1.0f, 1e-4f) << "and did not turn";
  auto* joint = s.get<FixedJoint>("Cart/Arm");
  ASSERT_NE(joint, nullptr);
  EXPECT_LT(joint->currentForce(), 5.0f) << "a part in free fall with its host weighs nothing on its joint";
  EXPECT_NEAR(s.get<Rigidbody>("Cart/Arm")->velocity.y, s.get<Rigidbody>("Cart")->velocity.y, 0.01f);
}
