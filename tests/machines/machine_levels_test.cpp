// The machine levels of the real stunt scene, driven through the engine: the crane yard of level
// 4, the snapping structures and the wind of level 11, the swinging crane of level 16.
#include <gtest/gtest.h>

#include <algorithm>

#include "level/damage_manager.h"
#include "level/progress_keys.h"
#include "platform/core/engine.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {

struct StuntLevel {
  TestGame game;
  explicit StuntLevel(int level) {
    game.store().setInt(keys::SelectedLevel, level);
    game.store().setInt(keys::SelectedVehicleNum, 0);
    game.store().setInt(keys::SelectedMode, 0);
    game.store().setInt(keys::TotalCoins, 100);
    EXPECT_TRUE(game.loadScene("StuntLevels"));
    game.step();
    game.click("Canvas/ObjectiveScreen/Window/Ok");
    game.step();
  }
  SceneObject* car() { return game.find("Vehicles/Sedan"); }
  SceneObject* find(const std::string& p) {
    SceneObject* o = game.findAny(p);
    EXPECT_NE(o, nullptr) << p;
    return o;
  }
  // Puts the car at `at`, upright and heading along the road (+Z) at `speed` m/s.
  void place(Vec3 at, float speed = 0) {
    SceneObject* c = car();
    c->setPositionAndRotation(at, Quat::identity());
    c->getComponent<Rigidbody>()->velocity = {0, 0, speed};
    c->getComponent<Rigidbody>()->angularVelocity = {};
  }
  int coins() { return game.store().getInt(keys::TotalCoins, 0); }
};

const std::string kYard = "Levels/Level4/Track/CraneYard";

}  // namespace

TEST(CraneYard, OnlyTheCarOnThePadStartsTheCraneWhichHooksLiftsAndPaysTheBonus) {
  StuntLevel s(4);
  SceneObject* crate = s.find(kYard + "/CraneCrate");
  SceneObject* hook = s.find(kYard + "/CraneJib/Hook");
  const Vec3 hookAtRest = hook->position();
  const Vec3 crateAtRest = crate->position();

  s.place({5, 0.6f, 32});  // beside the pad, on the road's edge
  s.game.stepSeconds(3);
  EXPECT_NEAR(hook->position().y, hookAtRest.y, 1e-3) << "the crane stands still until the car is on its pad";
  EXPECT_EQ(crate->tag(), "ChainedConnector");

  s.place({13, 0.6f, 32});  // on the pad
  s.game.stepSeconds(4.5);  // the hook is down on the crate
  EXPECT_EQ(crate->parent(), hook);
  EXPECT_EQ(crate->tag(), "Untagged");
  EXPECT_FALSE(crate->getComponent<Rigidbody>()->isKinematic);
  EXPECT_EQ(s.coins(), 100) << "no bonus before the crate is up";

  s.game.stepSeconds(5);  // lifted
  EXPECT_GT(crate->position().y, crateAtRest.y + 6);
  EXPECT_EQ(s.coins(), 110) << "the bonus coin on the pad went to the waiting car";
  EXPECT_TRUE(s.find(kYard + "/Lamp")->activeSelf());

  s.game.stepSeconds(8);  // swung round and let down a little, still on the hook
  const Vec3 c = crate->position();
  EXPECT_EQ(crate->parent(), hook);
  EXPECT_GT(std::hypot(c.x - crateAtRest.x, c.z - crateAtRest.z), 6.0f);
  EXPECT_NEAR(c.y, hook->position().y, 0.3f);
}

