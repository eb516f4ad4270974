// The self-running UI animations through small scenes stepped in game time: panel fades, the
// pulsing and timed fades, rotations, the breathing scale and the slide-in window.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/screen.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "test_game.h"
#include "ui_anim/fade_in_out.h"
#include "ui_anim/fade_in_out_advanced.h"
#include "ui_anim/panel_fade.h"
#include "ui_anim/rotation_to_and_fro.h"
#include "ui_anim/scale_up_down.h"
#include "ui_anim/ui_slide_in.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// One object under a canvas carrying `components` (JSON objects, comma separated).
std::string panelScene(const std::string& components) {
  // The raw string is closed and reopened around `components`, which goes in unescaped, so the
  // caller's text has to be well-formed JSON by itself. The object is then reached as
  // "Canvas/Panel".
  return R"({ "format": 1, "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Panel", "components": [ )" + components + R"( ] } ] } ] })";
}

// Owns one running game for a test. alpha() and get() look the object up afresh on each call and
// dereference the result unchecked, so they fit only scenes built by panelScene whose panel still
// exists; alpha() also needs a CanvasGroup on it.
struct Scene {
  TestGame game;
  explicit Scene(const std::string& json) {
    // Set before the load because the slide-in tests expect a start position measured from the
    // screen as soon as the scene is loaded: with a height of 600, a window resting at y 0 starts
    // at -600.
    Screen::set(800, 600);
    std::string err;
    // A constructor cannot use ASSERT_TRUE, which returns from its function, so a failed load is
    // only recorded here and the test runs on.
    EXPECT_TRUE(game.loadText(json, &err)) << err;
  }
  SceneObject* panel() { return game.find("Canvas/Panel"); }
  float alpha() { return panel()->getComponent<CanvasGroup>()->alpha; }
  template <class T>
  T* get() {
    return panel()->getComponent<T>();
  }
};
}  // namespace

TEST(PanelFade, SwitchesRaiseAndLowerTheGroupAlphaAtFadeSpeed) {
  Scene s(panelScene(R"({ "type": "CanvasGroup", "alpha": 0 }, { "type": "PanelFade", "TextIn": true, "FadeSpeed": 1.5 })"));
  // 1/3 s at 1.5 per second raises alpha from 0 to 0.5; the tolerance of 0.03 leaves room for one
  // frame, 1.5 / 60 = 0.025.
  s.game.stepSeconds(1.0 / 3);
  EXPECT_NEAR(s.alpha(), 0.5f, 0.03f);
  // Another 0.4 s would add 0.6 and reach 1.1, so an exact 1 proves the clamp.
  s.game.stepSeconds(0.4);
  EXPECT_FLOAT_EQ(s.alpha(), 1);  // held at 1, switch left on
  EXPECT_TRUE(s.get<PanelFade>()->TextIn);

  // FadeOut has to drop TextIn as well as raise TextOut. TextIn is still on from the fade in, and
  // with both on alpha would stay at 1 instead of falling to 0.5.
  s.get<PanelFade>()->call("FadeOut");
  s.game.stepSeconds(1.0 / 3);
  EXPECT_NEAR(s.alpha(), 0.5f, 0.03f);
  s.get<PanelFade>()->TextIn = true;  // both on: they cancel
  const float held = s.alpha();
  s.game.stepSeconds(0.5);
  EXPECT_FLOAT_EQ(s.alpha(), held);
}

TEST(PanelFade, WithoutAPanelGroupItSaysSoAndDoesNothing) {
  Scene s(panelScene(R"({ "type": "PanelFade", "TextIn": true })"));
  s.game.stepSeconds(0.5);
  EXPECT_TRUE(s.game.log().contains("PanelFade on \"Canvas/Panel\" has no panel group"));
}

