// The on-foot character: walking relative to the camera's view, gravity, ledges, walking speed.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/vehicle/character_follow_camera.h"
#include "platform/vehicle/third_person_character.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// `start` is a JSON array and `extra` is more scene objects with a leading comma, both pasted into
// the text as they are.
std::string walkScene(const std::string& start, float cameraYaw, const std::string& extra = "") {
  // The ground box is 1 m thick and centred at -0.5, so its top lies at height 0. The capsule is
  // 1.8 m high and centred 0.9 m up, which puts the walker's origin at its feet: position().y is
  // the height of the feet.
  return R"({ "format": 1, "objects": [
    { "name": "Ground", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [200, 1, 200] } ] },
    { "name": "MainCam", "tag": "MainCamera", "position": [0, 3, -6], "rotation": [10, )" + std::to_string(cameraYaw) +
         R"(, 0], "components": [ { "type": "Camera" } ] },
    { "name": "Walker", "tag": "PlayerBody", "position": )" + start + R"(,
      "components": [ { "type": "Rigidbody", "mass": 70, "freezeRotation": true },
                      { "type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0], "friction": 0 },
                      { "type": "ThirdPersonUserControl" }, { "type": "ThirdPersonCharacter" } ] })" +
         extra + R"( ] })";
}
}  // namespace

TEST(Character, WalksAlongTheCamerasFlattenedView) {
  // `expectDir` is the world direction for stick (h, v) seen from a camera at `yaw`. At yaw 90 the
  // camera looks along +X and its right is -Z, so h = 1 means (0, 0, -1). At yaw 180 its right is
  // -X, so h = -1 gives +X.
  struct Case {
    float yaw;
    float h, v;
    Vec3 expectDir;
  } cases[] = {{0, 0, 1, {0, 0, 1}}, {90, 0, 1, {1, 0, 0}}, {90, 1, 0, {0, 0, -1}}, {180, -1, 0, {1, 0, 0}}};
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " h " << c.h << " v " << c.v);
    TestGame game;
    std::string errors;
    ASSERT_TRUE(game.loadText(walkScene("[0, 0.05, 0]", c.yaw), &errors)) << errors;
    auto* walker = game.find("Walker");
    auto* control = walker->getComponent<ThirdPersonUserControl>();
    auto* character = walker->getComponent<ThirdPersonCharacter>();
    // The walker starts 5 cm above the ground and needs a moment to land before the grounded and
    // standing-still checks.
    game.stepSeconds(0.5);
    EXPECT_TRUE(character->isGrounded);
    EXPECT_EQ(character->walkingSpeed, 0.0f);
    // The test writes the control's fields directly, and the values stay for the whole two
    // seconds.
    control->Horizontal = c.h;
    control->Vertical = c.v;
    game.stepSeconds(2);
    // The walker started at x = z = 0, so its position without the height is the distance walked.
    const Vec3 moved = walker->position() - Vec3{0, walker->position().y, 0};
    EXPECT_GT(dot(moved, c.expectDir), 5.0f);
    // Taking the share along the expected direction away leaves the sideways drift: a move of (6,
    // 0, 0.2) with direction (1, 0, 0) leaves 0.2 m.
    EXPECT_LT((moved - c.expectDir * dot(moved, c.expectDir)).length(), 0.5f);
    EXPECT_NEAR(character->walkingSpeed, character->moveSpeed, 0.3f);
    EXPECT_GT(dot(walker->forward(), c.expectDir), 0.95f) << "faces its way";
    EXPECT_GT(walker->up().y, 0.99f) << "stays upright";
  }
}

TEST(Character, FallsOntoTheGround) {
  TestGame game;
  ASSERT_TRUE(game.loadText(walkScene("[0, 6, 0]", 0)));
  auto* walker = game.find("Walker");
  auto* character = walker->getComponent<ThirdPersonCharacter>();
  // Free fall for 0.3 s is about 0.44 m under normal gravity, which takes the walker from 6 m to
  // below 5.8 m but nowhere near the ground.
  game.stepSeconds(0.3);
  EXPECT_FALSE(character->isGrounded);
  EXPECT_LT(walker->position().y, 5.8f);
  // A 6 m drop takes a little over a second, so two seconds include the landing.
  game.stepSeconds(2);
  EXPECT_TRUE(character->isGrounded);
  EXPECT_NEAR(walker->position().y, 0.0f, 0.05f);
}

