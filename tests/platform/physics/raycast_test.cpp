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

TEST(SphereCast, StopsWhereTheSphereFirstTouchesSceneryPastTheIgnoredTree) {
  RayScene s(kCarOnGround + R"(,
    { "name": "Wall", "position": [0, 2, -6], "components": [ { "type": "BoxCollider", "size": [10, 4, 1] } ] },
    { "name": "Gate", "position": [0, 1, -3],
      "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [4, 2, 0.5] } ] },
    { "name": "Pole", "position": [0.4, 2, 5], "components": [ { "type": "BoxCollider", "size": [0.1, 4, 0.1] } ] },
    { "name": "Glass", "position": [4, 1, 0],
      "components": [ { "type": "BoxCollider", "size": [0.2, 2, 4], "layer": 2 } ] },
    { "name": "Fence", "position": [8, 1, 0], "components": [ { "type": "BoxCollider", "size": [0.2, 2, 4] } ] })");
  s.steps(1);
  struct Case {
    const char* ignored;
    Vec3 from;
    float radius;
    Vec3 dir;
    float reach;
    int mask;
    const char* expect;  // nullptr: nothing touched
    float distance;      // metres the centre travels
  } cases[] = {
      // From inside the car, past its chassis, its wheel and the trigger, to the wall's face at z -5.5.
      {"Car", {0, 1, 0}, 0.25f, {0, 0, -1}, 20, Physics::kDefaultRaycastLayers, "Wall", 5.25f},
      {"Car", {0, 1, 0}, 0.25f, {0, 0, -1}, 5, Physics::kDefaultRaycastLayers, nullptr, 0},
      // The pole's near edge is 0.35 m off the centre line: a ray passes it, a 0.5 m sphere touches
      // it with its centre about 0.36 m short of the pole's front.
      {"Car", {0, 1, 0}, 0.5f, {0, 0, 1}, 20, Physics::kDefaultRaycastLayers, "Pole", 4.6f},
      {"Car", {0, 1, 0}, 0.25f, {0, 0, 1}, 20, Physics::kDefaultRaycastLayers, nullptr, 0},
      // The glass on the "ignore ray" layer is passed unless every layer is asked for.
      {"Car", {0, 1, 0}, 0.25f, {1, 0, 0}, 20, Physics::kDefaultRaycastLayers, "Fence", 7.9f - 0.25f},
      {"Car", {0, 1, 0}, 0.25f, {1, 0, 0}, 20, Physics::kAllLayers, "Glass", 3.9f - 0.25f},
      // Another object ignored: the car's chassis, whose front is at z 2, stops the sphere.
      {"Ground", {0, 1, 6}, 0.25f, {0, 0, -1}, 20, Physics::kDefaultRaycastLayers, "Chassis", 4 - 0.25f},
      // No radius: a ray.
      {"Car", {0, 1, 0}, 0, {0, 0, -1}, 20, Physics::kDefaultRaycastLayers, "Wall", 5.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from.z << " towards " << c.dir.x << "," << c.dir.z << " radius "
                                    << c.radius << " reach " << c.reach);
    RaycastHit hit;
    const bool got = Physics::sphereCastPast(*s.find(c.ignored), c.from, c.radius, c.dir, c.reach, hit, c.mask);
    if (!c.expect) {
      EXPECT_FALSE(got) << (got ? hit.object->path() : "");
      continue;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.object->name(), c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 0.03f);
  }
  RaycastHit hit;
  EXPECT_FALSE(Physics::raycast({0, 1, 4}, {0, 0, 1}, 20, hit)) << "the pole is beside the centre line";

  ASSERT_TRUE(Physics::sphereCastPast(*s.find("Car"), {0, 1, 0}, 0.25f, {0, 0, -1}, 20, hit));
  EXPECT_NEAR(hit.point.z, -5.5f, 0.03f);
  EXPECT_NEAR(hit.normal.z, 1.0f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_TRUE(Physics::sphereCastPast(*s.find("Ground"), {0, 1, 6}, 0.25f, {0, 0, -1}, 20, hit));
  ASSERT_NE(hit.rigidbody, nullptr);
  EXPECT_EQ(&hit.rigidbody->object(), s.find("Car"));

  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(Physics::sphereCastPast(*s.find("Car"), {0, 1, 0}, 0.25f, {0, 0, 0}, 20, hit));
  EXPECT_FALSE(Physics::sphereCastPast(*s.find("Car"), {nan, 1, 0}, 0.25f, {0, 0, -1}, 20, hit));
  EXPECT_FALSE(Physics::sphereCastPast(*s.find("Car"), {0, 1, 0}, nan, {0, 0, -1}, 20, hit));
  EXPECT_FALSE(Physics::sphereCastPast(*s.find("Car"), {0, 1, 0}, 0.25f, {0, 0, -1}, -1, hit));
}
