// The animation runner and the view, button and toggle animation events through small scenes
// stepped in game time: the argument table of a run, the hooks fired once per run, delays and
// loop types as the facility runs them, the resets on enable and disable, show / hide states.
#include <gtest/gtest.h>

#include <map>

#include "platform/core/screen.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"
#include "test_game.h"
#include "ui_anim/panel_switch.h"
#include "ui_anim/ui_view_animation_events.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Counts the hook events of the scene by the text each one passes.
class HookRecorder : public Component {
  ZELK_COMPONENT(HookRecorder)
 public:
  std::map<std::string, int> hits;
  void Hit(std::string what) { ++hits[what]; }
  static void bind(TypeBuilder<HookRecorder>& b) { b.method("Hit", &HookRecorder::Hit); }
};

// A hook that reports `name` to the recorder.
std::string hook(const std::string& name) {
  return R"({ "enabled": true, "Event": [ { "target": "Hooks", "component": "HookRecorder", "method": "Hit", "arg": ")" +
         name + R"(" } ] })";
}
// An animation event (JSON members without braces) whose start and completion hooks report
// `prefix`-start and `prefix`-done.
std::string event(const std::string& prefix, const std::string& members) {
  return "{ " + members + (members.empty() ? "" : ", ") + R"("OnStartEvent": )" + hook(prefix + "-start") +
         R"(, "OnCompleteEvent": )" + hook(prefix + "-done") + " }";
}

struct AnimScene {
  TestGame game;
  explicit AnimScene(const std::string& panelComponents, bool panelActive = true,
                     const std::string& extraObjects = "") {
    registerTypes<HookRecorder>();
    Screen::set(800, 600);
    std::string err;
    const std::string json = R"({ "format": 1, "objects": [
      { "name": "Hooks", "components": [ { "type": "HookRecorder" } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Panel", "active": )" + std::string(panelActive ? "true" : "false") +
                             R"(, "components": [ { "type": "RectTransform", "anchoredPosition": [10, 20],
            "sizeDelta": [100, 50] }, { "type": "Image", "color": [1, 1, 1, 1] }, )" + panelComponents +
                             " ] }" + extraObjects + " ] } ] }";
    EXPECT_TRUE(game.loadText(json, &err)) << err;
  }
  SceneObject* panel() { return game.findAny("Canvas/Panel"); }
  int hits(const std::string& what) { return game.find("Hooks")->getComponent<HookRecorder>()->hits[what]; }
  template <class T>
  T* get() {
    return panel()->getComponent<T>();
  }
  RectTransform* rect() { return get<RectTransform>(); }
  int tweens() { return Tweens::count(*panel()); }
};

// A view that never shows itself, so the test drives it.
std::string view(const std::string& members) {
  return R"({ "type": "UIViewAnimationEvents", "StartBehavior": 0)" + (members.empty() ? "" : ", " + members) + " }";
}

}  // namespace

