// The hazards, gates and water of the real stunt scene, met the way a car meets them: the
// selected level is loaded, the car is put down at the hazard and frames are stepped.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "level/game_controller.h"
#include "level_objects/coins_collect.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Starts the real stunt scene on a chosen level and gives the tests the running game and the car.
// The level, mode, vehicle and coins go into the store before the scene loads, because the
// controller picks its level from there. A test then puts the car at a hazard, steps frames, and
// reads which objects show, what the store holds or what was logged. Each fixture owns its own
// game, so a test that needs a fresh replay makes another one.
struct StuntLevel {
  TestGame game;
  SceneObject* car = nullptr;
  explicit StuntLevel(int level, int coins = 0, uint64_t seed = 1) : game(seed) {
    game.store().setInt("SelectedLevel", level);
    game.store().setInt("SelectedMode", 0);
    game.store().setInt("SelectedVehicleNum", 0);
    game.store().setInt("TotalCoins", coins);
    EXPECT_TRUE(game.loadScene("StuntLevels"));
    game.step(2);  // the controller activates the level, whose objects start on the next frame
    game.find("GameController")->getComponent<GameController>()->objectiveOkButton();
    car = game.find("Vehicles/Sedan");
  }
  // Ends in a slash so that callers can append a path: level 6 gives "Levels/Level6/Track/".
  std::string track() { return "Levels/Level" + std::to_string(game.store().getInt("SelectedLevel")) + "/Track/"; }
  // Puts the car down, at rest, over the named object of the level's track.
  void placeCarAt(const std::string& below, Vec3 offset = {}) {
    SceneObject* at = game.findAny(track() + below);
    // The assertion leaves this helper but not the calling test: with a wrong name the car stays
    // where it was and the test runs on with a recorded failure.
    ASSERT_NE(at, nullptr) << below;
    // The offset is added along the world's axes and does not turn with the object.
    car->setPositionAndRotation(at->position() + offset, Quat());
  }
  bool shown(const std::string& path) {
    SceneObject* o = game.findAny(path);
    // A path that finds nothing counts as not shown, just like an inactive object or one under an
    // inactive parent. Tests that need an object removed rather than hidden compare findAny() with
    // nullptr.
    return o && o->activeInHierarchy();
  }
  bool failed() { return shown("Canvas/GameFailScreen"); }
};

}  // namespace

TEST(StuntHazardLevels, WaterShowsTheOverlayAndNeverFails) {
  for (int level : {6, 14}) {
    SCOPED_TRACE(level);
    StuntLevel l(level);
    l.placeCarAt("WaterPool/Water", {0, -0.8f, 0});
    l.game.stepSeconds(0.5);
    EXPECT_TRUE(l.shown("Canvas/HazardUnderwater"));
    EXPECT_TRUE(l.shown(l.track() + "WaterPool/Splash"));
    // Together with the first half second this makes 4.5 s in the water, long enough for a delayed
    // fail to show up.
    l.game.stepSeconds(4);
    EXPECT_FALSE(l.failed());
    // Leaving the pool must take the overlay away again, so the car is moved 20 m short of the
    // kicker.
    l.placeCarAt("WaterPool/Kicker", {0, 0, -20});
    l.game.stepSeconds(0.5);
    EXPECT_FALSE(l.shown("Canvas/HazardUnderwater"));
  }
}

TEST(StuntHazardLevels, PitFailsOneSecondAfterTheDropAndSandAtOnce) {
  // The car drops from 1.2 m into the pit and lands about 0.4 s later.
  for (int level : {12, 19}) {
    SCOPED_TRACE(level);
    StuntLevel l(level);
    l.placeCarAt("Pit/FailZone", {0, 1.2f, 0});
    // Landing at about 0.4 s plus the one second delay puts the fail near 1.4 s. The checks at 1.0
    // s and 1.8 s stand 0.4 s to either side of it.
    l.game.stepSeconds(1.0);
    EXPECT_FALSE(l.failed());
    l.game.stepSeconds(0.8);
    EXPECT_TRUE(l.failed());
  }
  // A dune is met nose first: the car's body, not its floor, touches the sand.
  StuntLevel l(1);
  SceneObject* dune = l.game.findAny(l.track() + "SandDunes/DuneLeft3");
  // The turn of -90 degrees points the nose along -X, towards the dune 5 m away. At 8 m/s that
  // distance takes about 0.6 s, so the one second below covers the hit.
  l.car->setPositionAndRotation(dune->position() + Vec3{5, -0.4f, 0}, Quat::euler(0, -90, 0));
  l.car->getComponent<Rigidbody>()->setVelocity({-8, 0, 0});
  l.game.stepSeconds(1.0);
  // Touching the sand may be logged more than once, so the count has only a lower bound.
  EXPECT_GE(l.game.log().count("desert collision"), 1);
  EXPECT_TRUE(l.failed());
}