TEST(FadeInOut, PulsesStartingWithAFadeOutEvenWhenTransparent) {
  struct Case {
    float startAlpha;
    float afterOneSecond;
  } cases[] = {{0, 0.5f}, {1, 0.5f}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.startAlpha);
    Scene s(panelScene(R"({ "type": "CanvasGroup", "alpha": )" + std::to_string(c.startAlpha) +
                       R"( }, { "type": "FadeInOut", "TextIn": true })"));
    s.game.step();
    auto* fade = s.get<FadeInOut>();
    // From transparent the first step finds alpha at 0 and turns to fading in.
    EXPECT_EQ(fade->TextIn, c.startAlpha == 0);
    // The scene switches TextIn on, yet from an opaque start the component is fading out after one
    // step, so the scene's switch does not decide the first direction.
    EXPECT_EQ(fade->TextOut, c.startAlpha != 0);
    // At 0.5 per second both cases meet at 0.5 after a second, one rising from 0 and the other
    // falling from 1.
    s.game.stepSeconds(1);
    EXPECT_NEAR(s.alpha(), c.afterOneSecond, 0.02f);
  }
  // A full pulse: transparent to opaque in 2 s at 0.5 per second, then back.
  Scene s(panelScene(R"({ "type": "CanvasGroup", "alpha": 0 }, { "type": "FadeInOut" })"));
  float peak = 0;
  // 150 frames at 60 per second are 2.5 s: 2 s up to 1, then half a second down to about 0.75, so
  // the loop sees both the peak and the turn.
  for (int i = 0; i < 150; ++i) {
    s.game.step();
    peak = std::max(peak, s.alpha());
  }
  EXPECT_NEAR(peak, 1, 0.5f / 60);  // the frame that reaches 1 already turns back
  EXPECT_TRUE(s.get<FadeInOut>()->TextOut);
  EXPECT_NEAR(s.alpha(), 1 - 0.5f * (150 / 60.0f - 2), 0.03f);
}

TEST(FadeInOutAdvanced, RunsItsCyclesOnScheduleAndMayRemoveItsObject) {
  struct Case {
    // A cycle fades out 2 s after its fade in, and the next one begins 1 s later. With the first
    // at 1 s, the fade-ins fall on 1, 4, 7 and the fade-outs on 3, 6, 9. A count of 0 still runs
    // one cycle.
    int count;
    bool selfDestruct;
    std::vector<double> fadeIns, fadeOuts;
  } cases[] = {
      {3, false, {1, 4, 7}, {3, 6, 9}},
      {0, true, {1}, {3}},
      {1, false, {1}, {3}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.count);
    Scene s(panelScene(R"({ "type": "CanvasGroup", "alpha": 0 }, { "type": "PanelFade", "FadeSpeed": 10 },
      { "type": "FadeInOutAdvanced", "Count": )" + std::to_string(c.count) +
                       R"(, "SelfDestructAfter": )" + (c.selfDestruct ? "true" : "false") + " }"));
    auto* fade = s.get<PanelFade>();
    std::vector<double> ins, outs;
    bool wasIn = false, wasOut = false;
    double removedAt = -1;
    // Twelve seconds reach past the last expected fade out at 9 s, so an unwanted fourth fade in
    // at 10 s would be caught too.
    for (int i = 0; i < 12 * 60; ++i) {
      s.game.step();
      // Looked up every frame because `fade` points into this object: once the object is gone the
      // pointer dangles, and the `continue` keeps the reads below from using it.
      if (!s.game.find("Canvas/Panel")) {
        if (removedAt < 0) removedAt = s.game.engine().time().time();
        continue;
      }
      // Only the frame on which a switch goes from off to on is recorded; a switch left on for
      // many frames would otherwise be counted on each of them.
      if (fade->TextIn && !wasIn) ins.push_back(s.game.engine().time().time());
      if (fade->TextOut && !wasOut) outs.push_back(s.game.engine().time().time());
      wasIn = fade->TextIn;
      wasOut = fade->TextOut;
    }
    // Fatal checks, because the loops below index the expected lists by the size of the recorded
    // ones.
    ASSERT_EQ(ins.size(), c.fadeIns.size());
    ASSERT_EQ(outs.size(), c.fadeOuts.size());
    for (size_t i = 0; i < ins.size(); ++i) EXPECT_NEAR(ins[i], c.fadeIns[i], 0.02);
    for (size_t i = 0; i < outs.size(); ++i) EXPECT_NEAR(outs[i], c.fadeOuts[i], 0.02);
    // Removal follows the last fade out by 1 s, so at 3 + 1 = 4 s. Without self-destruction
    // removedAt keeps its initial -1.
    if (c.selfDestruct) EXPECT_NEAR(removedAt, c.fadeOuts.back() + 1, 0.05);
    else EXPECT_LT(removedAt, 0);
  }
}