TEST(UIAnimationRunner, TheCommonTableCarriesEveryKeyAndTheCallbacksOnlyWhenAsked) {
  AnimScene s(view(""));
  auto* runner = s.get<UIViewAnimationEvents>();
  UIAnimationEvent e;
  e.Time = 0.75f;
  e.Speed = 3;
  e.StartDelay = 0.25f;
  e.LoopDelay = 0.5f;
  e.LoopEndDelay = true;
  e.isLocal = false;
  e.easeType = 5;
  e.IgnoreTimeScale = true;
  e.loopType = 2;
  struct Case {
    int timeBase;
    bool callbacks;
    std::string start, complete;
    bool hasTime, hasSpeed, hasStart, hasComplete;
  } cases[] = {
      {TimeBase_time, true, "S", "C", true, false, true, true},
      {TimeBase_speed, true, "S", "C", false, true, true, true},
      {TimeBase_time, false, "S", "C", true, false, false, false},
      {TimeBase_time, true, "", "C", true, false, false, true},
      {TimeBase_time, true, "S", "", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.timeBase) + (c.callbacks ? " callbacks" : "") + " " + c.start + "/" + c.complete);
    e.timeBase = c.timeBase;
    TweenArgs a = runner->GetDefaultTweenArgsWithAnim(e, c.start, c.complete, c.callbacks);
    EXPECT_EQ(a.has("time"), c.hasTime);
    EXPECT_EQ(a.has("speed"), c.hasSpeed);
    if (c.hasTime) {
      EXPECT_FLOAT_EQ(a.getFloat("time", 0), 0.75f);
    }
    if (c.hasSpeed) {
      EXPECT_FLOAT_EQ(a.getFloat("speed", 0), 3);
    }
    EXPECT_FLOAT_EQ(a.getFloat("startdelay", -1), 0.25f);
    EXPECT_FLOAT_EQ(a.getFloat("loopdelay", -1), 0.5f);
    EXPECT_TRUE(a.getBool("enableloopenddelay", false));
    EXPECT_FALSE(a.getBool("islocal", true));  // keys match without letter case
    EXPECT_FLOAT_EQ(a.getFloat("easetype", -1), 5);
    EXPECT_TRUE(a.getBool("ignoretimescale", false));
    EXPECT_FLOAT_EQ(a.getFloat("looptype", -1), 2);
    EXPECT_EQ(a.has("onstart"), c.hasStart);
    EXPECT_EQ(a.has("onstarttarget"), c.hasStart);
    EXPECT_EQ(a.has("oncomplete"), c.hasComplete);
    EXPECT_EQ(a.has("oncompletetarget"), c.hasComplete);
    if (c.hasStart) {
      EXPECT_EQ(a.getText("onstart"), c.start);
      EXPECT_EQ(a.getObject("onstarttarget").get(), s.panel());
    }
    if (c.hasComplete) {
      EXPECT_EQ(a.getText("oncomplete"), c.complete);
    }
  }
}

TEST(UIAnimationRunner, SeveralDescriptorsStartOneTweenEachAndTheHooksFireOncePerRun) {
  struct Case {
    std::string descriptors;
    int tweens;
  } cases[] = {
      {R"("Scale": { "enabled": true, "Scale": [2, 2, 2] }, "Rotate": { "enabled": true, "Rotate": [0, 0, 90] },
          "Fade": { "enabled": true, "Alpha": 0.2 })", 3},
      {R"("Fade": { "enabled": true, "Alpha": 0.2 })", 1},
      {R"("ColorAnim": { "enabled": true, "Color": [1, 0, 0, 1] }, "sizeDelta": { "enabled": true, "Size": [10, 10] })", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.descriptors);
    AnimScene s(view(R"("OnShow": )" + event("show", R"("Time": 0.5, )" + c.descriptors) +
                     R"(, "Loop": { "enabled": false })"));
    s.get<UIViewAnimationEvents>()->Show();
    EXPECT_EQ(s.tweens(), c.tweens);
    s.game.stepSeconds(1.0);
    EXPECT_EQ(s.hits("show-start"), 1);
    EXPECT_EQ(s.hits("show-done"), 1);
    EXPECT_EQ(s.tweens(), 0);
  }
}

