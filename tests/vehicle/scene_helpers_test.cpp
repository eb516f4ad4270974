// Keyboard mover, timed destruction and the rotating sky.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "test_game.h"
#include "vehicle/scene_helpers.h"

using namespace zelk;
using namespace zelk::test;

// Turned 90 degrees about Y, the object's forward axis points along world +X and its right axis
// along -Z, so W gives x = 5 and D gives z = -5. W with D expects the full 5 on both axes, so a
// diagonal is not scaled back to speed 5. Opposite keys cancel.
TEST(WASDMover, HeldKeysMoveAlongLocalAxes) {
  struct Case {
    std::vector<Key> keys;
    Vec3 expected;  // after one second at speed 5, object turned 90 degrees about Y
  } cases[] = {{{Key::W}, {5, 0, 0}},          {{Key::W, Key::S}, {0, 0, 0}}, {{Key::W, Key::D}, {5, 0, -5}},
               {{Key::Q}, {0, 5, 0}},          {{Key::E}, {0, -5, 0}},        {{Key::A}, {0, 0, 5}}};
  for (auto& c : cases) {
    TestGame game;
    SceneObject* o = game.engine().createObject("Mover");
    o->setEulerAngles({0, 90, 0});
    o->addComponent<WASD>();
    game.step();
    for (Key k : c.keys) game.press(k);
    game.step();  // keys become held this frame
    // The start is read after the frame that registers the keys, so the distance covers just the
    // one second that follows.
    Vec3 start = o->position();
    game.stepSeconds(1);
    Vec3 d = o->position() - start;
    EXPECT_NEAR(d.x, c.expected.x, 0.01f);
    EXPECT_NEAR(d.y, c.expected.y, 0.01f);
    EXPECT_NEAR(d.z, c.expected.z, 0.01f);
  }
}

TEST(DestroyAfter, LivesItsTimeOfGameTime) {
  TestGame game;
  SceneObject* o = game.engine().createObject("Spark");
  game.engine().createObject("Child", o);
  o->addComponent<destroyAfter>()->destroyTime = 1;
  ObjectRef ref = o;
  game.stepSeconds(0.9);
  EXPECT_TRUE(ref);
  // At this scale the 10 seconds add only 0.001 of game time. The age goes from 0.9 to 0.901, and
  // the later 0.2 takes it past 1.
  game.engine().time().setTimeScale(0.0001f);  // paused: stays alive
  game.stepSeconds(10);
  EXPECT_TRUE(ref);
  game.engine().time().setTimeScale(1);
  game.stepSeconds(0.2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(game.find("Child"), nullptr);

  SceneObject* instant = game.engine().createObject("Instant");
  // A lifetime of zero is valid and ends within one step.
  instant->addComponent<destroyAfter>()->destroyTime = 0;
  ObjectRef instantRef = instant;
  game.step();
  EXPECT_FALSE(instantRef);
}

// 30 degrees plus 10 per second for 2 seconds gives 50. StartingRotation moves along with the
// material's angle, so it holds the running value and not the first one.
TEST(SkyRotation, TurnsTheSkyMaterialAngleFromItsStartingValue) {
  TestGame game;
  auto sky = std::make_shared<Material>();
  sky->setFloat("_Rotation", 30);
  RenderSettings::skybox() = sky;
  SceneObject* o = game.engine().createObject("Sky");
  auto* r = o->addComponent<SkyboxRotation>();
  r->RotationSpeed = 10;
  game.stepSeconds(2);
  EXPECT_NEAR(sky->getFloat("_Rotation"), 50.0f, 0.2f);
  EXPECT_NEAR(r->StartingRotation, 50.0f, 0.2f);
  // The skybox is reached through RenderSettings and not through the game object, so it is cleared
  // here to keep this material from reaching later tests.
  RenderSettings::skybox() = nullptr;
}
