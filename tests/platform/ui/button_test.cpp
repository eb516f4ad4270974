// Buttons through the running engine: clicks by path, interactable switches, panel groups and
// which element is hit.
#include <gtest/gtest.h>

#include "platform/core/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_module.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// A 800x600 canvas with a panel holding a button that hides the panel and logs a line.
std::string buttonScene(const std::string& buttonExtra, const std::string& panelExtra = "") {
  // The extras are spliced into raw JSON, so each must bring its own leading comma: `buttonExtra`
  // adds fields to the Button object, `panelExtra` adds further components after the panel's
  // RectTransform. An empty string leaves the JSON valid.
  return R"({ "format": 1, "objects": [
    { "name": "Console", "components": [ { "type": "LogMessage", "message": "" } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Panel", "components": [ { "type": "RectTransform", "sizeDelta": [400, 300] } )" + panelExtra + R"( ],
        "children": [
        { "name": "Play", "components": [
          { "type": "RectTransform", "sizeDelta": [160, 40] },
          { "type": "Image" },
          { "type": "Button" )" + buttonExtra + R"(, "onClick": [
            { "target": "Console", "component": "LogMessage", "method": "LogText", "arg": "Play pressed" },
            { "target": "Canvas/Panel", "component": "SceneObject", "method": "SetActive", "arg": false } ] } ] } ] } ] } ] })";
}
}  // namespace

class ButtonTest : public ::testing::Test {
 protected:
  // Fixed before the test body builds its game, because the pixel positions below count on a
  // screen centre of (400, 300).
  void SetUp() override { Screen::set(800, 600); }
};

TEST_F(ButtonTest, ClickByPathRunsTheEventListInOrder) {
  TestGame game;
  std::string err;
  ASSERT_TRUE(game.loadText(buttonScene(""), &err)) << err;
  game.step();
  // The click must run both onClick entries: LogText on Console, then SetActive(false) on the
  // panel that holds the button itself.
  game.click("Canvas/Panel/Play");
  EXPECT_TRUE(game.log().contains("Play pressed"));
  EXPECT_EQ(game.find("Canvas/Panel"), nullptr);  // inactive objects are not found
}

TEST_F(ButtonTest, ReturnPressesTheFocusedButton) {
  TestGame game;
  ASSERT_TRUE(game.loadText(buttonScene("")));
  game.step();
  // The log is not cleared between the two taps, so this first check must find nothing for the
  // later one to prove that focus made the difference.
  game.tap(Key::Return);  // nothing focused yet
  EXPECT_FALSE(game.log().contains("Play pressed"));
  // Select() gives focus without a pointer press, which keeps a click from being the cause of the
  // logged line.
  game.find("Canvas/Panel/Play")->getComponent<Button>()->Select();
  game.tap(Key::Return);
  EXPECT_TRUE(game.log().contains("Play pressed"));
}

TEST_F(ButtonTest, BlockedButtonsIgnoreClicks) {
  // `button` goes into the Button's fields and `panel` into the panel's component list, so one
  // scene covers a switch on the button itself and switches on a CanvasGroup above it.
  struct Case {
    const char* name;
    std::string button, panel;
  } cases[] = {
      {"not interactable", R"(, "interactable": false)", ""},
      {"group not interactable", "", R"(, { "type": "CanvasGroup", "interactable": false })"},
      {"group lets touches through", "", R"(, { "type": "CanvasGroup", "blocksRaycasts": false })"},
      {"group invisible but not blocking", "", R"(, { "type": "CanvasGroup", "alpha": 0, "blocksRaycasts": false })"},
  };
  // A new game per case starts with an empty log and an active panel, so one case cannot affect
  // the next.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame game;
    std::string err;
    ASSERT_TRUE(game.loadText(buttonScene(c.button, c.panel), &err)) << err;
    game.step();
    game.click("Canvas/Panel/Play");
    EXPECT_FALSE(game.log().contains("Play pressed"));
    // The panel is still found, so the second onClick entry did not run either.
    EXPECT_NE(game.find("Canvas/Panel"), nullptr);
  }
}