TEST(UIAnimationRunner, ValueTweensReachTheElementAndFromJumpsThenSlidesBack) {
  AnimScene s(view(R"("OnShow": { "Time": 0.5, "easeType": 21, "Move": { "enabled": true, "Method": 1, "Move": [200, 300, 0] },
                      "Fade": { "enabled": true, "Alpha": 0.25 }, "sizeDelta": { "enabled": true, "Size": [300, 80] } },
                      "Loop": { "enabled": false })"));
  s.get<UIViewAnimationEvents>()->Show();
  EXPECT_EQ(s.rect()->anchoredPosition, (Vec2{200, 300}));  // jumped at once
  s.game.stepSeconds(0.25);
  EXPECT_NEAR(s.rect()->anchoredPosition.x, 105, 8);  // halfway back (linear curve)
  EXPECT_NEAR(s.get<Image>()->color.a, 0.625f, 0.05f);
  EXPECT_NEAR(s.rect()->sizeDelta.x, 200, 16);
  s.game.stepSeconds(0.5);
  EXPECT_EQ(s.rect()->anchoredPosition, (Vec2{10, 20}));
  EXPECT_FLOAT_EQ(s.get<Image>()->color.a, 0.25f);
  EXPECT_EQ(s.rect()->sizeDelta, (Vec2{300, 80}));
}

// A value tween writes into the part it animates, found by handle: once that part is
// destroyed its tween ends, and the element's other tweens run on.
TEST(UIAnimationRunner, AValueTweenWhosePartIsDestroyedEndsAndTheOthersRunOn) {
  AnimScene s(view(R"("OnShow": { "Time": 0.5, "easeType": 21, "Move": { "enabled": true, "Move": [200, 300, 0] },
                      "Fade": { "enabled": true, "Alpha": 0.25 } }, "Loop": { "enabled": false })"));
  s.get<UIViewAnimationEvents>()->Show();
  s.game.stepSeconds(0.25);
  ASSERT_EQ(s.tweens(), 2);
  s.game.engine().destroy(s.get<Image>());
  s.game.step(2);
  EXPECT_EQ(s.tweens(), 1);
  s.game.stepSeconds(0.3);
  EXPECT_EQ(s.rect()->anchoredPosition, (Vec2{200, 300}));
  EXPECT_EQ(s.tweens(), 0);
}

TEST(UIAnimationRunner, DelaysAndLoopTypesAsTheRunsCountThem) {
  // Each run lasts 0.5 s. Ping-pong waits LoopDelay after each return run, and after outward runs
  // too with LoopEndDelay; loop waits before every repeat.
  struct Case {
    std::string timing;
    double seconds;
    int startsSeen;
  } cases[] = {
      {R"("loopType": 2, "LoopDelay": 1)", 0.9, 2},     // out 0-0.5, back 0.5-1.0
      {R"("loopType": 2, "LoopDelay": 1)", 1.9, 2},     // waiting 1.0-2.0
      {R"("loopType": 2, "LoopDelay": 1)", 2.1, 3},
      {R"("loopType": 2, "LoopDelay": 1, "LoopEndDelay": true)", 1.4, 1},  // waits at the far end too
      {R"("loopType": 2, "LoopDelay": 1, "LoopEndDelay": true)", 1.6, 2},
      {R"("loopType": 1, "LoopDelay": 0.25)", 0.7, 1},  // next run from 0.75
      {R"("loopType": 1, "LoopDelay": 0.25)", 0.8, 2},
      {R"("loopType": 0, "StartDelay": 0.5)", 0.4, 0},
      {R"("loopType": 0, "StartDelay": 0.5)", 3.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timing + " after " + std::to_string(c.seconds));
    AnimScene s(view(R"("OnShow": { "enabled": false }, "Loop": )" +
                     event("loop", R"("Time": 0.5, )" + c.timing + R"(, "Scale": { "enabled": true, "Scale": [2, 2, 2] })")));
    s.get<UIViewAnimationEvents>()->Show();
    s.game.stepSeconds(c.seconds);
    EXPECT_EQ(s.hits("loop-start"), c.startsSeen);
  }
}

TEST(UIAnimationRunner, IgnoreTimeScaleRunsInRealTimeWhileTheGameIsAlmostFrozen) {
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore);
    AnimScene s(view(R"("OnShow": { "Time": 0.5, "IgnoreTimeScale": )" + std::string(ignore ? "true" : "false") +
                     R"(, "Scale": { "enabled": true, "Scale": [3, 3, 3] } }, "Loop": { "enabled": false })"));
    s.game.engine().time().setTimeScale(0.0001f);
    s.get<UIViewAnimationEvents>()->Show();
    s.game.stepSeconds(1.0);
    EXPECT_EQ(s.panel()->localScale().x == 3.0f, ignore);
  }
}

