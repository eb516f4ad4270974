// The driving HUD of both level scenes, laid out by the running UI at screens from 4:3 to 21:9
// (some with a notch or rounded corners): every widget that can show during a drive is shown,
// and no two of them meet, and each lies inside the safe area.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "test_game.h"
#include "platform/vehicle/steering_settings.h"
#include "vehicle/engine_start.h"

using namespace zelk;
using namespace zelk::test;

namespace {

struct Widget {
  std::string path;
  Rect box;  // screen pixels
};

bool hasGraphic(const SceneObject& o) { return o.getComponent<Graphic>() != nullptr; }

// The widgets under a HUD root: its children that draw something, and the drawing children of
// those that only group (the nitro's touch group, the warnings).
void collect(SceneObject& root, const std::string& path, std::vector<SceneObject*>& out) {
  for (SceneObject* child : root.children()) {
    if (hasGraphic(*child)) out.push_back(child);
    else collect(*child, path + "/" + child->name(), out);
  }
}

// A finger down and up on the screen, then two frames: the on-screen controls show on touch.
void touchScreen(TestGame& game, Vec2 at = {}) {
  PointerEvent touch;
  touch.touch = true;
  touch.position = at;
  game.input().queuePointer(touch);
  touch.kind = PointerEvent::Kind::Release;
  game.step();
  game.input().queuePointer(touch);
  game.step(2);
}

bool meet(const Rect& a, const Rect& b) {
  const float slack = 0.5f;  // pixels: edges that only touch do not count
  return a.x + slack < b.xMax() && b.x + slack < a.xMax() && a.y + slack < b.yMax() && b.y + slack < a.yMax();
}

// Widgets that take one place and never show together: the showroom level's reset button
// stands in for the usual one; the on-screen wheel for the steering buttons.
bool alternatives(const std::string& a, const std::string& b) {
  const std::pair<const char*, const char*> pairs[] = {{"HUD/Reset", "HUD/ShowroomReset"},
                                                       {"CarControls/Left", "CarControls/Wheel"},
                                                       {"CarControls/Right", "CarControls/Wheel"}};
  auto ends = [](const std::string& s, const char* tail) {
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
  };
  for (const auto& [x, y] : pairs)
    if ((ends(a, x) && ends(b, y)) || (ends(a, y) && ends(b, x))) return true;
  return false;
}

struct ScreenCase {
  int width, height;
  ScreenInsets insets;
};

struct SceneCase {
  const char* scene;
  int mode, level;
};

}  // namespace

TEST(HudLayout, NoTwoWidgetsMeetAndAllLieInTheSafeAreaFromUprightToTwentyOneNinths) {
  const ScreenCase screens[] = {
      {1024, 768, {}},                    // 4:3
      {1280, 720, {}},                    // 16:9
      {2400, 1080, {90, 90, 0, 0}},       // 20:9 phone held sideways, camera notch and corners
      {1600, 720, {0, 0, 0, 40}},         // 20:9 with a bar along the bottom
      {2560, 1080, {120, 60, 0, 30}},     // 21:9
      {720, 1280, {}},                    // a desktop window taller than wide
      {1080, 2400, {0, 0, 90, 60}},       // a phone held upright before the game turns it
  };
  const SceneCase scenes[] = {{"StuntLevels", 0, 1}, {"StuntLevels", 0, 0}, {"MissionLevels", 2, 6}};
  for (const SceneCase& sc : scenes)
    for (const ScreenCase& s : screens) {
      SCOPED_TRACE(testing::Message() << sc.scene << " level " << sc.level << " at " << s.width << "x" << s.height);
      Screen::set(s.width, s.height);
      Screen::setSafeInsets(s.insets);
      TestGame game;
      game.store().setInt("SelectedLevel", sc.level);
      game.store().setInt("SelectedMode", sc.mode);
      game.store().setInt("SelectedVehicleNum", 0);
      ASSERT_TRUE(game.loadScene(sc.scene));
      touchScreen(game, {2, float(s.height) - 2});

      std::vector<SceneObject*> shown;
      for (const char* root : {"Canvas/HUD", "Canvas/CarControls", "Canvas/HazardWarnings"})
        if (SceneObject* r = game.findAny(root)) collect(*r, root, shown);
      std::vector<Widget> widgets;
      bool oneWarning = false;
      for (SceneObject* w : shown) {
        const std::string path = w->path();
        // The hazard warnings share one place and show one at a time.
        if (path.find("HazardWarnings/") != std::string::npos) {
          if (oneWarning) continue;
          oneWarning = true;
        }
        for (SceneObject* o = w; o && o->name() != "Canvas"; o = o->parent()) o->setActive(true);
      }
      game.step();
      for (SceneObject* w : shown) {
        auto* rt = w->getComponent<RectTransform>();
        if (!w->activeInHierarchy() || !rt || !rt->laidOut()) continue;
        widgets.push_back({w->path(), rt->screenBounds()});
      }
      ASSERT_GT(widgets.size(), 15u) << "the HUD was found and shown";
      bool throttle = false;
      for (const Widget& w : widgets) throttle = throttle || w.path == "Canvas/CarControls/Throttle";
      EXPECT_TRUE(throttle) << "the pedals show after a touch";

      const Rect safe{s.insets.left, s.insets.bottom, s.width - s.insets.left - s.insets.right,
                      s.height - s.insets.top - s.insets.bottom};
      for (size_t i = 0; i < widgets.size(); ++i) {
        const Rect& a = widgets[i].box;
        EXPECT_TRUE(a.x >= safe.x - 0.5f && a.y >= safe.y - 0.5f && a.xMax() <= safe.xMax() + 0.5f &&
                    a.yMax() <= safe.yMax() + 0.5f)
            << widgets[i].path << " leaves the safe area: " << a.x << "," << a.y << " " << a.width << "x" << a.height;
        for (size_t j = i + 1; j < widgets.size(); ++j) {
          if (alternatives(widgets[i].path, widgets[j].path)) continue;
          EXPECT_FALSE(meet(a, widgets[j].box)) << widgets[i].path << " meets " << widgets[j].path;
        }
      }
    }
  Screen::set(1280, 720);
  Screen::setSafeInsets({});
}

