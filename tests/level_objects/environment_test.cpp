// Replays of a dressed stunt level with different seeds, and the object-enabling components.
#include <gtest/gtest.h>

#include <set>

#include "level_objects/stunt_start.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// The starting states are wrong on purpose: two ramps are active, both snow effects are on and the
// ground has a material that none of the skies uses. The dressing therefore has to switch objects
// off as well as on, and replace the material.
const char* kDressedLevel = R"({ "format": 1, "objects": [
  { "name": "Ground", "components": [ { "type": "MeshRenderer", "material": "materials/concrete.json" } ] },
  { "name": "SnowCar" }, { "name": "SnowTps" },
  { "name": "Ramp1", "active": false }, { "name": "Ramp2" }, { "name": "Ramp3" },
  { "name": "Dressing", "components": [ { "type": "StuntStart",
      "Green": "materials/sky_green.json", "Snow": "materials/sky_snow.json", "Desert": "materials/sky_desert.json",
      "Ground": "Ground", "GreenGroundMat": "materials/ground_green.json", "SnowGroundMat": "materials/ground_snow.json",
      "DesertGroundMat": "materials/ground_desert.json", "SnowEffectsCar": "SnowCar", "SnowEffectsTps": "SnowTps",
      "RampOne": "Ramp1", "RampTwo": "Ramp2", "RampThree": "Ramp3" } ] } ] })";
}  // namespace

TEST(Environment, EveryReplayDrawsOneSkyAndExactlyOneRampWithSnowOnlyUnderTheSnowSky) {
  // Collect which skies and ramps came up over all the seeds, so that a draw stuck on one value
  // shows at the end as a set of one.
  std::set<int> skies, ramps;
  // This array, the ground files and the tints share one index, the value of environment(): 0 is
  // green, 1 snow, 2 desert. Keep the three in the same order.
  const char* skyFiles[3] = {"materials/sky_green.json", "materials/sky_snow.json", "materials/sky_desert.json"};
  const char* groundFiles[3] = {"materials/ground_green.json", "materials/ground_snow.json",
                                "materials/ground_desert.json"};
  const Color tints[3] = {{151 / 255.f, 180 / 255.f, 151 / 255.f, 1}, {174 / 255.f, 183 / 255.f, 206 / 255.f, 1},
                          {215 / 255.f, 216 / 255.f, 173 / 255.f, 1}};
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    // Each seed gets a new game, so no choice is carried over from the replay before.
    TestGame game(seed);
    std::string errors;
    ASSERT_TRUE(game.loadText(kDressedLevel, &errors)) << errors;
    game.step();
    StuntStart* dressing = StuntStart::Instance.get();
    ASSERT_NE(dressing, nullptr);
    int e = dressing->environment(), r = dressing->ramp();
    // Checked with ASSERT because e and r are used as array index and name suffix below; a value
    // outside 0..2 would read past the arrays.
    ASSERT_TRUE(e >= 0 && e < 3 && r >= 0 && r < 3);
    skies.insert(e);
    ramps.insert(r);
    ASSERT_TRUE(RenderSettings::skybox());
    EXPECT_EQ(RenderSettings::skybox()->path(), skyFiles[e]);
    MeshRenderer* ground = game.find("Ground")->getComponent<MeshRenderer>();
    // The file is identified through the shared material, the tint through the material actually
    // drawn.
    EXPECT_EQ(ground->sharedMaterial()->path(), groundFiles[e]);
    Color c = ground->drawnMaterial()->getColor("_Color");
    // Red and blue each differ between all three tints (red is 151, 174 or 215 of 255), so either
    // channel tells them apart.
    EXPECT_NEAR(c.r, tints[e].r, 1e-4);
    EXPECT_NEAR(c.b, tints[e].b, 1e-4);
    int active = 0;
    // findAny is used because ramps that were not drawn are inactive. Each true adds 1, so the sum
    // is the number of ramps left standing.
    for (const char* ramp : {"Ramp1", "Ramp2", "Ramp3"}) active += game.findAny(ramp)->activeSelf();
    EXPECT_EQ(active, 1);
    // ramp() counts from 0 but the object names count from 1, so a draw of 2 means Ramp3.
    EXPECT_TRUE(game.findAny(std::string("Ramp") + std::to_string(r + 1))->activeSelf());
    EXPECT_EQ(game.findAny("SnowCar")->activeSelf(), e == 1);
    EXPECT_EQ(game.findAny("SnowTps")->activeSelf(), e == 1);
  }
  EXPECT_EQ(skies.size(), 3u) << "all skies over the replays";
  EXPECT_EQ(ramps.size(), 3u) << "all ramps over the replays";
}

