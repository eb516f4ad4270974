// Key and virtual-button state per frame, and the input script.
#include <gtest/gtest.h>

#include "platform/core/input_script.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

TEST(Input, DownHeldUpLastOneFrameEach) {
  TestGame game;
  Input& in = game.input();
  in.bindKey("Enter", Key::E);
  // A press is only queued here and shows in the key state after the next step. The button "Enter"
  // is read through its bound key, so both go through the same states: down for one frame, held
  // until release, up for one frame.
  game.press(Key::E);
  game.step();
  EXPECT_TRUE(in.getKeyDown(Key::E));
  EXPECT_TRUE(in.getKey(Key::E));
  EXPECT_TRUE(in.getButtonDown("Enter"));
  game.step();
  EXPECT_FALSE(in.getKeyDown(Key::E));
  EXPECT_TRUE(in.getButton("Enter"));
  game.release(Key::E);
  game.step();
  EXPECT_TRUE(in.getKeyUp(Key::E));
  EXPECT_TRUE(in.getButtonUp("Enter"));
  EXPECT_FALSE(in.getButton("Enter"));
}

TEST(Input, PressAndReleaseWithinOneFrameStillShowsDown) {
  TestGame game;
  // Both changes arrive before the same step. The held state ends as released, yet the press is
  // still reported, so a quick tap is not lost between two frames.
  game.input().queueButton("Exit", true);
  game.input().queueButton("Exit", false);
  game.step();
  EXPECT_TRUE(game.input().getButtonDown("Exit"));
  EXPECT_FALSE(game.input().getButton("Exit"));
}

TEST(Input, AxisFromKeysAndValues) {
  TestGame game;
  Input& in = game.input();
  // The first key pulls towards -1, the second towards +1. D alone gives 1; with A pressed as
  // well, while D is still held, the two cancel to 0.
  in.bindAxisKeys("Horizontal", Key::A, Key::D);
  game.press(Key::D);
  game.step();
  EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 1.0f);
  game.press(Key::A);
  game.step();
  EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0.0f);
  // Like keys, a queued axis value is read after the next step; setAxis, used in the next test,
  // needs no step.
  in.queueAxis("Vertical", -0.5f);
  game.step();
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), -0.5f);
}

TEST(Input, AxisKeepsItsValueAndRangeWhenBindingsAreReplaced) {
  TestGame game;
  Input& in = game.input();
  in.setAxisUnbounded("MouseX");
  // The value is set before the keys are bound, so reading 7.5 afterwards shows that binding keeps
  // both the value and the unbounded range.
  in.setAxis("MouseX", 7.5f);
  in.bindAxisKeys("MouseX", Key::J, Key::L);
  in.setAxis("Steer", 3);
  // Names arrive as views into longer texts (a script line, a field): only the view counts.
  const std::string line = "SteerMouseX";
  // The first five characters are "Steer", the rest "MouseX". No terminator follows "Steer" in the
  // text, so a lookup that ignored the view's length would search for "SteerMouseX".
  const std::string_view steer = std::string_view(line).substr(0, 5), mouse = std::string_view(line).substr(5);
  EXPECT_FLOAT_EQ(in.getAxis(mouse), 7.5f) << "unbounded: not clamped";
  EXPECT_FLOAT_EQ(in.getAxis(steer), 1.0f) << "bounded: clamped to 1";
  // "Stee" is a prefix of a known axis, so names must match in full.
  EXPECT_FLOAT_EQ(in.getAxis("Stee"), 0.0f) << "an unknown axis reads 0";
  // Clears the 7.5 so that the next reading comes from the key alone: J is the negative key, hence
  // -1.
  in.setAxis("MouseX", 0);
  game.press(Key::J);
  game.step();
  EXPECT_FLOAT_EQ(in.getAxis(mouse), -1.0f) << "its keys";
  // J is still held down here, so the axis falls to 0 because its binding is gone, not because of
  // a release.
  in.clearBindings();  // as a control scheme does before binding its own keys
  EXPECT_FLOAT_EQ(in.getAxis(mouse), 0.0f) << "the key no longer moves it";
  in.setAxis(mouse, -12);
  EXPECT_FLOAT_EQ(in.getAxis(mouse), -12.0f) << "still unbounded";
}