TEST(UIViewAnimation, DisablingMidAnimationRemovesTheTweensAndRestoresTheInitialLook) {
  AnimScene s(view(R"("OnShow": { "Time": 2, "Scale": { "enabled": true, "Scale": [3, 3, 3] },
                      "Move": { "enabled": true, "Move": [400, 0, 0] }, "ColorAnim": { "enabled": true, "Color": [1, 0, 0, 1] } })"));
  s.get<UIViewAnimationEvents>()->Show();
  s.game.stepSeconds(0.5);
  ASSERT_GT(s.panel()->localScale().x, 1.2f);
  s.panel()->setActive(false);
  EXPECT_EQ(s.tweens(), 0);
  EXPECT_FLOAT_EQ(s.panel()->localScale().x, 1);
  EXPECT_EQ(s.rect()->anchoredPosition, (Vec2{10, 20}));
  EXPECT_EQ(s.get<Image>()->color, Color::white());
  EXPECT_FALSE(s.get<UIViewAnimationEvents>()->Shown);
}

TEST(UIViewAnimation, ShowAndHideEachPlayOnceAndAHideEndsWithTheObjectOff) {
  const std::string members = R"("StartBehavior": 2, "OnShow": )" +
                              event("show", R"("Time": 0.5, "Scale": { "enabled": true, "Method": 1, "Scale": [0, 0, 0] })") +
                              R"(, "Loop": )" + event("loop", "") + R"(, "OnHide": )" +
                              event("hide", R"("Time": 0.5, "Fade": { "enabled": true, "Alpha": 0 })");
  // Starts switched off; Show() switches it on, its enable step finds the show already started.
  AnimScene s(R"({ "type": "UIViewAnimationEvents", )" + members + " }", false);
  s.game.step();
  auto* v = s.get<UIViewAnimationEvents>();
  v->Show();
  v->Show();
  EXPECT_TRUE(s.panel()->activeSelf());
  s.game.stepSeconds(1.0);
  EXPECT_EQ(s.hits("show-start"), 1);
  EXPECT_EQ(s.hits("show-done"), 1);
  EXPECT_EQ(s.hits("loop-start"), 1);  // no descriptor: fired at once after the show
  v->Hide();
  v->Hide();
  EXPECT_TRUE(v->DidHide);
  s.game.stepSeconds(1.0);
  EXPECT_EQ(s.hits("hide-start"), 1);
  EXPECT_EQ(s.hits("hide-done"), 1);
  EXPECT_FALSE(s.panel()->activeSelf());
  EXPECT_FALSE(v->Shown);
  EXPECT_FLOAT_EQ(s.get<Image>()->color.a, 1);  // initial look back
  // Hide on an object that is off changes nothing; a later Show works.
  v->Hide();
  EXPECT_EQ(s.hits("hide-start"), 1);
  v->Show();
  EXPECT_TRUE(s.panel()->activeSelf());
  EXPECT_EQ(s.hits("show-start"), 1);  // the start hook is sent when the run starts
  s.game.stepSeconds(1.0);
  EXPECT_EQ(s.hits("show-start"), 2);
}

TEST(UIViewAnimation, AHideWithOnHideDisabledSwitchesOffAtOnceSayingSo) {
  AnimScene s(view(R"("OnHide": { "enabled": false })"));
  auto* v = s.get<UIViewAnimationEvents>();
  v->Show();
  v->Hide();
  EXPECT_TRUE(s.game.log().contains("No Animation Enabled"));
  EXPECT_FALSE(s.panel()->activeSelf());
}