TEST(StuntHazardLevels, GatesSellTheirLaneOnceAndNeverOverdraw) {
  struct Case { int level, price; };
  for (Case c : {Case{3, 500}, Case{9, 1000}, Case{15, 2000}}) {
    SCOPED_TRACE(c.level);
    const std::string key = "Gate Level" + std::to_string(c.level);
    {
      // One coin short, for example 499 for a gate of 500: the refusal must leave the coins and
      // the bars as they were.
      StuntLevel l(c.level, c.price - 1);
      l.placeCarAt("GateLane/Gate");
      l.game.stepSeconds(0.3);
      ASSERT_TRUE(l.shown("Canvas/GatePanel/Window/Locked"));
      l.game.click("Canvas/GatePanel/Window/Locked/Unlock");
      EXPECT_TRUE(l.shown("Canvas/LackCoinsDialog"));
      EXPECT_EQ(l.game.store().getInt("TotalCoins"), c.price - 1);
      EXPECT_NE(l.game.findAny(l.track() + "GateLane/Bars"), nullptr);
    }
    {
      // The balance is the price plus 500, so every case must end with exactly 500 coins, whatever
      // its price.
      StuntLevel l(c.level, c.price + 500);
      l.placeCarAt("GateLane/Gate");
      l.game.stepSeconds(0.3);
      l.game.click("Canvas/GatePanel/Window/Locked/Unlock");
      l.game.step(2);
      EXPECT_EQ(l.game.store().getInt("TotalCoins"), 500);
      EXPECT_EQ(l.game.store().getInt(key), 1);
      // The bars must be gone from the scene, not just hidden, since findAny() is expected to
      // return nothing.
      EXPECT_EQ(l.game.findAny(l.track() + "GateLane/Bars"), nullptr);
      EXPECT_FALSE(l.shown("Canvas/GatePanel/Window/Locked")) << "an open gate offers nothing to buy";
      EXPECT_TRUE(l.shown("Canvas/GatePanel"));
    }
  }
}

TEST(StuntHazardLevels, BarrierArmSwingsUpWhileTheCarApproaches) {
  StuntLevel l(5);
  SceneObject* pivot = l.game.findAny(l.track() + "BarrierArm/Arm/Pivot");
  Animator* anim = l.game.findAny(l.track() + "BarrierArm/Arm")->getComponent<Animator>();
  // The animator is off until the car comes near, so the angle measured below comes from the
  // approach and not from an animation that ran from the start.
  EXPECT_FALSE(anim->enabled());
  l.placeCarAt("BarrierArm/Approach", {0, -3.4f, -10});
  l.game.stepSeconds(1.5);
  EXPECT_TRUE(anim->enabled());
  EXPECT_NEAR(pivot->localEulerAngles().z, 82, 1);
}

TEST(StuntHazardLevels, TriggersRevealWhatTheyPromise) {
  {  // level 12: the marker drops the boulder, whose landing brings both heaps of rocks down
    StuntLevel l(12);
    EXPECT_FALSE(l.shown(l.track() + "Rockfall/Boulder"));
    l.placeCarAt("Rockfall/Marker", {0, -1.4f, 0});
    // After 0.3 s the boulder is visible but still falling, so the rocks must be hidden. The 3 s
    // that follow leave it time to land.
    l.game.stepSeconds(0.3);
    EXPECT_TRUE(l.shown(l.track() + "Rockfall/Boulder"));
    EXPECT_FALSE(l.shown(l.track() + "Rockfall/Rocks"));
    l.game.stepSeconds(3);
    EXPECT_TRUE(l.shown(l.track() + "Rockfall/Rocks"));
    EXPECT_TRUE(l.shown(l.track() + "Rockfall/Rocks1"));
  }
  {  // level 8: a lamp per jump flown over; the bonus coins once all are lit
    StuntLevel l(8);
    for (int j = 1; j <= 3; ++j) {
      // Checked at the start of each round, that is with no lamp, one lamp and two lamps lit: the
      // coins must wait for the third.
      EXPECT_FALSE(l.shown(l.track() + "AirLamps/BonusCoins"));
      l.placeCarAt("AirLamps/Air" + std::to_string(j));
      l.game.stepSeconds(0.1);
      EXPECT_TRUE(l.shown(l.track() + "AirLamps/Lamp" + std::to_string(j) + "/Light"));
    }
    l.game.step(2);
    EXPECT_TRUE(l.shown(l.track() + "AirLamps/BonusCoins"));
    // The object that watches for the last lamp is gone once the coins are out.
    EXPECT_EQ(l.game.findAny(l.track() + "AirLamps/AllLit"), nullptr);
  }
  for (int level : {15, 18}) {  // the view widens before the long jump, and stays wide
    SCOPED_TRACE(level);
    StuntLevel l(level);
    Camera* cam = l.game.find("Main Camera")->getComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->farClipPlane, 800);
    l.placeCarAt("WideView", {0, -2.5f, 0});
    l.game.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 1500);
  }
}

