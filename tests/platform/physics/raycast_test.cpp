// Ray casts: the collider's own object (also inside a compound), point, normal, distance, layer
// masks, and triggers left out by default.
#include "physics_scene.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// Stands in for a car controller on the car's root object.
class DriverMarker : public Component {
  ZELK_COMPONENT(DriverMarker)
 public:
  static void bind(TypeBuilder<DriverMarker>&) {}
};

const std::string kCarOnGround = std::string(kGround) + R"(,
  { "name": "Car", "position": [0, 1, 0],
    "components": [ { "type": "Rigidbody", "mass": 1200, "isKinematic": true }, { "type": "DriverMarker" } ],
    "children": [
      { "name": "Chassis", "components": [ { "type": "BoxCollider", "size": [2, 0.6, 4] } ] },
      { "name": "WheelFL", "position": [-1.3, -0.5, 1.4],
        "components": [ { "type": "SphereCollider", "radius": 0.4 } ] } ] })";

struct RayScene : PhysicsScene {
  explicit RayScene(const std::string& objects) : PhysicsScene((registerTypes<DriverMarker>(), objects)) {}
};
}  // namespace

TEST(Raycast, HittingAWheelColliderFindsTheWheelAndTheControllerOnItsParent) {
  RayScene s(kCarOnGround);
  s.steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({-1.3f, 10, 1.4f}, {0, -1, 0}, 50, hit));
  EXPECT_EQ(hit.object, s.find("Car/WheelFL"));
  ASSERT_NE(hit.rigidbody, nullptr);
  EXPECT_EQ(&hit.rigidbody->object(), s.find("Car"));
  EXPECT_EQ(hit.object->getComponentInParent<DriverMarker>(), s.get<DriverMarker>("Car"));
  // The wheel's top: centre at y = 0.5, radius 0.4.
  EXPECT_NEAR(hit.point.y, 0.9f, 1e-3f);
  EXPECT_NEAR(hit.distance, 9.1f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

  ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 50, hit));
  EXPECT_EQ(hit.object, s.find("Car/Chassis"));
  // Platform code can leave a body out (a car looking for the ground under itself).
  ASSERT_TRUE(s.world().raycast({0, 10, 0}, {0, -1, 0}, 50, Physics::kAllLayers, false, hit, s.get<Rigidbody>("Car")));
  EXPECT_EQ(hit.object, s.find("Ground"));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  ASSERT_TRUE(Physics::raycast({10, 10, 0}, {0, -1, 0}, 50, hit));
  EXPECT_EQ(hit.object, s.find("Ground"));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_FALSE(Physics::raycast({10, 10, 0}, {0, -1, 0}, 5, hit)) << "beyond the maximum distance";
  EXPECT_FALSE(Physics::raycast({10, 10, 0}, {0, 1, 0}, 50, hit));
}

TEST(Raycast, ADynamicBodyMovedByPhysicsIsHitWhereItNowIs) {
  RayScene s(std::string(kGround) + R"(,
    { "name": "Ball", "position": [3, 4, 0], "components": [ { "type": "Rigidbody" }, { "type": "SphereCollider" } ] })");
  s.steps(150);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({3, 10, 0}, {0, -1, 0}, 50, hit));
  EXPECT_EQ(hit.object, s.find("Ball"));
  EXPECT_NEAR(hit.point.y, 1.0f, 0.03f);
}

TEST(Raycast, TriggersAndMaskedLayersAreSkipped) {
  RayScene s(std::string(kGround) + R"(,
    { "name": "Gate", "position": [0, 5, 0],
      "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [4, 1, 4] } ] },
    { "name": "Shelf", "position": [0, 3, 0],
      "components": [ { "type": "BoxCollider", "size": [4, 0.2, 4], "layer": 8 } ] },
    { "name": "Glass", "position": [0, 2, 0],
      "components": [ { "type": "BoxCollider", "size": [4, 0.2, 4], "layer": 2 } ] })");
  RaycastHit hit;
  const Vec3 from{0, 10, 0}, down{0, -1, 0};
  struct Case {
    int mask;
    bool triggers;
    const char* expect;
  } cases[] = {
      {Physics::kDefaultRaycastLayers, false, "Shelf"},  // the trigger above it is skipped
      {Physics::kDefaultRaycastLayers, true, "Gate"},
      {Physics::kDefaultRaycastLayers & ~(1 << 8), false, "Ground"},  // and the "ignore ray" layer 2
      {Physics::kAllLayers & ~(1 << 8), false, "Glass"},
      {1 << 8, false, "Shelf"},
      {1 << 5, false, nullptr},
  };
  for (const Case& c : cases) {
    const bool got = Physics::raycast(from, down, 50, c.mask, hit, c.triggers);
    if (!c.expect) {
      EXPECT_FALSE(got) << c.mask;
      continue;
    }
    ASSERT_TRUE(got) << c.expect;
    EXPECT_EQ(hit.object->name(), c.expect) << c.mask;
  }
  // The short form uses the default layers without triggers.
  ASSERT_TRUE(Physics::raycast(from, down, 50, hit));
  EXPECT_EQ(hit.object->name(), "Shelf");
  auto all = Physics::raycastAll(from, down, 50, Physics::kAllLayers, true);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].object->name(), "Gate");
  EXPECT_EQ(all[3].object->name(), "Ground");
  EXPECT_LT(all[1].distance, all[2].distance);
}

TEST(Raycast, BadRaysReturnNothing) {
  RayScene s(kGround);
  RaycastHit hit;
  EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, 0, 0}, 50, hit));
  EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 0, hit));
  EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, -3, hit));
  EXPECT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, std::numeric_limits<float>::infinity(), hit));
}