TEST(Character, StepsOntoLowLedgesButNotWalls) {
  TestGame game;
  // The step is 0.25 m high and spans z 2 to 4. The wall is 1 m high with its near face at z 8.5.
  ASSERT_TRUE(game.loadText(walkScene("[0, 0.05, 0]", 0, R"(,
    { "name": "Step", "position": [0, 0.125, 3], "components": [ { "type": "BoxCollider", "size": [4, 0.25, 2] } ] },
    { "name": "Wall", "position": [0, 0.5, 9], "components": [ { "type": "BoxCollider", "size": [4, 1, 1] } ] })")));
  auto* walker = game.find("Walker");
  walker->getComponent<ThirdPersonUserControl>()->Vertical = 1;
  // The time is chosen to catch the walker while it is still on the step: past the edge at z 2,
  // not yet beyond z 4.
  game.stepSeconds(0.9);
  EXPECT_GT(walker->position().z, 2.3f);
  EXPECT_NEAR(walker->position().y, 0.25f, 0.06f) << "up on the step";
  game.stepSeconds(3);
  // With a capsule radius of 0.3 the walker's centre should stop near z 8.2. The height check
  // below rules out that it climbed the wall.
  EXPECT_LT(walker->position().z, 8.6f) << "the wall stops it";
  EXPECT_LT(walker->position().y, 0.3f);
}

TEST(Character, FollowCameraKeepsItsHeadingBehindTheWalker) {
  TestGame game;
  ASSERT_TRUE(game.loadText(walkScene("[0, 0.05, 0]", 0, R"(,
    { "name": "FootCam", "components": [ { "type": "CharacterFollowCamera", "target": "Walker" } ] })")));
  auto* walker = game.find("Walker");
  auto* cam = game.find("FootCam");
  // Walking sideways turns the walker towards +X. A camera that swung round behind its back would
  // end up at -X, so the offset along -Z shows that the heading is kept.
  walker->getComponent<ThirdPersonUserControl>()->Horizontal = 1;
  game.stepSeconds(2);
  const Vec3 off = cam->position() - walker->position();
  EXPECT_NEAR(off.z, -4.5f, 0.6f);
  EXPECT_NEAR(off.y, 2.0f, 0.3f);
  // The point looked at is 1.4 m above the feet, not the walker's origin.
  EXPECT_GT(dot(cam->forward(), (walker->position() + Vec3{0, 1.4f, 0} - cam->position()).normalized()), 0.99f);
}

TEST(Character, LeansOnWhatItWalksIntoAndSlidesAlongWalls) {
  TestGame game;
  // A loose crate straight ahead, a wall at 45 degrees to the right.
  ASSERT_TRUE(game.loadText(walkScene("[0, 0.05, 0]", 0, R"(,
    { "name": "Crate", "position": [0, 0.5, 3], "components": [ { "type": "Rigidbody", "mass": 40 },
                                                                { "type": "BoxCollider", "size": [1, 1, 1] } ] },
    { "name": "Wall", "position": [7, 1, 0], "rotation": [0, -45, 0],
      "components": [ { "type": "BoxCollider", "size": [0.5, 2, 12] } ] })")));
  auto* walker = game.find("Walker");
  auto* control = walker->getComponent<ThirdPersonUserControl>();
  control->Vertical = 1;
  game.stepSeconds(2);
  // The crate's near face is at z 2.5, so a walker of radius 0.3 that leans on it stands near z
  // 2.2, and the crate itself may creep by 15 cm at most.
  EXPECT_LT((game.find("Crate")->position() - Vec3{0, 0.5f, 3}).length(), 0.15f) << "not shoved away";
  EXPECT_GT(walker->position().z, 1.9f) << "up against it";

  // A fresh start beside the crate, so that it plays no part in the walk along the wall.
  walker->setPosition({2, 0.05f, 0});
  control->Vertical = 0;
  control->Horizontal = 1;  // along +X, into the wall at an angle
  game.stepSeconds(3);
  // The wall runs along x + z = 7; walking into it at 45 degrees keeps the share along it.
  EXPECT_LT(walker->position().z, -1.5f) << "slid along the wall";
  // The wall is 0.5 m thick, so its near face lies 0.25 m from the middle line. Measured as x + z
  // that is 0.25 * 1.4142, about 0.35, which puts the limit at 6.65.
  EXPECT_LT(walker->position().x + walker->position().z, 7 - 0.25f * 1.4142f) << "stays on its side";
}