TEST(InputScript, ParsesAndReportsBadLines) {
  std::vector<ScriptEvent> ev;
  std::vector<std::string> errors;
  // The comment line yields no event, so four lines of text make three events.
  EXPECT_TRUE(parseInputScript("# comment\n0.5 key_down W\n1 axis Horizontal -0.5\n2 click Canvas/Pause\n", ev, errors));
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[2].args[0], "Canvas/Pause");
  errors.clear();
  // Four lines, four different errors: a time that is not a number, an unknown key, an unknown
  // command and an axis without its value. Parsing goes on after a bad line, and lines are counted
  // from 1.
  EXPECT_FALSE(parseInputScript("x key_down W\n1 key_down NoKey\n2 jump\n3 axis H\n", ev, errors));
  EXPECT_EQ(errors.size(), 4u);
  EXPECT_NE(errors[0].find("line 1"), std::string::npos);
}

TEST(InputScript, TypeSendsItsWordsAsOneText) {
  TestGame game;
  std::vector<ScriptEvent> ev;
  std::vector<std::string> errors;
  EXPECT_FALSE(parseInputScript("0.1 type\n", ev, errors));  // nothing to type
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("one or more"), std::string::npos);
  ev.clear();
  // The three spaces come out as one: the text is rebuilt from its words, not copied from the
  // line.
  ASSERT_TRUE(parseInputScript("0.1 type Zelk   Haulage\n", ev, errors));
  game.engine().addModule(std::make_shared<InputScriptPlayer>(ev));
  std::string typed;
  for (int i = 0; i < 30; ++i) {
    game.step();
    // Typed text belongs to a single frame, so it has to be gathered after each step.
    for (const TypedInput& t : game.input().typed()) typed += t.text;
  }
  EXPECT_EQ(typed, "Zelk Haulage");
}

TEST(InputScript, EventsArriveOnRealTimeEvenWhenPaused) {
  TestGame game;
  std::vector<ScriptEvent> ev;
  std::vector<std::string> errors;
  ASSERT_TRUE(parseInputScript("0.5 key W\n1.0 quit\n", ev, errors));
  game.engine().addModule(std::make_shared<InputScriptPlayer>(ev));
  // With game time frozen, events at 0.5 and 1.0 s can only arrive if the player counts real time.
  game.engine().time().setTimeScale(0);
  bool sawDown = false;
  // The limit of 120 frames ends the loop even if quit never arrives; the checks below then fail
  // instead of the test hanging.
  for (int i = 0; i < 120 && !game.engine().quitRequested(); ++i) {
    game.step();
    // The down state lasts one frame, so it is remembered across the loop.
    sawDown = sawDown || game.input().getKeyDown(Key::W);
  }
  EXPECT_TRUE(sawDown);
  EXPECT_TRUE(game.engine().quitRequested());
}

TEST(InputScript, TapIsAFingerAndClickIsAMouse) {
  // The last case spells out as two events what tap does in one; all three must give exactly one
  // press and one release.
  struct Case {
    const char* script;
    bool touch;
  } cases[] = {{"0.1 click Canvas/Pause\n", false}, {"0.1 tap Canvas/Pause\n", true},
               {"0.1 touch_down Canvas/Pause\n0.2 touch_up Canvas/Pause\n", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Each case gets a new game, so neither events nor touchSeen carry over from the script
    // before.
    TestGame game;
    std::vector<ScriptEvent> ev;
    std::vector<std::string> errors;
    ASSERT_TRUE(parseInputScript(c.script, ev, errors));
    game.engine().addModule(std::make_shared<InputScriptPlayer>(ev));
    int presses = 0, releases = 0;
    for (int i = 0; i < 30; ++i) {
      game.step();
      for (const PointerEvent& p : game.input().pointerEvents()) {
        // Adds 1 when the kind matches and 0 otherwise.
        presses += p.kind == PointerEvent::Kind::Press;
        releases += p.kind == PointerEvent::Kind::Release;
      }
    }
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(game.input().touchSeen(), c.touch);
  }
}