TEST(HudLayout, TheEngineButtonStartsInTheLookOfTheRunningEngineWithThePedalsShown) {
  for (const char* scene : {"StuntLevels", "MissionLevels"}) {
    SCOPED_TRACE(scene);
    TestGame game;
    game.store().setInt("SelectedLevel", 1);
    game.store().setInt("SelectedMode", std::string(scene) == "StuntLevels" ? 0 : 2);
    ASSERT_TRUE(game.loadScene(scene));
    touchScreen(game);
    SceneObject* throttle = game.findAny("Canvas/CarControls/Throttle");
    ASSERT_TRUE(throttle);
    EXPECT_TRUE(throttle->activeInHierarchy()) << "the pedals show from the first frame";
    SceneObject* engineButton = game.findAny("Canvas/HUD/EngineButton");
    EXPECT_EQ(engineButton->getComponent<Image>()->color, EngineStart::kGreen);
    EXPECT_EQ(game.findAny("Canvas/HUD/EngineButton/Text")->getComponent<Text>()->text, "STOP");
    engineButton->getComponent<EngineStart>()->ButtonClick();
    game.step();
    EXPECT_FALSE(throttle->activeInHierarchy()) << "the first press stops the engine and hides the pedals";
  }
}

TEST(Screen, SafeInsetsRefuseBadValuesAndKeepHalfOfEachSide) {
  Screen::set(1000, 500);
  Screen::setSafeInsets({-5, std::nanf(""), 400, 400});
  const ScreenInsets in = Screen::safeInsets();
  EXPECT_EQ(in.left, 0);
  EXPECT_EQ(in.right, 0);
  EXPECT_FLOAT_EQ(in.top + in.bottom, 250);
  Screen::set(1280, 720);
  Screen::setSafeInsets({});
}

TEST(HudLayout, TheCoinCounterShowsTheRunningBalanceInBothScenes) {
  for (const char* scene : {"StuntLevels", "MissionLevels"}) {
    SCOPED_TRACE(scene);
    TestGame game;
    game.store().setInt("SelectedLevel", 1);
    game.store().setInt("SelectedMode", std::string(scene) == "StuntLevels" ? 0 : 2);
    game.store().setInt("TotalCoins", 500);
    ASSERT_TRUE(game.loadScene(scene));
    game.step(3);
    Text* counter = game.findAny("Canvas/HUD/Coins/Value")->getComponent<Text>();
    EXPECT_EQ(counter->text, "500");
    game.store().setInt("TotalCoins", 510);  // a coin picked up, a reward paid
    game.step();
    EXPECT_EQ(counter->text, "510");
  }
}

TEST(HudLayout, SteeringControlsFollowTheSchemeAndTheWheelSteers) {
  struct Case {
    int scheme;
    bool buttons, wheel;
  } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scheme " << c.scheme);
    SteeringSettings::shared().applyControlScheme(c.scheme);
    TestGame game;
    game.store().setInt("SelectedLevel", 1);
    game.store().setInt("SelectedMode", 0);
    ASSERT_TRUE(game.loadScene("StuntLevels"));
    game.click("Canvas/ObjectiveScreen/Window/Ok");
    touchScreen(game);
    EXPECT_EQ(game.findAny("Canvas/CarControls/Left")->activeInHierarchy(), c.buttons);
    EXPECT_EQ(game.findAny("Canvas/CarControls/Right")->activeInHierarchy(), c.buttons);
    SceneObject* wheel = game.findAny("Canvas/CarControls/Wheel");
    EXPECT_EQ(wheel->activeInHierarchy(), c.wheel);
    EXPECT_TRUE(game.findAny("Canvas/CarControls/Throttle")->activeInHierarchy()) << "the pedals in every scheme";
    if (!c.wheel) continue;
    // A finger on the wheel slid to its right edge steers right.
    const Rect box = wheel->getComponent<RectTransform>()->screenBounds();
    PointerEvent finger;
    finger.touch = true;
    finger.pointerId = 1;
    finger.position = box.center();
    game.input().queuePointer(finger);
    game.step();
    finger.kind = PointerEvent::Kind::Move;
    finger.position = {box.xMax(), box.center().y};
    game.input().queuePointer(finger);
    game.step(2);
    EXPECT_GT(game.input().getAxis("SteeringWheel"), 0.8f);
    finger.kind = PointerEvent::Kind::Release;
    game.input().queuePointer(finger);
    game.step();
    EXPECT_EQ(game.input().getAxis("SteeringWheel"), 0.0f) << "let go: straight ahead";
  }
  SteeringSettings::shared().applyControlScheme(0);
}