TEST(MachineLevels, ChainsJoinUpAndHangBelowTheirAnchors) {
  struct Case {
    int level;
    std::string anchor;  // the unmoving object the chain hangs from
    std::string end;     // its last link
    float length;        // from the anchor to the end's origin, metres
  } cases[] = {
      {4, kYard + "/ChainGantry/Anchor1", "Link1/Link2/Link3/Link4/Link5/Link6/Link7/Link8/Ball", 8 * 0.5f},
      {11, "Levels/Level11/Track/ChainCurtain/Anchor2", "Link1/Link2/Link3/Link4/Link5/Link6/Link7/Ball", 7 * 0.55f},
      {16, "Levels/Level16/Track/SwingCrane/CraneJib/Hook", "Link1/Link2/Link3/Link4/Link5/Link6/Load", 6 * 0.9f},
  };
  for (const Case& c : cases) {
    StuntLevel s(c.level);
    SceneObject* anchor = s.find(c.anchor);
    SceneObject* end = s.find(c.anchor + "/" + c.end);
    if (!anchor || !end) continue;
    s.game.stepSeconds(4);
    const Vec3 a = anchor->position(), e = end->position();
    EXPECT_NEAR(e.x, a.x, 0.3f) << c.anchor;
    EXPECT_NEAR(e.z, a.z, 0.3f) << c.anchor;
    EXPECT_NEAR(a.y - e.y, c.length, 0.3f) << c.anchor << ": every link holds the one below";
  }
}

TEST(WindLevel, StructuresStandUntilTheCarRamsThemAndEverySnappedJointIsDamage) {
  StuntLevel s(11);
  s.game.stepSeconds(4);
  EXPECT_FLOAT_EQ(DamageManager::damageScore, 0) << "nothing snaps under its own weight";
  for (const char* tower : {"BlockTowerLeft", "BlockTowerRight"})
    for (int b = 1; b <= 4; ++b)
      EXPECT_NE(s.find(std::string("Levels/Level11/Track/") + tower + "/Block" + std::to_string(b))->getComponent<FixedJoint>(),
                nullptr) << tower << b;

  s.place({0, 0.6f, 10}, 16);  // 12 m before the first plank gate at about 58 km/h
  s.game.stepSeconds(1.5);
  EXPECT_TRUE(s.game.log().contains("Joint broke: HingeJoint on \"Levels/Level11/Track/PlankGate1/"));
  EXPECT_TRUE(s.game.log().contains("Joint broke: FixedJoint on \"Levels/Level11/Track/PlankGate1/"));
  EXPECT_GE(DamageManager::damageScore, 9.0f) << "at least one plank's hinge and fixed joint";
}

TEST(WindLevel, TheGaleOverJumpTwoBlowsAFlyingCarToTheRight) {
  // The car launched along the road over the gap of jump 2, with and without the wind.
  float drift[2] = {};
  for (int windOn = 0; windOn < 2; ++windOn) {
    StuntLevel s(11);
    s.find("Levels/Level11/Track/WindGust/Zone")->setActive(windOn == 1);
    SceneObject* gust = s.find("Levels/Level11/Track/WindGust");
    const Vec3 over = gust->position();
    s.place({0, over.y + 1, over.z - 8}, 22);
    s.game.stepSeconds(0.8);  // about 0.6 m at 2 m/s^2
    drift[windOn] = s.car()->position().x;
  }
  EXPECT_NEAR(drift[0], 0, 0.2f) << "without the wind the car flies straight";
  EXPECT_GT(drift[1] - drift[0], 0.35f) << "the wind pushes it to the right";
}

TEST(SwingLevel, CrossingTheLineStartsTheCraneAndItsLoadSweepsAcrossTheRoad) {
  StuntLevel s(16);
  const std::string crane = "Levels/Level16/Track/SwingCrane";
  SceneObject* load = s.find(crane + "/CraneJib/Hook/Link1/Link2/Link3/Link4/Link5/Link6/Load");
  s.game.stepSeconds(2);
  const float restX = load->position().x;
  EXPECT_LT(restX, -3.5f) << "waiting beside the road";
  s.game.stepSeconds(2);
  EXPECT_NEAR(load->position().x, restX, 0.05f);

  const Vec3 line = s.find(crane + "/StartLine")->position();
  s.place({line.x, 0.6f, line.z});
  s.game.step(3);  // a physics step with the car inside the line's volume
  s.place({line.x, 0.6f, line.z - 40});  // back out of the way: the crane runs on
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 80; ++i) {
    s.game.stepSeconds(0.1);
    lo = std::min(lo, load->position().x);
    hi = std::max(hi, load->position().x);
  }
  EXPECT_LT(lo, -3.0f);
  EXPECT_GT(hi, 2.0f) << "the load crosses the road's middle to its right half";
  EXPECT_LT(load->position().y, 2.5f) << "at car height";
}