TEST(StuntHazardLevels, SlidingBlockLightsOnlyTheLampItIsNear) {
  StuntLevel l(9);
  bool litLeft = false, litRight = false;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    // Each of the 480 frames is checked, because a lamp may light and go out again between two
    // coarser samples. The flags gather what was seen over the whole run.
    l.game.step();
    bool left = l.shown(l.track() + "SlidingBlock/LampLeft/Light");
    bool right = l.shown(l.track() + "SlidingBlock/LampRight/Light");
    ASSERT_FALSE(left && right) << "frame " << frame;
    litLeft |= left;
    litRight |= right;
  }
  EXPECT_TRUE(litLeft);
  EXPECT_TRUE(litRight);
}

TEST(StuntHazardLevels, VariationAndLabels) {
  // Materials are compared by address, so two walls count as painted alike only when they share
  // the very same material object.
  std::set<const Material*> wallPaints;
  for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    StuntLevel l(5, 0, seed);
    int layouts = 0;
    // Each visible layout adds one, so both an empty track and two overlapping layouts miss the
    // expected 1.
    for (const char* name : {"Line", "Zigzag", "Rows"}) layouts += l.shown(l.track() + "CoinLayouts/" + name);
    EXPECT_EQ(layouts, 1) << "one coin layout per replay";
    EXPECT_EQ(l.game.find("Canvas/HUD/HazardLevelNumber")->getComponent<Text>()->text, "Level 5");

    // The gate lane is on level 3, so the same seed is used for a second game there.
    StuntLevel gated(3, 0, seed);
    auto paint = [&](const char* wall) {
      return gated.game.findAny(gated.track() + "GateLane/" + wall)->getComponent<MeshRenderer>()->sharedMaterial().get();
    };
    EXPECT_EQ(paint("WallLeft"), paint("WallRight")) << "both lane walls get the same paint";
    wallPaints.insert(paint("WallLeft"));
  }
  // Six seeds need to give just two different paints; some replays may well repeat one.
  EXPECT_GE(wallPaints.size(), 2u) << "the paint changes between replays";
}

TEST(StuntHazardLevels, CoinsSpinAndPulseWhileTheirTriggersStayStillAndPay) {
  StuntLevel l(8);
  std::vector<CoinsCollect*> coins = l.game.engine().findObjectsOfType<CoinsCollect>();
  ASSERT_GE(coins.size(), 6u);
  SceneObject* coin = &coins.front()->object();
  // The physics world rebuilds a trigger whose placement changed since the last step; a
  // coin's own placement must therefore stay put while its disc moves.
  std::vector<uint64_t> versions;
  // versions[i] belongs to coins[i]. The list is compared by index below, which works because the
  // car is away from the coins and none is collected in that half second.
  for (CoinsCollect* c : coins) versions.push_back(c->object().transformVersion());
  SceneObject* disc = coin->find("Visual");
  ASSERT_NE(disc, nullptr);
  const Quat discTurn = disc->localRotation();
  l.game.stepSeconds(0.5);
  for (size_t i = 0; i < coins.size(); ++i)
    EXPECT_EQ(coins[i]->object().transformVersion(), versions[i]) << coins[i]->object().path();
  EXPECT_FALSE(disc->localRotation() == discTurn) << "the disc spins";
  EXPECT_NE(disc->localScale().x, 1.2f) << "the disc pulses";

  // The path is copied while the coin is still there; after the pick-up the test looks it up by
  // name and no longer touches the pointer.
  const std::string path = coin->path();
  l.car->setPositionAndRotation(coin->position() - Vec3{0, 0.6f, 0}, Quat());
  l.game.stepSeconds(0.3);
  // The level began with 0 coins, so the total is exactly the pay of one coin.
  EXPECT_EQ(l.game.store().getInt("TotalCoins"), 10);
  EXPECT_FALSE(l.shown(path)) << "the coin is gone";
}
