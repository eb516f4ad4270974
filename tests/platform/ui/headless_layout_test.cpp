// A run that draws nothing puts the UI's layout off while nothing in the UI can act on it. These
// tests play the same HUD both drawn and headless and expect the same reads, clicks, shortcuts
// and focus from both, with no layout in the headless frames where nothing asked for one.
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"
#include "ui_test_util.h"

using namespace zelk;
using namespace zelk::test;

namespace {

std::string button(const std::string& name, int x, int y, const std::string& extra = "") {
  return R"({ "name": ")" + name + R"(", "components": [
      { "type": "RectTransform", "sizeDelta": [160, 50], "anchoredPosition": [)" + std::to_string(x) + "," +
         std::to_string(y) + R"(] },
      { "type": "Image" },
      { "type": "Button" )" + extra + R"(, "onClick": [
        { "target": "Console", "component": "LogMessage", "method": "LogText", "arg": ")" + name + R"( pressed" } ] } ] })";
}

// The driving HUD (a pause button with its shortcut, a needle the game moves) under a pause
// dialog that is faded out and lets pointers through until the game fades it in.
std::string hudUnderFadedDialog() {
  return onCanvas(button("Pause", -300, 250, R"(, "shortcut": "Pause")") + R"(,
      { "name": "Needle", "components": [ { "type": "RectTransform", "sizeDelta": [10, 10] } ] },
      { "name": "Dim", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Image", "color": [0, 0, 0, 0.5] },
        { "type": "CanvasGroup", "alpha": 0, "blocksRaycasts": false } ], "children": [ )" +
                  button("Resume", 0, 100) + "," + button("Restart", -100, -50) + R"(] },
      { "name": "Leave", "active": false, "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Image" } ], "children": [ )" +
                  button("Stay", 0, 100) + "," + button("Quit", 0, -50) + "] }");
}

struct Seen {
  Vec2 needle;
  int pauses = 0;
  std::string focusAfterShow, focusAfterFade;
  int restarts = 0;
  bool operator==(const Seen&) const = default;
};

Seen play(bool drawn, uint64_t* idleLayouts, uint64_t* readLayouts) {
  TestGame game;
  if (!drawn) game.engine().setService<UiDrawList>(nullptr);
  std::string err;
  EXPECT_TRUE(game.loadText(hudUnderFadedDialog(), &err)) << err;
  game.step(3);
  UiModule& ui = *UiModule::of(game.engine());
  Seen seen;

  uint64_t before = ui.layoutsDone();
  game.step(10);
  *idleLayouts = ui.layoutsDone() - before;

  // The game writes a layout field directly; the next read of a result sees it laid out.
  game.find("Canvas/Needle")->getComponent<RectTransform>()->anchoredPosition = {50, 20};
  game.step();
  before = ui.layoutsDone();
  seen.needle = game.find("Canvas/Needle")->getComponent<RectTransform>()->screenCenter();
  (void)game.find("Canvas/Needle")->getComponent<RectTransform>()->screenBounds();
  *readLayouts = ui.layoutsDone() - before;

  game.tap(Key::P);

  // A screen switched on by the game, which reads one of its rectangles in the same frame.
  SceneObject* leave = game.findAny("Canvas/Leave");
  leave->setActive(true);
  (void)game.find("Canvas/Leave/Stay")->getComponent<RectTransform>()->screenCenter();
  game.step();
  game.tap(Key::Down);
  UiBehaviour* shownFocus = ui.selected();
  seen.focusAfterShow = shownFocus ? shownFocus->object().name() : "";
  leave->setActive(false);
  game.step(3);

  // A fade-in written straight into the panel group, no object switched on: a menu now.
  auto* dim = game.find("Canvas/Dim")->getComponent<CanvasGroup>();
  dim->alpha = 1;
  dim->blocksRaycasts = true;
  game.step(5);
  game.tap(Key::Down);
  UiBehaviour* focused = ui.selected();
  seen.focusAfterFade = focused ? focused->object().name() : "";
  game.tap(Key::Return);
  seen.restarts = game.log().count("Restart pressed");

  // Faded out again: the HUD button takes a click by path.
  dim->alpha = 0;
  dim->blocksRaycasts = false;
  game.step(5);
  game.click("Canvas/Pause");
  seen.pauses = game.log().count("Pause pressed");
  return seen;
}

}  // namespace

TEST(HeadlessLayout, PutOffUntilTheUiCanActAndEveryReadSeesWhatADrawnRunSees) {
  Screen::set(800, 600);
  uint64_t idle = 0, reads = 0, drawnIdle = 0, drawnReads = 0;
  // Headless first: its engine is gone before the drawn run reads rectangles of its own.
  Seen headless = play(false, &idle, &reads);
  Seen drawn = play(true, &drawnIdle, &drawnReads);
  EXPECT_EQ(idle, 0u) << "steady headless frames lay out nothing";
  EXPECT_EQ(reads, 1u) << "the first read lays out once; the next read uses it";
  EXPECT_GT(drawnIdle, 0u);
  EXPECT_EQ(drawnReads, 0u);
  EXPECT_EQ(headless.needle, (Vec2{450, 320}));
  EXPECT_EQ(headless.pauses, 2) << "shortcut and click by path";
  EXPECT_EQ(headless.focusAfterShow, "Quit") << "a screen shown and read in one frame still takes the first Down";
  EXPECT_EQ(headless.focusAfterFade, "Restart") << "the first Down steps from the focus the faded-in menu got";
  EXPECT_EQ(headless.restarts, 1);
  EXPECT_EQ(headless, drawn);
}
