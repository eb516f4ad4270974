// Moving obstacles driven frame by frame at 30 and 60 frames per second: pendulum and slider
// legs, spinners, random turners, pulsing objects and particle wind on a body.
#include <gtest/gtest.h>

#include <cmath>

#include "machines/movement_handler.h"
#include "machines/object_scale_animation.h"
#include "machines/pendulum_handler.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "test_game.h"
#include "ui_anim/scale_up_down.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Wraps a comma-separated list of JSON objects in the scene envelope and loads it. The result is
// the first root object, so the object under test goes first in the list. Others, such as children
// or later roots, are fetched with `g.find`. When no root object exists the result is null.
SceneObject* load(TestGame& g, const std::string& objects) {
  std::string errors;
  EXPECT_TRUE(g.loadText(R"({ "format": 1, "objects": [ )" + objects + " ] }", &errors)) << errors;
  return g.engine().rootObjects().empty() ? nullptr : g.engine().rootObjects().front();
}

// Shortest distance between two angles, degrees.
float angleGap(float a, float b) {
  // `fmod` folds the difference into 0 up to 360, and anything above 180 is shorter the other way
  // round. For 350 and 10 the difference is 340, which gives 20. The sign is lost, so the result
  // says how far apart two headings are but not on which side.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

}  // namespace

// The pendulum's speed is a share of the leg per frame and is not scaled by the frame time, so the
// same speed needs as many frames at 30 fps as at 60. A leg that does not divide evenly is rounded
// up: 1 / 0.3 is 3.33, so the leg takes 4 frames.
TEST(Pendulum, LegFlipsAfterCeilOfOneOverSpeedFramesAtAnyFrameRate) {
  struct Case {
    float speed;
    double fps;
    int legFrames;
  } cases[] = {{0.5f, 60, 2}, {0.5f, 30, 2}, {0.25f, 60, 4}, {0.25f, 30, 4}, {0.3f, 60, 4}};
  for (const Case& c : cases) {
    TestGame g;
    g.dt = 1.0 / c.fps;
    SceneObject* o = load(g, R"({ "name": "Swing", "components": [ { "type": "PendulumHandler", "speed": )" +
                                 std::to_string(c.speed) + " } ] }");
    auto* p = o->getComponent<PendulumHandler>();
    std::vector<int> flips;
    bool last = p->movingToUpperLimit;
    // Three legs are watched with frames counted from 1, and each change of direction is noted
    // after the step that made it. For speed 0.3 the list must be 4, 8, 12.
    for (int frame = 1; frame <= 3 * c.legFrames; ++frame) {
      g.step();
      if (p->movingToUpperLimit != last) flips.push_back(frame);
      last = p->movingToUpperLimit;
    }
    // Comparing the whole list catches a flip that is early, late, missing or extra, and shows
    // that the rounding does not shift later legs.
    EXPECT_EQ(flips, (std::vector<int>{c.legFrames, 2 * c.legFrames, 3 * c.legFrames}))
        << "speed " << c.speed << " at " << c.fps << " fps";
  }
}

TEST(Pendulum, SwingsTowardsTheUpperLimitAlongTheShorterArcAcross360) {
  TestGame g;
  // Starts at 350 degrees about Y; the upper limit is 370 = 10 degrees, reached through 0.
  SceneObject* o = load(g, R"({ "name": "Swing", "rotation": [0, 350, 0], "components": [
      { "type": "PendulumHandler", "speed": 0.004, "upperLimit": 20 } ] })");
  auto* p = o->getComponent<PendulumHandler>();
  float farthest = 0;
  for (int i = 0; i < 1000; ++i) {  // four legs of 250 frames
    g.step();
    // Both 350 and 10 degrees lie 10 degrees from 0, so a swing along the short arc never gets
    // farther away than that, while one the long way round would pass 180.
    farthest = std::max(farthest, angleGap(o->localEulerAngles().y, 0));
  }
  // The limit is the start plus `upperLimit`, 350 + 20, and stays unwrapped. Reduced to 10, it
  // would lie numerically below the start.
  EXPECT_FLOAT_EQ(p->upperLimitRotation.y, 370);
  EXPECT_LE(farthest, 10.01f) << "never swings the long way round";
  // After the upper leg (frames 251..500) the pendulum stood on the near side of 0.
  TestGame h;
  SceneObject* q = load(h, R"({ "name": "Swing", "rotation": [0, 350, 0], "components": [
      { "type": "PendulumHandler", "speed": 0.004, "upperLimit": 20 } ] })");
  // Frame 500 is the last of the second leg. The raw angle is tested here because `angleGap` to 0
  // would give the same 10 for either end of the swing.
  h.step(500);
  const float y = q->localEulerAngles().y;
  EXPECT_TRUE(y < 10 && y > 0) << y;
}

