// The on-screen joystick pressed and dragged through pointer events, as a finger does.
#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "platform/core/screen.h"
#include "platform/ui/on_screen_joystick.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// A 200x200 pad at the centre of an 800x600 screen (pixels 300..500 both ways), canvas units
// equal to pixels.
std::string padScene(const std::string& fields) {
  // `fields` is spliced in right after the handle, so it must be empty or start with a comma. The
  // pad gives no anchors or position and sits at the canvas centre.
  return R"({"format": 1, "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Pad", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"},
      {"type": "FixedJoystick", "handle": "Canvas/Pad/Knob")" + fields + R"(}],
     "children": [{"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]},
                                                  {"type": "Image"}]}]}]}]})";
}

// The screen size is set before the scene loads, and one frame runs so the pad has its rectangle
// before the first touch. Load failures use EXPECT because gtest's fatal assertions cannot stand
// in a constructor.
struct PadGame : TestGame {
  FixedJoystick* pad = nullptr;
  explicit PadGame(const std::string& fields = "") {
    Screen::set(800, 600);
    std::string err;
    EXPECT_TRUE(loadText(padScene(fields), &err)) << err;
    step();
    pad = find("Canvas/Pad")->getComponent<FixedJoystick>();
  }
  // The screen size is static and outlives the game, so it has to be put back for whatever runs
  // next.
  ~PadGame() { Screen::set(1280, 720); }
  // Queues one event and runs a frame, so the pad has already handled it when this returns. The id
  // tells fingers apart.
  void touch(PointerEvent::Kind kind, Vec2 at, int id = 0) {
    PointerEvent p;
    p.kind = kind;
    p.position = at;
    p.pointerId = id;
    input().queuePointer(p);
    step();
  }
};

}  // namespace

TEST(FixedJoystick, FollowsTheFingerWithinItsRim) {
  PadGame g;
  ASSERT_TRUE(g.pad);
  auto* knob = g.find("Canvas/Pad/Knob")->getComponent<RectTransform>();
  // 50 pixels right of the centre at 400, over the pad's half width of 100, reads 0.5.
  g.touch(PointerEvent::Kind::Press, {450, 300});
  EXPECT_FLOAT_EQ(g.pad->Horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(g.pad->Vertical(), 0.0f);
  EXPECT_TRUE(g.pad->pressed());
  struct Case { Vec2 at; float h, v; };
  const Case drags[] = {
      {{400, 350}, 0.0f, 0.5f},
      {{300, 300}, -1.0f, 0.0f},
      {{700, 300}, 1.0f, 0.0f},            // past the rim: length 1, same direction
      {{600, 500}, 0.70711f, 0.70711f},
      {{380, 280}, -0.2f, -0.2f},
  };
  // All moves belong to the one press above. The last leaves the finger at (380, 280), 20 left of
  // the centre, which the knob check below relies on.
  for (const Case& c : drags) {
    g.touch(PointerEvent::Kind::Move, c.at);
    EXPECT_NEAR(g.pad->Horizontal(), c.h, 1e-4) << c.at.x << "," << c.at.y;
    EXPECT_NEAR(g.pad->Vertical(), c.v, 1e-4) << c.at.x << "," << c.at.y;
  }
  EXPECT_NEAR(knob->anchoredPosition.x, -20, 1e-3);  // the knob sits under the finger
  g.touch(PointerEvent::Kind::Release, {380, 280});
  EXPECT_FLOAT_EQ(g.pad->Horizontal(), 0.0f);
  EXPECT_FLOAT_EQ(g.pad->Vertical(), 0.0f);
  EXPECT_FLOAT_EQ(knob->anchoredPosition.x, 0.0f);
  EXPECT_FALSE(g.pad->pressed());
}

TEST(FixedJoystick, DeadZoneAxisOptionsAndSnapping) {
  struct Case { const char* fields; Vec2 at; float h, v; };
  // The dead zone cuts but does not rescale: 10 of 100 is under 0.2 and reads 0, while 50 still
  // reads 0.5.
  const Case cases[] = {
      {R"(, "deadZone": 0.2)", {410, 300}, 0.0f, 0.0f},
      {R"(, "deadZone": 0.2)", {450, 300}, 0.5f, 0.0f},
      {R"(, "axisOptions": "Horizontal")", {450, 380}, 0.5f, 0.0f},
      {R"(, "axisOptions": "Vertical")", {450, 380}, 0.0f, 0.8f},
      {R"(, "snapX": true, "snapY": true)", {430, 320}, 1.0f, 1.0f},   // diagonal: both
      {R"(, "snapX": true, "snapY": true)", {405, 380}, 0.0f, 1.0f},   // nearly straight up
  };
  for (const Case& c : cases) {
    PadGame g(c.fields);
    g.touch(PointerEvent::Kind::Press, c.at);
    EXPECT_NEAR(g.pad->Horizontal(), c.h, 1e-4) << c.fields;
    EXPECT_NEAR(g.pad->Vertical(), c.v, 1e-4) << c.fields;
  }
}

TEST(FixedJoystick, OneFingerSteersAndAxesCanFollow) {
  PadGame g(R"(, "horizontalAxis": "Horizontal", "verticalAxis": "Vertical")");
  g.touch(PointerEvent::Kind::Press, {350, 300}, 0);
  // Finger 0 holds -0.5; had finger 1 taken over, the pad would read 0.8.
  g.touch(PointerEvent::Kind::Press, {480, 300}, 1);  // a second finger on the pad is ignored
  EXPECT_FLOAT_EQ(g.pad->Horizontal(), -0.5f);
  EXPECT_FLOAT_EQ(g.input().getAxis("Horizontal"), -0.5f);
  g.touch(PointerEvent::Kind::Release, {480, 300}, 1);
  EXPECT_TRUE(g.pad->pressed());
  g.touch(PointerEvent::Kind::Move, {400, 250}, 0);
  EXPECT_FLOAT_EQ(g.input().getAxis("Vertical"), -0.5f);
  // No frame runs before the reads below, so switching the object off must itself clear the axes.
  g.find("Canvas/Pad")->setActive(false);  // hidden controls let go
  EXPECT_FLOAT_EQ(g.input().getAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(g.input().getAxis("Vertical"), 0.0f);
  EXPECT_FALSE(g.pad->pressed());
}