TEST(FadeInOutAdvanced, WithoutAPanelFadeBesideItNothingFades) {
  Scene s(panelScene(R"({ "type": "CanvasGroup", "alpha": 0 }, { "type": "FadeInOutAdvanced", "StartDelay": 0.1 })"));
  s.game.stepSeconds(2);
  EXPECT_FLOAT_EQ(s.alpha(), 0);
  EXPECT_TRUE(s.game.log().contains("needs a PanelFade beside it"));
}

TEST(RotateLoop, TurnsAtItsSpeedAboutTheChosenAxes) {
  Scene s(R"({ "format": 1, "objects": [ { "name": "Fan", "components": [ { "type": "RotateLoop", "Speed": 90, "RotateY": true } ] },
    { "name": "Gyro", "rotation": [0, 30, 0], "components": [ { "type": "RotateLoop", "Speed": 60, "RotateX": true, "RotateY": true, "RotateZ": true } ] } ] })");
  SceneObject* gyro = s.game.find("Gyro");
  const Quat before = gyro->rotation();
  s.game.step();
  const float a = 60.0f / 60.0f;  // degrees this frame
  // X is multiplied on the right, a turn about the object's own axis; Y and then Z are multiplied
  // on the left, turns about fixed axes. The initial 30 degrees about Y make the own and fixed X
  // axes differ, so a mix-up shows.
  const Quat want = Quat::angleAxis(a, Vec3::forward()) * Quat::angleAxis(a, Vec3::up()) *
                    (before * Quat::angleAxis(a, Vec3::right()));
  EXPECT_LT(angleBetween(gyro->rotation(), want), 1e-3f);
  // One frame has already run, so this completes the second: 60 frames of 1.5 degrees make 90.
  s.game.stepSeconds(1 - 1.0 / 60);
  EXPECT_NEAR(s.game.find("Fan")->eulerAngles().y, 90, 0.01f);
}

TEST(RotationToandFro, SwingsBetweenItsStartAndTheRotationForever) {
  Scene s(R"({ "format": 1, "objects": [ { "name": "Sign", "components": [
    { "type": "RotationToandFro", "Rotation": [0, 0, 60], "AnimationTime": 1 } ] } ] })");
  SceneObject* sign = s.game.find("Sign");
  auto z = [&] {
    // Euler angles can read as 0 to 360, so a rounding error just below 0 would look like 359.99
    // and break the upper limit; here it becomes -0.01.
    float v = sign->localEulerAngles().z;
    return v > 180 ? v - 360 : v;
  };
  float low = 0, high = 0;
  std::vector<float> samples;
  // 301 frames, so `i % 30 == 1` holds at 1, 31 and so on up to 301, giving the eleven samples
  // that are compared below.
  for (int i = 1; i <= 5 * 60 + 1; ++i) {
    s.game.step();
    low = std::min(low, z());
    high = std::max(high, z());
    if (i % 30 == 1) samples.push_back(z());
  }
  EXPECT_GT(low, -0.01f);
  EXPECT_LT(high, 60.01f);
  // Every half second from the first frame: 0, 30, 60, 30, 0, 30, 60 ... (cubic in-out is
  // symmetric about the middle of a swing).
  const float want[] = {0, 30, 60, 30, 0, 30, 60, 30, 0, 30, 60};
  ASSERT_EQ(samples.size(), std::size(want));
  // Half a degree is tight: a cubic in-out moves at three times its average speed in mid-swing,
  // here 3 degrees a frame, so being one frame off would miss the 30s.
  for (size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(samples[i], want[i], 0.5f) << i;
}