TEST(UIViewAnimation, StartBehaviourDecidesWhenAViewShowsItself) {
  struct Case {
    int behaviour;
    int showsAfterFirstFrame;
    int showsAfterReenable;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behaviour);
    AnimScene s(R"({ "type": "UIViewAnimationEvents", "StartBehavior": )" + std::to_string(c.behaviour) +
                R"(, "OnShow": )" + event("show", "") + " }");
    s.game.step(2);
    EXPECT_EQ(s.hits("show-start"), c.showsAfterFirstFrame);
    s.panel()->setActive(false);
    s.panel()->setActive(true);
    s.game.step();
    EXPECT_EQ(s.hits("show-start"), c.showsAfterReenable);
  }
}

TEST(UIButtonAnimation, AClickResetsThenAnimatesAndEndsInTheLoop) {
  AnimScene s(R"({ "type": "Button" }, { "type": "UIButtonAnimationEvents", "StartBehavior": 1,
      "OnShow": )" + event("show", "") + R"(, "Loop": )" +
              event("loop", R"("loopType": 2, "Time": 0.5, "Scale": { "enabled": true, "Scale": [1.5, 1.5, 1.5] })") +
              R"(, "OnClick": )" + event("click", R"("Time": 0.25, "Rotate": { "enabled": true, "Rotate": [0, 0, 45] })") + " }");
  s.game.step(2);
  EXPECT_EQ(s.hits("show-start"), 0);  // a button never shows itself on the first frame
  auto* b = s.get<UIButtonAnimationEvents>();
  ASSERT_NE(b->targetButton.get(), nullptr);
  s.game.click("Canvas/Panel");
  EXPECT_EQ(s.hits("click-start"), 0);
  s.game.stepSeconds(0.4);
  EXPECT_EQ(s.hits("click-start"), 1);
  EXPECT_EQ(s.hits("click-done"), 1);
  EXPECT_GE(s.hits("loop-start"), 1);
  s.game.stepSeconds(0.2);
  EXPECT_GT(s.panel()->localScale().x, 1.05f);  // looping
  // A click during the loop starts again from the initial look.
  s.game.click("Canvas/Panel");
  EXPECT_FLOAT_EQ(s.panel()->localScale().x, 1);
}

TEST(UIButtonAnimation, AClickWithoutDescriptorsFiresBothHooksAtOnceThenTheLoop) {
  AnimScene s(R"({ "type": "Button" }, { "type": "UIButtonAnimationEvents", "Loop": )" + event("loop", "") +
              R"(, "OnClick": )" + event("click", "") + " }");
  s.game.step();
  const int loopsBefore = s.hits("loop-start");
  s.get<Button>()->onClick.invoke();
  EXPECT_EQ(s.hits("click-start"), 1);
  EXPECT_EQ(s.hits("click-done"), 1);
  EXPECT_EQ(s.hits("loop-start"), loopsBefore + 1);
}

TEST(UIToggleAnimation, AValueChangePlaysItsAnimationAndAToggleNeverShowsOnStart) {
  AnimScene s(R"({ "type": "Toggle", "isOn": false }, { "type": "UIToggleAnimationEvents", "StartBehavior": 1, "OnShow": )" +
              event("show", "") + R"(, "Loop": { "enabled": false }, "OnValueChange": )" +
              event("change", R"("Time": 0.25, "Scale": { "enabled": true, "ScaleEffect": 1, "Scale": [0.3, 0.3, 0.3] })") + " }");
  s.game.step(2);
  EXPECT_EQ(s.hits("show-start"), 0);
  s.get<Toggle>()->set(true);
  s.game.stepSeconds(0.5);
  EXPECT_EQ(s.hits("change-start"), 1);
  EXPECT_EQ(s.hits("change-done"), 1);
  EXPECT_NEAR(s.panel()->localScale().x, 1, 1e-4);  // a punch ends where it started
}

