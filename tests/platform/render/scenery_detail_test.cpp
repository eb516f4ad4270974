// Scenery detail by quality level (draw distance, minimum level, particle share, shadow budget)
// and scenery sets that follow the scene's sky.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/draw_batches.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality_settings.h"
#include "platform/render/scenery_theme.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Checks how the process-wide quality level changes what is drawn and emitted, and how a theme
// picks one of its scenery sets from the current sky. The guard sets a level for its scope and
// puts the default back on exit, even when an assertion returns early. The level cases build a
// small scene in a TestGame and read the collected draws or live particles, while the theme case
// loads a scene from text and swaps the global skybox between steps.
struct QualityLevel {
  explicit QualityLevel(int level) { QualitySettings::setLevel(level); }
  ~QualityLevel() { QualitySettings::setLevel(QualitySettings::kDefaultLevel); }
};

}  // namespace

TEST(SceneryDetail, DrawDistanceAndMinimumQualityFollowTheQualityLevel) {
  struct Case {
    int level;
    float metres;        // ahead of the camera
    float drawDistance;  // 0: no limit
    int minQuality;
    bool drawn;
  };
  // The rows bracket each level's distance scale rather than pin it. With a limit of 100 m, level
  // 0 must draw at 40 m and hide at 60 m, so its scale lies between 0.4 and 0.6; level 5 still
  // draws at 125 m, so its scale is about 1.25 or more.
  const Case cases[] = {
      {3, 500, 0, 0, true},      // no limit: as far as the camera sees
      {3, 90, 100, 0, true},     // inside the distance at the default level (scale 1)
      {3, 110, 100, 0, false},
      {5, 125, 100, 0, true},    // the best level draws farther
      {0, 60, 100, 0, false},    // the cheapest draws nearer
      {0, 40, 100, 0, true},
      {1, 20, 0, 2, false},      // too detailed for this level
      {2, 20, 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.metres << " m");
    // Declared before the game, so the level is set when the game is built and stays set until the
    // game is destroyed.
    QualityLevel q(c.level);
    TestGame game;
    SceneObject* eye = game.engine().createObject("Eye");
    auto* camera = eye->addComponent<Camera>();
    // Keeps the 500 m tree of the first row inside the view, so that only the renderer's own
    // limits can hide a tree.
    camera->farClipPlane = 1000;
    SceneObject* tree = game.engine().createObject("Tree");
    tree->setPosition({0, 0, c.metres});
    tree->addComponent<MeshFilter>();
    auto* r = tree->addComponent<MeshRenderer>();
    r->isStatic = true;
    r->drawDistance = c.drawDistance;
    r->minQuality = c.minQuality;
    SceneDraws draws;
    collectSceneDraws(game.engine(), *camera, 16.0f / 9.0f, draws);
    // Both reasons for hiding, distance and minimum quality, count as one culled object and leave
    // no batch behind.
    EXPECT_EQ(draws.batches.size(), c.drawn ? 1u : 0u);
    EXPECT_EQ(draws.culledObjects, c.drawn ? 0 : 1);
  }
}

TEST(SceneryDetail, CheaperLevelsNeverSpendMore) {
  // Each level is compared with the one below it, which is enough to order the whole range.
  for (int level = 1; level < QualitySettings::kLevelCount; ++level) {
    const QualityProfile &lo = QualitySettings::profile(level - 1), &hi = QualitySettings::profile(level);
    EXPECT_LE(lo.shadowMapSize, hi.shadowMapSize) << level;
    EXPECT_LE(lo.shadowDistance, hi.shadowDistance) << level;
    EXPECT_LE(lo.detailDistanceScale, hi.detailDistanceScale) << level;
    EXPECT_LE(lo.particleScale, hi.particleScale) << level;
    EXPECT_LE(lo.renderScale, hi.renderScale) << level;
  }
  EXPECT_EQ(QualitySettings::profile(0).shadowMapSize, 0) << "the weakest phones draw no shadow map";
  EXPECT_LT(QualitySettings::profile(0).renderScale, 1.0f) << "the weakest phones draw fewer pixels";
  EXPECT_EQ(QualitySettings::profile(QualitySettings::kDefaultLevel).renderScale, 1.0f)
      << "the default level draws at the screen's size";
  // Comparing addresses shows that a level out of range is clamped to the nearest end, and that
  // profile() refers to a stored entry rather than returning a copy.
  EXPECT_EQ(&QualitySettings::profile(-4), &QualitySettings::profile(0));
  EXPECT_EQ(&QualitySettings::profile(99), &QualitySettings::profile(QualitySettings::kLevelCount - 1));
}

TEST(SceneryDetail, CheapestLevelEmitsAShareOfTheParticles) {
  int emitted[2];
  for (int k = 0; k < 2; ++k) {
    QualityLevel q(k == 0 ? 0 : QualitySettings::kDefaultLevel);
    TestGame game;
    auto* ps = game.engine().createObject("Dust")->addComponent<ParticleSystem>();
    ps->emissionRate = 100;
    // A lifetime longer than the one-second run and a cap far above 100 mean no particle dies or
    // is refused, so the live count equals the number emitted.
    ps->startLifetime = 10;
    ps->maxParticles = 10000;
    ps->Play();
    game.stepSeconds(1);
    emitted[k] = int(ps->particles().size());
  }
  EXPECT_NEAR(emitted[1], 100, 3);
  EXPECT_NEAR(emitted[0], 100 * QualitySettings::profile(0).particleScale, 3);
}

TEST(SceneryTheme, TheSetMatchingTheSkyShowsAndFollowsItsChanges) {
  TestGame game;
  // Skies and sets are paired by position: sky_snow is second in "skyboxes", so the second entry
  // of "sets", Scenery/Snow, must be shown.
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
      { "name": "Env", "components": [ { "type": "SceneRenderSettings", "skybox": "materials/sky_snow.json" } ] },
      { "name": "Scenery", "components": [ { "type": "SceneryTheme",
          "skyboxes": ["materials/sky_green.json", "materials/sky_snow.json"],
          "sets": ["Scenery/Green", "Scenery/Snow"] } ],
        "children": [ { "name": "Green" }, { "name": "Snow" } ] } ] })"));
  game.step();
  SceneObject* green = game.findAny("Scenery/Green");
  SceneObject* snow = game.findAny("Scenery/Snow");
  ASSERT_TRUE(green && snow);
  EXPECT_FALSE(green->activeSelf());
  EXPECT_TRUE(snow->activeSelf());
  // skybox() gives access to the setting itself, so the assignment changes the sky of the running
  // scene; the theme gets one step to notice.
  RenderSettings::skybox() = Assets::load<Material>("materials/sky_green.json");
  game.step();
  EXPECT_TRUE(green->activeSelf());
  EXPECT_FALSE(snow->activeSelf());
  RenderSettings::skybox() = Assets::load<Material>("materials/sky_desert.json");
  game.step();
  EXPECT_TRUE(green->activeSelf()) << "a sky without its own set shows the first";
  EXPECT_FALSE(snow->activeSelf());
}