TEST(ScaleUpDown, BreathesBetweenTargetAndTargetPlusLength) {
  Scene s(R"({ "format": 1, "objects": [ { "name": "Coin", "scale": [3, 1, 2], "components": [ { "type": "ScaleUpDown" } ] },
    { "name": "Big", "components": [ { "type": "ScaleUpDown", "targetScale": 2, "length": 0.5, "scalingSpeed": 1 } ] } ] })");
  SceneObject* coin = s.game.find("Coin");
  // The scale bounces across `length` at `scalingSpeed`. Big covers 0.5 at 1 per second, so it
  // peaks at 0.5 s and is back at 2 after 1 s; Coin, on the defaults, peaks at 1 s and returns at
  // 2 s.
  struct Sample {
    double at;
    float coin, big;
  } samples[] = {{0.5, 1.05f, 2.5f}, {1.0, 1.1f, 2.0f}, {1.5, 1.05f, 2.5f}, {2.0, 1.0f, 2.0f}, {3.0, 1.1f, 2.0f}};
  double now = 0;
  for (auto& p : samples) {
    s.game.stepSeconds(p.at - now);
    now = p.at;
    EXPECT_NEAR(coin->localScale().x, p.coin, 1e-3f) << p.at;
    EXPECT_EQ(coin->localScale().x, coin->localScale().y);  // non-uniform scale overwritten
    EXPECT_EQ(coin->localScale().x, coin->localScale().z);
    EXPECT_NEAR(s.game.find("Big")->localScale().x, p.big, 1e-3f) << p.at;
  }
  // With no length there is nothing to bounce across; the result has to be 0, where a remainder by
  // zero would give NaN.
  EXPECT_FLOAT_EQ(ScaleUpDown::pingPong(0.25f, 0), 0);
}

TEST(UI_SlideIn, StartsOffScreenAndGlidesToItsRestPosition) {
  // On the sliding axis these starts lie a full screen plus the rest coordinate away, negative for
  // bottom and left: 800 + 50 gives x -850. The other coordinate keeps its rest value.
  struct Case {
    const char* type;
    Vec2 rest;
    Vec2 start;
  } cases[] = {
      {"FromBottom", {0, 0}, {0, -600}},   {"FromBottom", {0, 100}, {0, -700}}, {"FromTop", {0, 100}, {0, 700}},
      {"FromLeft", {50, 10}, {-850, 10}}, {"FromRight", {50, 10}, {850, 10}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.rest.y));
    Scene s(panelScene(R"({ "type": "RectTransform", "anchoredPosition": [)" + std::to_string(c.rest.x) + ", " +
                       std::to_string(c.rest.y) + R"(] }, { "type": "UI_SlideIn", "slideType": ")" + c.type + R"(" })"));
    auto* rt = s.get<RectTransform>();
    // Checked before any step, since a window still at rest here could be drawn in place for a
    // frame before sliding.
    EXPECT_EQ(rt->anchoredPosition, c.start);
    s.game.step();
    // One frame covers 15.625 % of the way.
    const Vec2 oneFrame = c.start + (c.rest - c.start) * 0.15625f;
    // For a window going from y -600 to 0 the first frame covers 93.75, which leaves it at
    // -506.25.
    EXPECT_NEAR(rt->anchoredPosition.x, oneFrame.x, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, oneFrame.y, 1e-3f);
    s.game.stepSeconds(1.5);
    EXPECT_NEAR(rt->anchoredPosition.x, c.rest.x, 0.01f);
    EXPECT_NEAR(rt->anchoredPosition.y, c.rest.y, 0.01f);
  }
}

TEST(UI_SlideIn, CloseSendsVerticalWindowsUpAndLeavesHorizontalOnesAlone) {
  for (const char* type : {"FromBottom", "FromLeft"}) {
    SCOPED_TRACE(type);
    Scene s(panelScene(R"({ "type": "RectTransform" }, { "type": "UI_SlideIn", "slideType": ")" + std::string(type) + R"(" })"));
    s.game.stepSeconds(1.5);
    // Closing carries the FromBottom window on to y 750, beyond the screen height of 600, while
    // the FromLeft one stays where it came to rest.
    s.get<UI_SlideIn>()->call("CloseWindow");
    s.game.stepSeconds(1.5);
    const Vec2 p = s.get<RectTransform>()->anchoredPosition;
    if (std::string(type) == "FromBottom") EXPECT_NEAR(p.y, 750, 0.05f);
    else EXPECT_NEAR(p.y, 0, 1e-3f);
    EXPECT_NEAR(p.x, 0, 0.05f);
  }
  // Enabled again, it slides in again.
  Scene s(panelScene(R"({ "type": "RectTransform" }, { "type": "UI_SlideIn" })"));
  s.game.stepSeconds(1.5);
  SceneObject* panel = s.panel();
  // Switched off and on with no step between, so the jump back to -600 has to come from the
  // activation itself and not from an update.
  panel->setActive(false);
  panel->setActive(true);
  EXPECT_NEAR(panel->getComponent<RectTransform>()->anchoredPosition.y, -600, 0.05f);
}