TEST(UIAnimationDescriptors, ANewEventHasEveryDescriptorDisabledWithItsKind) {
  UIAnimationEvent e;
  EXPECT_FALSE(e.isAnyAnimationEnabled());
  EXPECT_TRUE(e.enabled);
  EXPECT_EQ(e.easeType, 16);
  EXPECT_EQ(e.timeBase, TimeBase_time);
  EXPECT_EQ(e.Scale.Type, AnimationType_Scale);
  EXPECT_EQ(e.ColorAnim.Type, AnimationType_Color);
  EXPECT_EQ(e.sizeDelta.Type, AnimationType_Size);
  EXPECT_EQ(e.ColorAnim.Color, Color::white());
  EXPECT_FALSE(e.OnStartEvent.SoundEffect.PlayOnCreate);
  EXPECT_FALSE(e.OnStartEvent.SoundEffect.enabled);
  // A disabled hook fires nothing even with its sound switch on.
  UIEvent h;
  h.SoundEffect.enabled = true;
  int calls = 0;
  h.Event.addListener([&](const Variant&) { ++calls; });
  h.fire();
  EXPECT_EQ(calls, 0);
  h.enabled = true;  // sound switch on, no source: the event list still runs
  h.fire();
  EXPECT_EQ(calls, 1);
}

namespace {

// A menu under a panel that can hide: both cover the screen and hold a button at the same spot
// ("Canvas/Below/Back", "Canvas/Panel/Ok"), each reporting its presses to the recorder.
std::string stackedPanels(const std::string& panelGroup) {
  auto full = [](const std::string& name, const std::string& extra, const std::string& buttonName) {
    return R"({ "name": ")" + name + R"(", "components": [ { "type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [1, 1], "sizeDelta": [0, 0] }, { "type": "Image", "color": [0, 0, 0, 1] } )" + extra +
           R"( ], "children": [ { "name": ")" + buttonName + R"(", "components": [ { "type": "RectTransform",
        "sizeDelta": [160, 50], "anchoredPosition": [-200, 0] }, { "type": "Image" }, { "type": "Button", "onClick": [
        { "target": "Hooks", "component": "HookRecorder", "method": "Hit", "arg": ")" + buttonName + R"(" } ] } ] } ] })";
  };
  return R"({ "format": 1, "objects": [
      { "name": "Hooks", "components": [ { "type": "HookRecorder" } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [ )" +
         full("Below", "", "Back") + ", " +
         full("Panel", panelGroup + R"(, { "type": "UIViewAnimationEvents", "StartBehavior": 0,
             "OnHide": { "Time": 0.5, "IgnoreTimeScale": true, "Fade": { "enabled": true, "Alpha": 0 } } })",
              "Ok") + " ] } ] }";
}

std::string focusedName(TestGame& g) {
  UiBehaviour* s = UiModule::of(g.engine())->selected();
  return s ? s->object().name() : "";
}

}  // namespace

TEST(UIViewAnimation, AHidingPanelGivesFocusKeysAndTapsToWhatIsBelowAndEndsSwitchedOff) {
  for (const char* group : {R"(, { "type": "CanvasGroup" })", ""}) {  // without one, the hide adds it
    SCOPED_TRACE(group);
    registerTypes<HookRecorder>();
    Screen::set(800, 600);
    TestGame game;
    std::string err;
    ASSERT_TRUE(game.loadText(stackedPanels(group), &err)) << err;
    auto hits = [&](const std::string& what) { return game.find("Hooks")->getComponent<HookRecorder>()->hits[what]; };
    game.step(2);
    SceneObject* panel = game.find("Canvas/Panel");
    EXPECT_EQ(focusedName(game), "Ok");
    game.click("Canvas/Panel/Ok");
    EXPECT_EQ(hits("Ok"), 1);

    auto* view = panel->getComponent<UIViewAnimationEvents>();
    view->Hide();
    game.step();
    // Still drawn while it fades, but closed to the player from the first frame of the hide.
    ASSERT_TRUE(panel->activeInHierarchy());
    EXPECT_TRUE(view->isHiding());
    EXPECT_FALSE(openToPlayer(*panel));
    EXPECT_EQ(focusedName(game), "Back");
    game.click("Canvas/Panel/Ok");  // the same spot: the button below takes it
    game.tap(Key::Return);
    panel->find("Ok")->getComponent<Button>()->Press();  // a press from code is refused too
    EXPECT_EQ(hits("Ok"), 1);
    EXPECT_EQ(hits("Back"), 2);

    game.stepSeconds(0.6);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(view->isHiding());
    auto* g = panel->getComponent<CanvasGroup>();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->interactable);  // back as they were, for the next show
    EXPECT_TRUE(g->blocksRaycasts);
    EXPECT_FLOAT_EQ(g->alpha, 1);
  }
}