TEST(ObjectEnabling, DistanceChainRocksSplashAndLevelLabel) {
  TestGame game;
  // Stored before loading, because the level label is filled in when its component starts.
  game.store().setInt("SelectedLevel", 0);
  std::string errors;
  // The scene sets no Distance, so the default applies. The enabler stands at the origin: 9.99 is
  // inside and 10 is outside, which puts the limit at exactly 10.
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
    { "name": "Near", "position": [9.99, 0, 0], "active": false },
    { "name": "Exact", "position": [0, 10, 0] },
    { "name": "Far", "position": [0, 0, 30] },
    { "name": "Enabler", "components": [ { "type": "DistanceBasedObjectEnabler", "Objects": ["Near", "Exact", "Far"] } ] },
    { "name": "Reward1", "active": false }, { "name": "Reward2", "active": false },
    { "name": "AtOnce", "components": [ { "type": "EnableWhenAllEnable", "ToEnable": ["Reward1"] } ] },
    { "name": "KeyA" }, { "name": "KeyB", "active": false },
    { "name": "Chain", "components": [ { "type": "EnableWhenAllEnable", "ToCheck": ["KeyA", "KeyB"],
        "ToEnable": ["Reward2"], "SelfDestructAfter": true } ] },
    { "name": "RocksA", "active": false }, { "name": "RocksB", "active": false },
    { "name": "RockZone", "components": [ { "type": "EnableRocks", "Rocks": "RocksA", "Rocks1": "RocksB" } ] },
    { "name": "Splash" },
    { "name": "Pool", "components": [ { "type": "SplashOn", "WaterSplash": "Splash" } ] },
    { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ], "children": [
      { "name": "LevelNo", "components": [ { "type": "RectTransform" }, { "type": "Text" },
                                             { "type": "RefreshLevelNoOnStart" } ] } ] } ] })",
                            &errors))
      << errors;
  game.step();
  EXPECT_TRUE(game.findAny("Near")->activeSelf());
  EXPECT_FALSE(game.findAny("Exact")->activeSelf()) << "exactly Distance away is too far";
  EXPECT_FALSE(game.findAny("Far")->activeSelf());
  // Distances are checked again while the game runs, so moving the object from 30 to 5 metres away
  // enables it on the next step.
  game.findAny("Far")->setPosition({0, 0, 5});
  game.step();
  EXPECT_TRUE(game.findAny("Far")->activeSelf());

  EXPECT_TRUE(game.findAny("Reward1")->activeSelf()) << "empty ToCheck enables on the first frame";
  EXPECT_FALSE(game.findAny("Reward2")->activeSelf());
  // KeyB was the only object in ToCheck still inactive. Once it is active the chain enables
  // Reward2 and, because of SelfDestructAfter, removes its own object.
  game.findAny("KeyB")->setActive(true);
  game.step(2);
  EXPECT_TRUE(game.findAny("Reward2")->activeSelf());
  EXPECT_EQ(game.findAny("Chain"), nullptr) << "destroyed itself";

  // The splash is active in the scene text, so it must have been hidden at start.
  EXPECT_FALSE(game.findAny("Splash")->activeSelf());
  // This body has no collider; the contacts are handed to the zones directly, so only its tag
  // decides what happens.
  SceneObject* player = game.engine().createObject("Body");
  player->setTag("Player");
  Contact c;
  c.other = player;
  game.engine().dispatchContact(*game.find("RockZone"), Hook::TriggerEnter, c);
  EXPECT_FALSE(game.findAny("RocksA")->activeSelf()) << "rocks watch the \"EnableRocks\" tag";
  // The pool accepts the same "Player" contact that the rock zone has just ignored.
  game.engine().dispatchContact(*game.find("Pool"), Hook::TriggerEnter, c);
  EXPECT_TRUE(game.findAny("Splash")->activeSelf());
  // The contact holds a pointer to the body, so it carries the new tag without being rebuilt.
  player->setTag("EnableRocks");
  game.engine().dispatchContact(*game.find("RockZone"), Hook::TriggerEnter, c);
  EXPECT_TRUE(game.findAny("RocksA")->activeSelf());
  EXPECT_TRUE(game.findAny("RocksB")->activeSelf());

  // The label shows the stored index as it is, without adding one.
  EXPECT_EQ(game.findAny("Canvas/LevelNo")->getComponent<Text>()->text, "Level 0");
}