TEST(Pendulum, SwingAboutXPastNinetyDegreesKeepsItsAngles) {
  TestGame g;
  g.dt = 1.0 / 30;
  SceneObject* o = load(g, R"({ "name": "Swing", "rotation": [80, 0, 0], "components": [
      { "type": "PendulumHandler", "speed": 0.05, "upperLimit": 40, "x": 1, "y": 0, "z": 0 } ] })");
  // At speed 0.05 a leg takes 20 frames, so 40 frames end at the upper limit, 80 + 40 = 120
  // degrees.
  g.step(40);  // the lower leg, then the upper one
  // The angles are not read back from the rotation, because a pitch of 120 degrees can equally be
  // written as 60 with the other two axes turned by 180. The forward axis has no such double
  // reading.
  const Vec3 forward = o->localRotation() * Vec3::forward();
  // Swung about X only: the forward axis stays in the Y-Z plane.
  EXPECT_NEAR(forward.x, 0, 1e-4);
  EXPECT_GT(o->getComponent<PendulumHandler>()->newRotation.x, 119);
}

// Unlike the pendulum, the slider counts time: its two-second leg is 120 frames at 60 fps but 60
// frames at 30 fps. The component is loaded without fields, so its defaults are under test too.
TEST(Slider, LegLastsTwoSecondsAtSpeedHalfAt30And60Fps) {
  struct Case {
    double fps;
    int legFrames;
  } cases[] = {{60, 120}, {30, 60}};
  for (const Case& c : cases) {
    TestGame g;
    g.dt = 1.0 / c.fps;
    SceneObject* o = load(g, R"({ "name": "Block", "position": [1, 2, 3], "components": [ { "type": "MovementHandler" } ] })");
    auto* m = o->getComponent<MovementHandler>();
    g.step(c.legFrames - 1);
    EXPECT_FALSE(m->movingToUpperLimit) << c.fps << " fps: the first leg (towards the start) is still running";
    EXPECT_EQ(o->localPosition().y, 2) << "the first leg aims at the start itself";
    g.step();
    EXPECT_TRUE(m->movingToUpperLimit) << c.fps << " fps";
    // An eighth of a leg is 15 frames, or 7 when 60 / 8 is cut to a whole number. Subtracting the
    // same quotient below makes the two parts add up to exactly one leg, 7 + 53 = 60.
    g.step(c.legFrames / 8);
    const float midway = o->localPosition().y;
    EXPECT_GT(midway, 2);
    EXPECT_LT(midway, 17);
    g.step(c.legFrames - c.legFrames / 8);
    EXPECT_FLOAT_EQ(o->localPosition().y, 17) << c.fps << " fps: reaches start + 15 up at the leg's end";
    EXPECT_FLOAT_EQ(o->localPosition().x, 1);
    // The direction flips in the same frame that reaches the limit.
    EXPECT_FALSE(m->movingToUpperLimit);
  }
}

TEST(Slider, MovesAlongItsDirectionInItsParentsSpace) {
  TestGame g;
  // The root returned by `load` is the rail, so the block is looked up by its path. At speed 1 a
  // leg lasts one second, half as long as at speed 0.5.
  load(g, R"({ "name": "Rail", "position": [10, 0, 0], "rotation": [0, 90, 0], "children": [
      { "name": "Block", "components": [ { "type": "MovementHandler", "speed": 1, "upperLimit": 4, "lowerLimit": -4,
                                           "x": 1, "y": 0, "z": 0 } ] } ] })");
  SceneObject* block = g.find("Rail/Block");
  g.stepSeconds(1);  // to -4
  EXPECT_NEAR(block->localPosition().x, -4, 1e-4);
  EXPECT_NEAR(block->position().z, 4, 1e-4) << "local -X of a rail turned 90 degrees is world +Z";
  g.stepSeconds(1);  // to +4
  EXPECT_NEAR(block->localPosition().x, 4, 1e-4);
}