TEST(UIViewAnimation, ShowingAPanelDuringItsHideTakesItBackAndShowsItAfresh) {
  const std::string members = R"("StartBehavior": 0, "OnShow": )" + event("show", "") + R"(, "OnHide": )" +
                              event("hide", R"("Time": 0.5, "Fade": { "enabled": true, "Alpha": 0 })");
  // Show() itself, and the way menu code opens panels.
  for (bool byMenuCode : {false, true}) {
    SCOPED_TRACE(byMenuCode);
    AnimScene s(R"({ "type": "CanvasGroup" }, { "type": "UIViewAnimationEvents", )" + members + " }");
    auto* v = s.get<UIViewAnimationEvents>();
    auto* group = s.get<CanvasGroup>();
    v->Show();
    v->Hide();
    s.game.stepSeconds(0.25);
    ASSERT_LT(group->alpha, 0.9f);
    if (byMenuCode) showPanel(*s.panel(), true);
    else v->Show();
    EXPECT_FALSE(v->isHiding());
    EXPECT_FALSE(v->DidHide);
    EXPECT_TRUE(openToPlayer(*s.panel()));
    EXPECT_FLOAT_EQ(group->alpha, 1);  // the initial look, then the show from its start
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_EQ(s.hits("show-start"), 2);
    s.game.stepSeconds(1);
    EXPECT_TRUE(s.panel()->activeSelf()) << "the dropped hide does not switch it off later";
    EXPECT_EQ(s.hits("hide-done"), 0);
    // And it hides again as usual.
    if (byMenuCode) showPanel(*s.panel(), false);
    else v->Hide();
    s.game.stepSeconds(1);
    EXPECT_FALSE(s.panel()->activeSelf());
    EXPECT_EQ(s.hits("hide-done"), 1);
  }
}

TEST(UIViewAnimation, APanelUnderASwitchedOffParentIsOffForGood) {
  AnimScene s(view(R"("OnHide": { "Time": 0.5, "Fade": { "enabled": true, "Alpha": 0 } })"));
  auto* v = s.get<UIViewAnimationEvents>();
  SceneObject* canvas = s.game.find("Canvas");
  // The parent goes off in the middle of the hide: the hide is over and does not come back.
  v->Show();
  v->Hide();
  s.game.stepSeconds(0.2);
  canvas->setActive(false);
  EXPECT_FALSE(s.panel()->activeSelf());
  canvas->setActive(true);
  s.game.stepSeconds(1);
  EXPECT_FALSE(s.panel()->activeSelf());
  EXPECT_EQ(s.tweens(), 0);
  // Hidden while the parent is off: off at once, and it stays off when the parent returns.
  v->Show();
  canvas->setActive(false);
  showPanel(*s.panel(), false);
  EXPECT_FALSE(s.panel()->activeSelf());
  canvas->setActive(true);
  EXPECT_FALSE(s.panel()->activeInHierarchy());
  // A later Show works as ever.
  v->Show();
  EXPECT_TRUE(s.panel()->activeInHierarchy());
}