TEST_F(ButtonTest, TopMostElementWinsAndNonTargetsLetClicksThrough) {
  TestGame game;
  std::string err;
  // All three rectangles share the centre (400, 300): "Under" spans x 300..500 and y 200..400,
  // "Over" x 350..450 and y 250..350, "Glass" x 375..425 and y 275..325. "Glass" comes after
  // "Over" among its siblings and so lies above it, but its raycastTarget is false.
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
    { "name": "Console", "components": [ { "type": "LogMessage", "message": "" } ] },
    { "name": "Back", "components": [ { "type": "Canvas", "sortOrder": 0 } ], "children": [
      { "name": "Under", "components": [ { "type": "RectTransform", "sizeDelta": [200, 200] }, { "type": "Image" },
        { "type": "Button", "onClick": [ { "target": "Console", "component": "LogMessage", "method": "LogText", "arg": "under" } ] } ] } ] },
    { "name": "Front", "components": [ { "type": "Canvas", "sortOrder": 5 } ], "children": [
      { "name": "Over", "components": [ { "type": "RectTransform", "sizeDelta": [100, 100] }, { "type": "Image" },
        { "type": "Button", "onClick": [ { "target": "Console", "component": "LogMessage", "method": "LogText", "arg": "over" } ] } ],
        "children": [
          { "name": "Label", "components": [ { "type": "Text", "text": "Go", "raycastTarget": true } ] } ] },
      { "name": "Glass", "components": [ { "type": "RectTransform", "sizeDelta": [50, 50] },
        { "type": "Image", "raycastTarget": false } ] } ] } ] })",
                            &err))
      << err;
  game.step();
  // The centre of "Under" is covered by "Over" (a later canvas), with a non-target image on top.
  game.click("Back/Under");
  EXPECT_TRUE(game.log().contains("over"));
  EXPECT_FALSE(game.log().contains("under"));
  // Without this, the line logged by the first click would satisfy the next check.
  game.log().clear();
  // A label inside the button passes the click up to it.
  game.click("Front/Over/Label");
  EXPECT_TRUE(game.log().contains("over"));
  // Off the top button but on the lower one.
  game.log().clear();
  PointerEvent p;
  // An offset of 80 is beyond the 50-pixel half-size of "Over" but within the 100 of "Under", so
  // (480, 380) touches just the lower button. `p` keeps its default kind for the press and is
  // reused as the release at the same point.
  p.position = {400 + 80, 300 + 80};
  game.input().queuePointer(p);
  game.step();
  p.kind = PointerEvent::Kind::Release;
  game.input().queuePointer(p);
  game.step();
  EXPECT_TRUE(game.log().contains("under"));
  EXPECT_FALSE(game.log().contains("over"));
}

TEST_F(ButtonTest, ReleaseOffTheButtonIsNoClickAndColourTintFollowsTheState) {
  TestGame game;
  std::string err;
  // A fadeDuration of 0 lets the tint reach its full colour within one step, so exact colours can
  // be compared.
  ASSERT_TRUE(game.loadText(buttonScene(R"(, "colors": { "pressedColor": [1, 0, 0, 1], "fadeDuration": 0 })"), &err)) << err;
  game.step();
  auto* image = game.find("Canvas/Panel/Play")->getComponent<Graphic>();
  PointerEvent p;
  p.targetPath = "Canvas/Panel/Play";
  game.input().queuePointer(p);
  game.step();
  EXPECT_EQ(image->transitionTint, (Color{1, 0, 0, 1}));
  // Resetting the event drops targetPath, so the following move and release are placed by
  // position. The button spans x 320..480 and y 280..320, which leaves (10, 10) well outside it.
  p = {};
  p.kind = PointerEvent::Kind::Move;
  p.position = {10, 10};
  game.input().queuePointer(p);
  p.kind = PointerEvent::Kind::Release;
  game.input().queuePointer(p);
  game.step();
  EXPECT_FALSE(game.log().contains("Play pressed"));
  // Still focused by the press, so it shows the selected colour, no longer the pressed one.
  auto* button = game.find("Canvas/Panel/Play")->getComponent<Button>();
  EXPECT_EQ(button->currentState(), SelectionState::Selected);
  EXPECT_EQ(image->transitionTint, button->colors.selectedColor);
}

TEST_F(ButtonTest, MissingTargetPathIsLoggedNotFatal) {
  TestGame game;
  ASSERT_TRUE(game.loadText(buttonScene("")));
  game.step();
  // The step must survive a path that matches no object and name that path in the log.
  game.click("Canvas/Nowhere");
  EXPECT_TRUE(game.log().contains("Canvas/Nowhere"));
}

TEST_F(ButtonTest, SpriteSwapAndDisabledTintFollowTheState) {
  TestGame game;
  std::string err;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Swap", "components": [ { "type": "RectTransform", "sizeDelta": [100, 40] }, { "type": "Image", "sprite": "ui/button.png" },
      { "type": "Button", "transition": "SpriteSwap", "spriteState": { "pressedSprite": "ui/circle.png" } } ] },
    { "name": "Tint", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [100, 40] },
      { "type": "Image" }, { "type": "Button", "colors": { "disabledColor": [0.5, 0.5, 0.5, 0.5], "fadeDuration": 0 } } ] } ] } ] })",
                            &err))
      << err;
  game.step();
  auto* image = game.find("Canvas/Swap")->getComponent<Image>();
  // Read from the loaded component before the press, so the check after the release compares with
  // what the image really started with.
  const std::string normal = image->sprite.texture.path;
  PointerEvent p;
  p.targetPath = "Canvas/Swap";
  game.input().queuePointer(p);
  game.step();
  EXPECT_EQ(image->sprite.texture.path, "ui/circle.png");
  // `p` still carries targetPath, so the release lands on the pressed button, which ends up
  // selected. The spriteState sets just pressedSprite, hence the return to the original sprite.
  p.kind = PointerEvent::Kind::Release;
  game.input().queuePointer(p);
  game.step();
  EXPECT_EQ(image->sprite.texture.path, normal);  // selected has no sprite of its own

  auto* tint = game.find("Canvas/Tint")->getComponent<Button>();
  // Written straight to the field, with no setter call; the next step has to notice the change and
  // move both state and tint to disabled.
  tint->interactable = false;
  game.step();
  EXPECT_EQ(tint->currentState(), SelectionState::Disabled);
  EXPECT_EQ(game.find("Canvas/Tint")->getComponent<Image>()->transitionTint, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}