// The rate in degrees per second is the square of the field: 10 gives 100. The second case names
// no fields and pins the defaults, 2500 = 50 * 50 about Z.
TEST(Spinner, SpeedEntersSquared) {
  struct Case {
    const char* fields;
    Vec3 degreesPerSecond;
  } cases[] = {{R"("speed": 10, "x": 0, "y": 1, "z": 0)", {0, 100, 0}}, {"", {0, 0, 2500}}};
  for (const Case& c : cases) {
    for (double fps : {30.0, 60.0}) {
      TestGame g;
      g.dt = 1.0 / fps;
      SceneObject* o = load(g, std::string(R"({ "name": "Fan", "components": [ { "type": "RotationHandler" )") +
                                   (*c.fields ? ", " : "") + c.fields + " } ] }");
      // 3 frames at 30 fps or 6 at 60, the same 0.1 s either way, so the turn must not depend on
      // the frame rate.
      g.step(int(fps / 10));  // 0.1 s
      const Quat want = Quat::euler(c.degreesPerSecond * 0.1f);
      // The default case turns 250 degrees, which could also be read as -110. The angle between
      // the two rotations is free of that ambiguity.
      EXPECT_LT(angleBetween(o->localRotation(), want), 0.05f) << c.fields << " at " << fps << " fps";
    }
  }
}

TEST(RandomTurner, StartsAtASeededRandomHeadingThenTurnsSteadily) {
  // Each call builds a new game from its seed, so nothing carries over from one run to the next.
  auto headingAfter = [](uint64_t seed, int frames) {
    TestGame g(seed);
    SceneObject* o = load(g, R"({ "name": "Prop", "components": [ { "type": "Rotateobject", "speed": 30 } ] })");
    g.step(frames);
    return o->localEulerAngles();
  };
  const Vec3 a = headingAfter(7, 1);
  EXPECT_NEAR(a.x, 0, 1e-3);
  EXPECT_NEAR(a.z, 0, 1e-3);
  EXPECT_NEAR(angleGap(headingAfter(7, 1).y, a.y), 0, 1e-3) << "the same seed, the same heading";
  EXPECT_GT(angleGap(headingAfter(8, 1).y, a.y), 0.01f) << "another seed, another heading";
  // Frames 1 and 61 of the same seed are 60 steps apart. Taking their difference cancels the
  // random start and leaves only the steady turn.
  EXPECT_NEAR(angleGap(headingAfter(7, 61).y, a.y), 30, 0.01f) << "30 degrees in one second";
}

TEST(PulsingObjects, PulseWhileTheAnimationLivesAndGetTheirSizesBackAtOnce) {
  TestGame g;
  load(g, R"({ "name": "Coins", "components": [ { "type": "ObjectScaleAnimation", "Objects": ["CoinA", "CoinB", "CoinA"] } ] },
             { "name": "CoinA", "scale": [2, 2, 2] }, { "name": "CoinB", "scale": [1, 3, 0.5] })");
  SceneObject* a = g.find("CoinA");
  SceneObject* b = g.find("CoinB");
  // The pulsing components are added while the game runs, so one frame must pass before they can
  // be counted.
  g.step();
  EXPECT_EQ(a->getComponents<ScaleUpDown>().size(), 1u) << "listed twice, pulses once";
  EXPECT_EQ(b->getComponents<ScaleUpDown>().size(), 1u);
  g.stepSeconds(1);  // ScaleUpDown's largest size, 1.1, comes each second
  EXPECT_NEAR(a->localScale().x, 1.1f, 0.01f);

  g.engine().destroy(g.find("Coins"));
  // `destroy` is followed by a step before the sizes are checked. They must then equal the loaded
  // ones exactly, and CoinB's uneven scale shows that each axis is restored separately.
  g.step();
  EXPECT_EQ(a->getComponent<ScaleUpDown>(), nullptr);
  EXPECT_EQ(b->getComponent<ScaleUpDown>(), nullptr);
  EXPECT_EQ(a->localScale().x, 2);
  EXPECT_EQ(b->localScale().y, 3);
  EXPECT_EQ(b->localScale().z, 0.5f);
  g.step(10);
  EXPECT_EQ(a->localScale().x, 2) << "nothing pulses any more";
}

TEST(PulsingObjects, AMissingObjectIsSkipped) {
  TestGame g;
  load(g, R"({ "name": "Coins", "components": [ { "type": "ObjectScaleAnimation", "Objects": ["Gone", "Coin"] } ] },
             { "name": "Gone" }, { "name": "Coin", "scale": [2, 2, 2] })");
  // The object exists while the scene loads and disappears before the first frame, so the
  // animation starts with a listed object already destroyed. The remaining coin must still be
  // restored at the end.
  g.engine().destroyImmediate(g.find("Gone"));
  g.step(5);
  g.engine().destroy(g.find("Coins"));
  g.step();
  EXPECT_EQ(g.find("Coin")->localScale().x, 2);
}

