// The landing remarks on the real stunt scene: the car is put where a jump ends (on the landing
// ramp, in the gap, beside the ramp, over it in flight, along the road's edge) and the remark the
// commentary line shows is of the kind that place calls for.
#include <gtest/gtest.h>

#include <algorithm>

#include "level_objects/help_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {

enum class Remark { None, Perfect, Worst, BadGoing };

struct Place {
  const char* where;
  int level;
  Remark expected;
};

struct StuntScene {
  TestGame game;
  explicit StuntScene(int level) {
    game.store().setInt("SelectedLevel", level);
    game.store().setInt("firstTime", 2);
    EXPECT_TRUE(game.loadScene("StuntLevels"));
    game.step();
    game.click("Canvas/ObjectiveScreen/Window/Ok");  // the objective panel holds the level
  }
  SceneObject* car() { return game.find("Vehicles/Sedan"); }
  SceneObject* track(int level, const char* name) {
    return game.find("Levels/Level" + std::to_string(level) + "/Track/" + name);
  }
  // Puts the car, level and facing down the road, at `p` with velocity `v` (m/s).
  void put(Vec3 p, Vec3 v = {}) {
    car()->setPositionAndRotation(p, Quat::identity());
    if (auto* rb = car()->getComponent<Rigidbody>()) {
      rb->velocity = v;
      rb->angularVelocity = {};
    }
  }
  Remark shown() {
    HelpManager* help = HelpManager::Instance.get();
    Text* line = game.findAny("Canvas/HUD/LiveCommentary")->getComponent<Text>();
    if (!help || !line || !line->object().activeSelf()) return Remark::None;
    auto in = [&](const std::vector<std::string>& list) {
      return std::find(list.begin(), list.end(), line->text) != list.end();
    };
    if (in(help->perfectLandingStringArrays)) return Remark::Perfect;
    if (in(help->worstLandingStringArrays)) return Remark::Worst;
    if (in(help->badGoingStringArrays)) return Remark::BadGoing;
    return Remark::None;
  }
};

}  // namespace

TEST(LandingCommentary, EachPlaceAroundAJumpDrawsItsKindOfRemark) {
  const Place places[] = {
      {"on the landing ramp", 3, Remark::Perfect},  {"on the landing ramp", 12, Remark::Perfect},
      {"in the gap", 12, Remark::Worst},            {"beside the landing ramp", 5, Remark::Worst},
      {"over the landing ramp in flight", 5, Remark::None}, {"along the road's edge", 1, Remark::BadGoing},
      {"along the road's edge", 7, Remark::BadGoing}, {"in the middle of the road", 7, Remark::None},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(std::string(p.where) + " on level " + std::to_string(p.level));
    StuntScene s(p.level);
    SceneObject* up = s.track(p.level, "Jump1Up");
    SceneObject* down = s.track(p.level, "Jump1Down");
    ASSERT_TRUE(up && down && s.car());
    const Vec3 ramp = down->position();
    const float width = down->localScale().x;
    const std::string where = p.where;
    if (where == "on the landing ramp") s.put({ramp.x, ramp.y + 1.5f, ramp.z + 0.5f}, {0, -2, 4});
    else if (where == "in the gap") s.put({0, 2.5f, (up->position().z + ramp.z) / 2}, {0, -2, 0});
    else if (where == "beside the landing ramp") s.put({width / 2 + 1.5f, 2.0f, ramp.z}, {0, -2, 0});
    else if (where == "over the landing ramp in flight") s.put({0, ramp.y + 4.5f, ramp.z - 2}, {0, 0, 5});
    else if (where == "along the road's edge") s.put({width / 2 + 1.6f, 0.6f, 20}, {0, 0, 3});
    else s.put({0, 0.6f, 20}, {0, 0, 3});
    s.game.stepSeconds(where == "over the landing ramp in flight" ? 0.3 : 1.5);
    EXPECT_EQ(int(s.shown()), int(p.expected));
  }
}

// The tutorial belongs to level 0 alone: there its interface shows and the nitro control waits
// for the race tip; on any other level neither the tips nor the wait are there.
TEST(StuntSceneGuide, TutorialRunsOnLevelZeroOnly) {
  for (int level : {0, 1}) {
    SCOPED_TRACE("level " + std::to_string(level));
    StuntScene s(level);
    s.game.stepSeconds(1.1);
    const bool tutorial = level == 0;
    EXPECT_EQ(s.game.findAny("Canvas/TutorialUI")->activeSelf(), tutorial);
    EXPECT_EQ(s.game.findAny("Canvas/TutorialUI/Step0")->activeSelf(), tutorial) << "the welcome tip after 1 s";
    EXPECT_EQ(s.game.findAny("Canvas/HUD/NitroControls")->activeSelf(), !tutorial);
    if (!tutorial) continue;
    s.game.click("Canvas/ObjectiveScreen/Window/Ok");  // the objective panel covers the tips
    s.game.click("Canvas/TutorialUI/Step0/Button");
    s.game.stepSeconds(0.6);
    ASSERT_TRUE(s.game.find("Canvas/TutorialUI/Step1/Button"));
    s.game.click("Canvas/TutorialUI/Step1/Button");
    s.game.stepSeconds(0.6);
    EXPECT_TRUE(s.game.findAny("Canvas/TutorialUI/Checklist/CheckDrive/Tick")->activeSelf());
    EXPECT_TRUE(s.game.findAny("Canvas/TutorialUI/Step2")->activeSelf());
    EXPECT_TRUE(s.game.findAny("Canvas/HUD/NitroControls")->activeSelf()) << "the race tip brings the nitro";
  }
}

// One dialog at a time: the driving school's first tip waits while the objective is open and
// shows once it has been closed.
TEST(StuntSceneGuide, TheFirstTipWaitsForTheObjectivePanel) {
  TestGame game;
  game.store().setInt("SelectedLevel", 0);
  game.store().setInt("firstTime", 2);
  ASSERT_TRUE(game.loadScene("StuntLevels"));
  game.stepSeconds(3);
  EXPECT_TRUE(game.find("Canvas/ObjectiveScreen"));
  EXPECT_FALSE(game.findAny("Canvas/TutorialUI/Step0")->activeSelf()) << "no tip over the objective";
  game.click("Canvas/ObjectiveScreen/Window/Ok");
  // The tip's delay (1 s) runs on game time, which stands while the objective is open.
  game.stepSeconds(0.8);
  EXPECT_FALSE(game.findAny("Canvas/TutorialUI/Step0")->activeSelf());
  game.stepSeconds(0.4);
  EXPECT_TRUE(game.findAny("Canvas/TutorialUI/Step0")->activeSelf());
}