// The body's own gravity is off, so its vertical speed comes from the effect alone. A modifier of
// 0.5 means 4.905 m/s^2 downwards, hence -4.905 m/s after one second.
TEST(ParticleWind, TheEffectsForcesPushTheBody) {
  struct Case {
    float gravityModifier;  // times 9.81 m/s^2 downwards on the particle
    float expectedVy;       // body velocity after 1 s, m/s
  } cases[] = {{-1, 9.81f}, {0.5f, -4.905f}, {0, 0}};
  for (const Case& c : cases) {
    TestGame g;
    load(g, R"({ "name": "Balloon", "position": [3, 2, 1], "components": [
        { "type": "Rigidbody", "useGravity": false }, { "type": "SphereCollider" },
        { "type": "ParticleSystem", "gravityModifier": )" + std::to_string(c.gravityModifier) + R"( },
        { "type": "RigidbodyParticleWind" } ] })");
    auto* body = g.find("Balloon")->getComponent<Rigidbody>();
    g.stepSeconds(1);
    EXPECT_NEAR(body->velocity.y, c.expectedVy, 0.6f) << c.gravityModifier;
    EXPECT_NEAR(body->velocity.x, 0, 1e-4);
    EXPECT_EQ(g.find("Balloon")->getComponent<ParticleSystem>()->particleCount(), 1);
    if (c.gravityModifier < 0) {
      // From a height of 2, one second at 9.81 m/s^2 adds about 4.9, so the body ends near 6.9.
      EXPECT_GT(g.find("Balloon")->position().y, 5) << "pushed upwards";
    }
  }
}

TEST(ParticleWind, NeedsTheEffectAndTheBodyBesideIt) {
  TestGame g;
  std::string errors;
  EXPECT_FALSE(g.loadText(R"({ "format": 1, "objects": [ { "name": "Kite", "components": [
      { "type": "RigidbodyParticleWind" } ] } ] })", &errors));
  // Both messages must appear, so loading may not stop at the first missing component.
  EXPECT_NE(errors.find("needs a ParticleSystem"), std::string::npos) << errors;
  EXPECT_NE(errors.find("needs a Rigidbody"), std::string::npos) << errors;
}

TEST(ParticleWind, AWindZoneBlowsTheBodySidewaysOnlyWhileItCrossesTheZone) {
  // A body coasting along +Z at 10 m/s through a 10 m box of wind blowing along +X at 6 m/s^2:
  // about 1 s inside gives it about 6 m/s sideways, which it keeps after leaving the box.
  for (bool takesWind : {true, false}) {
    TestGame g;
    // The quarter turn about Y points the zone's forward axis along world +X. The box is centred
    // on z = 20 and reaches from 15 to 25.
    load(g, R"({ "name": "Gust", "position": [0, 0, 20], "rotation": [0, 90, 0], "components": [
        { "type": "WindZone", "mode": "Box", "size": [10, 10, 10], "windMain": 6 } ] },
      { "name": "Car", "position": [0, 0, 0], "components": [
        { "type": "Rigidbody", "useGravity": false, "velocity": [0, 0, 10] }, { "type": "BoxCollider" },
        { "type": "ParticleSystem", "externalForces": )" + std::string(takesWind ? "true" : "false") + R"(,
          "startSize": 0 },
        { "type": "RigidbodyParticleWind" } ] })");
    auto* body = g.find("Car")->getComponent<Rigidbody>();
    g.stepSeconds(1);
    EXPECT_NEAR(body->velocity.x, 0, 1e-3) << "still before the zone";
    // The body is now 2.6 s under way, at about z = 26. It was inside from 1.5 s to 2.5 s, and 6
    // m/s^2 for one second gives the expected 6 m/s. With `externalForces` off, the same flight
    // must gain nothing.
    g.stepSeconds(1.6);  // through the box, from z = 15 to 25, and out
    const float vx = body->velocity.x;
    EXPECT_NEAR(vx, takesWind ? 6 : 0, 0.8f) << takesWind;
    g.stepSeconds(1);
    EXPECT_NEAR(body->velocity.x, vx, 0.05f) << "no wind behind the zone";
    EXPECT_NEAR(body->velocity.z, 10, 0.05f);
  }
}
