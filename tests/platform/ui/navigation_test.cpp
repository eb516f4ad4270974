// Keyboard and gamepad navigation through the running engine: focus on open, moving by screen
// position, submit and cancel, skipped controls, the HUD left to the car, the focus frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/sdl_input.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_module.h"
#include "ui_test_util.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// A closing panel of the shipped scenes fades out for 0.15 s and is off after that.
constexpr double kFadeOut = 0.2;

// A button at (x, y) canvas units from the centre that logs "<name> pressed".
std::string button(const std::string& name, int x, int y, const std::string& extra = "", bool active = true) {
  return R"({ "name": ")" + name + R"(", )" + (active ? "" : R"("active": false, )") + R"("components": [
      { "type": "RectTransform", "sizeDelta": [160, 50], "anchoredPosition": [)" + std::to_string(x) + "," +
         std::to_string(y) + R"(] },
      { "type": "Image" },
      { "type": "Button" )" + extra + R"(, "onClick": [
        { "target": "Console", "component": "LogMessage", "method": "LogText", "arg": ")" + name + R"( pressed" } ] } ] })";
}

// A pause-like dialog: a dimmer over the whole screen holding Resume on top and Restart, Home
// below (Restart left of centre, Home further right).
std::string dialog(const std::string& resume = "", const std::string& restart = "", bool restartActive = true,
                   const std::string& panelExtra = "") {
  return onCanvas(R"({ "name": "Dim", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image", "color": [0, 0, 0, 0.5] } )" + panelExtra + R"( ], "children": [ )" +
                  button("Resume", 0, 100, resume) + "," + button("Restart", -100, -50, restart, restartActive) + "," +
                  button("Home", 200, -50) + "] }");
}

// Driving HUD: buttons in the corners and no panel over the screen.
std::string hud(const std::string& pauseExtra = "") {
  return onCanvas(button("Pause", -300, 250, pauseExtra) + "," + button("Reset", 300, 250));
}

SDL_Event padButton(SDL_GameControllerButton b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = 7;
  e.cbutton.button = uint8_t(b);
  return e;
}
SDL_Event padAxis(SDL_GameControllerAxis a, int16_t v) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = 7;
  e.caxis.axis = uint8_t(a);
  e.caxis.value = v;
  return e;
}

struct PadGame : TestGame {
  void send(const SDL_Event& e) { engine().module<SdlInput>()->handleEvent(e); }
  void tapPad(SDL_GameControllerButton b) {
    send(padButton(b, true));
    step();
    send(padButton(b, false));
    step();
  }
};

std::string focusedName(TestGame& g) {
  UiBehaviour* s = UiModule::of(g.engine())->selected();
  return s ? s->object().name() : "";
}

}  // namespace

class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::set(800, 600); }
};

TEST_F(NavigationTest, KeysMoveByScreenPositionAndSubmitClicks) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    Key submit;
    const char* pressed;
  } cases[] = {
      {"top-most is focused on open", {}, Key::Return, "Resume pressed"},
      {"down picks the nearest below", {Key::Down}, Key::Return, "Restart pressed"},
      {"right along the row, Space submits", {Key::Down, Key::Right}, Key::Space, "Home pressed"},
      {"round trip", {Key::Down, Key::Right, Key::Left, Key::Up}, Key::Return, "Resume pressed"},
      {"no neighbour keeps the focus", {Key::Up, Key::Up}, Key::Return, "Resume pressed"},
      {"WASD", {Key::S, Key::D}, Key::Space, "Home pressed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame game;
    std::string err;
    ASSERT_TRUE(game.loadText(dialog(), &err)) << err;
    game.step();
    for (Key k : c.keys) game.tap(k);
    game.tap(c.submit);
    EXPECT_EQ(game.log().count(c.pressed), 1);
    int pressedAny = game.log().count("Resume pressed") + game.log().count("Restart pressed") +
                     game.log().count("Home pressed");
    EXPECT_EQ(pressedAny, 1);
  }
}

TEST_F(NavigationTest, UnusableControlsAreSkipped) {
  struct Case {
    const char* name;
    std::string resume, restart;
    bool restartActive;
    std::vector<Key> keys;
    const char* pressed;
  } cases[] = {
      {"non-interactable neighbour", "", R"(, "interactable": false)", true, {Key::Down}, "Home pressed"},
      {"inactive neighbour", "", "", false, {Key::Down}, "Home pressed"},
      {"non-interactable top is not focused on open", R"(, "interactable": false)", "", true, {}, "Restart pressed"},
      {"selectOnOpen wins over the top-most", "", R"(, "selectOnOpen": true)", true, {}, "Restart pressed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame game;
    std::string err;
    ASSERT_TRUE(game.loadText(dialog(c.resume, c.restart, c.restartActive), &err)) << err;
    game.step();
    for (Key k : c.keys) game.tap(k);
    game.tap(Key::Return);
    EXPECT_EQ(game.log().count(c.pressed), 1);
  }

  // The focused control turning non-interactable hands the focus back to the screen's first.
  TestGame game;
  ASSERT_TRUE(game.loadText(dialog()));
  game.step();
  game.tap(Key::Down);
  ASSERT_EQ(focusedName(game), "Restart");
  game.find("Canvas/Dim/Restart")->getComponent<Button>()->SetInteractable(false);
  game.step();
  EXPECT_EQ(focusedName(game), "Resume");
  game.tap(Key::Return);
  EXPECT_EQ(game.log().count("Restart pressed"), 0);
  EXPECT_EQ(game.log().count("Resume pressed"), 1);
}

TEST_F(NavigationTest, GamepadThroughTheInputLayer) {
  PadGame game;
  std::string err;
  ASSERT_TRUE(game.loadText(dialog(), &err)) << err;
  game.step();
  game.tapPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focusedName(game), "Restart");

  // The stick held right steps once, then repeats only after the delay; Home is the last one.
  game.send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
  game.step();
  EXPECT_EQ(focusedName(game), "Home");
  game.send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0));
  game.step();
  game.send(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767));  // stick up
  game.stepSeconds(UiModule::kRepeatDelay * 0.5);
  EXPECT_EQ(focusedName(game), "Resume");
  game.send(padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0));
  game.step();

  game.tapPad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(game.log().count("Resume pressed"), 1);

  // B in a menu is the back key (Escape and Back) one frame later.
  game.send(padButton(SDL_CONTROLLER_BUTTON_B, true));
  game.step();
  game.step();
  EXPECT_TRUE(game.input().getKeyDown(Key::Escape));
  EXPECT_TRUE(game.input().getKeyDown(Key::Back));
}

TEST_F(NavigationTest, HeldDirectionRepeatsAfterTheDelay) {
  TestGame game;
  ASSERT_TRUE(game.loadText(onCanvas(R"({ "name": "Dim", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image" } ], "children": [ )" + button("L0", -300, 0) + "," + button("L1", -100, 0) + "," +
                                     button("L2", 100, 0) + "," + button("L3", 300, 0) + "] }")));
  game.step();
  game.press(Key::Right);
  game.step();
  EXPECT_EQ(focusedName(game), "L1");
  game.stepSeconds(UiModule::kRepeatDelay - 0.05);
  EXPECT_EQ(focusedName(game), "L1");
  game.stepSeconds(0.1);
  EXPECT_EQ(focusedName(game), "L2");
  game.stepSeconds(UiModule::kRepeatInterval);
  EXPECT_EQ(focusedName(game), "L3");
  game.release(Key::Right);
  game.step();
}

TEST_F(NavigationTest, DrivingHudKeepsArrowsSpaceAndPadForTheCar) {
  PadGame game;
  ASSERT_TRUE(game.loadText(hud()));
  game.step();
  game.press(Key::Right);
  game.press(Key::Up);
  game.step();
  EXPECT_FLOAT_EQ(game.input().getAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(game.input().getAxis("Vertical"), 1.0f);
  game.release(Key::Right);
  game.release(Key::Up);
  game.tap(Key::Space);
  game.tap(Key::Return);
  game.tapPad(SDL_CONTROLLER_BUTTON_A);
  game.tapPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_FALSE(UiModule::of(game.engine())->menuOpen());
  EXPECT_EQ(focusedName(game), "");
  EXPECT_FALSE(game.log().contains("pressed"));

  // A tip marked selectOnOpen over the driving view: Return and A press it, Space and the
  // arrows stay with the car. It takes the focus from a HUD button clicked before.
  PadGame tip;
  ASSERT_TRUE(tip.loadText(hud(R"(, "selectOnOpen": true)")));
  tip.step();
  tip.click("Canvas/Reset");
  tip.tap(Key::Space);
  tip.tap(Key::Right);
  EXPECT_EQ(focusedName(tip), "Pause");
  EXPECT_EQ(tip.log().count("Pause pressed"), 0);
  tip.tap(Key::Return);
  tip.tapPad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(tip.log().count("Pause pressed"), 2);
}

TEST_F(NavigationTest, FocusFrameShowsOnlyWhileNavigating) {
  TestGame game;
  ASSERT_TRUE(game.loadText(dialog()));
  game.step();
  auto vertices = [&] { return game.engine().service<UiDrawList>()->vertices.size(); };
  size_t plain = vertices();
  EXPECT_EQ(focusedName(game), "Resume");  // focused on open, but not shown yet
  EXPECT_FALSE(UiModule::of(game.engine())->navigating());
  game.tap(Key::Down);
  EXPECT_TRUE(UiModule::of(game.engine())->navigating());
  EXPECT_EQ(vertices(), plain + 24);  // four bars of two triangles
  // A pointer press hides it again; the click still works as always.
  game.click("Canvas/Dim/Home");
  EXPECT_EQ(game.log().count("Home pressed"), 1);
  EXPECT_FALSE(UiModule::of(game.engine())->navigating());
  EXPECT_EQ(vertices(), plain);
}

TEST_F(NavigationTest, InputFieldIsPassedOverUntilSubmitted) {
  TestGame game;
  ASSERT_TRUE(game.loadText(onCanvas(R"({ "name": "Dim", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image" } ], "children": [
      { "name": "Name", "components": [ { "type": "RectTransform", "sizeDelta": [300, 50], "anchoredPosition": [0, 100] },
        { "type": "Image" }, { "type": "InputField" } ] }, )" + button("Save", 0, -50) + "] }")));
  game.step();
  auto* field = game.find("Canvas/Dim/Name")->getComponent<InputField>();
  EXPECT_EQ(focusedName(game), "Name");
  EXPECT_FALSE(field->isFocused());  // focused by navigation: no typing yet, no on-screen keyboard
  game.tap(Key::Return);
  ASSERT_TRUE(field->isFocused());
  game.input().queueText("Sam");
  game.tap(Key::S);  // typing, not a move down
  game.tap(Key::Return);
  EXPECT_EQ(field->text, "Sam");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(focusedName(game), "Name");  // still there to move on from
  game.tap(Key::Down);
  game.tap(Key::Return);
  EXPECT_EQ(game.log().count("Save pressed"), 1);
}

TEST_F(NavigationTest, ShortcutPressesAHudButtonUnlessAMenuCoversIt) {
  PadGame game;
  ASSERT_TRUE(game.loadText(onCanvas(button("Pause", -300, 250, R"(, "shortcut": "Pause")") + R"(,
      { "name": "Dim", "active": false, "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Image" } ], "children": [ )" + button("Resume", 0, 0) + "] }")));
  game.step();
  game.tap(Key::P);
  game.tapPad(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(game.log().count("Pause pressed"), 2);
  game.find("Canvas")->children().back()->setActive(true);  // the pause menu now covers the HUD
  game.step();
  game.tap(Key::P);
  game.tapPad(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(game.log().count("Pause pressed"), 2);
}

TEST_F(NavigationTest, StuntLevelScreensWithKeysOnly) {
  TestGame game;
  game.store().setInt("SelectedLevel", 0);
  game.store().setInt("firstTime", 2);
  ASSERT_TRUE(game.loadScene("StuntLevels"));
  game.step();
  ASSERT_NE(game.find("Canvas/ObjectiveScreen"), nullptr);
  game.tap(Key::Return);
  game.stepSeconds(kFadeOut);
  EXPECT_EQ(game.find("Canvas/ObjectiveScreen"), nullptr);
  EXPECT_FLOAT_EQ(game.engine().time().timeScale(), 1.0f);

  // The welcome tip shows over the driving view with its button focused: Space (the
  // handbrake) leaves it, Return takes it.
  game.stepSeconds(1.5);
  ASSERT_NE(game.find("Canvas/TutorialUI/Step0"), nullptr);
  game.tap(Key::Space);
  EXPECT_FALSE(game.log().contains("Tutorial step 0 done"));
  game.tap(Key::Return);
  EXPECT_TRUE(game.log().contains("Tutorial step 0 done"));

  // P pauses; the pause menu opens on Resume and Return resumes.
  game.tap(Key::P);
  ASSERT_NE(game.find("Canvas/PauseScreen"), nullptr);
  EXPECT_EQ(focusedName(game), "Resume");
  game.tap(Key::Return);
  game.stepSeconds(kFadeOut);
  EXPECT_EQ(game.find("Canvas/PauseScreen"), nullptr);
  EXPECT_FLOAT_EQ(game.engine().time().timeScale(), 1.0f);

  // R presses the HUD's reset: a car on its roof is set back on its wheels.
  SceneObject* car = game.find("Vehicles/Sedan");
  car->setPositionAndRotation(car->position(), Quat::euler(0, 0, 180));
  game.tap(Key::R);
  EXPECT_GT(car->up().y, 0.9f);
}

TEST_F(NavigationTest, GateIsBoughtWithReturnAndTheShortfallDialogClosedWithIt) {
  struct Case {
    int coins;
    bool bought;
  } cases[] = {{499, false}, {600, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    TestGame game;
    game.store().setInt("SelectedLevel", 3);
    game.store().setInt("TotalCoins", c.coins);
    ASSERT_TRUE(game.loadScene("StuntLevels"));
    game.step(2);
    game.tap(Key::Return);  // the objective's OK
    SceneObject* gate = game.findAny("Levels/Level3/Track/GateLane/Gate");
    ASSERT_NE(gate, nullptr);
    game.find("Vehicles/Sedan")->setPositionAndRotation(gate->position(), Quat());
    game.stepSeconds(0.3);
    ASSERT_NE(game.find("Canvas/GatePanel/Window/Locked"), nullptr);
    EXPECT_EQ(focusedName(game), "Unlock");
    game.tap(Key::Return);
    game.step(2);
    EXPECT_EQ(game.store().getInt("TotalCoins"), c.bought ? c.coins - 500 : c.coins);
    EXPECT_EQ(game.findAny("Levels/Level3/Track/GateLane/Bars") == nullptr, c.bought);
    if (!c.bought) {
      ASSERT_NE(game.find("Canvas/LackCoinsDialog"), nullptr);
      game.tap(Key::Return);
      game.stepSeconds(kFadeOut);
      EXPECT_EQ(game.find("Canvas/LackCoinsDialog"), nullptr);
    }
  }
}

TEST_F(NavigationTest, FocusMovedIntoAScrollViewScrollsItIntoView) {
  // A 200-unit-high view over a list of six buttons 70 units apart: the lower three start hidden.
  std::string items;
  for (int i = 0; i < 6; ++i) items += (i ? "," : "") + button("I" + std::to_string(i), 0, 175 - 70 * i);
  TestGame game;
  std::string err;
  ASSERT_TRUE(game.loadText(onCanvas(R"({ "name": "Dim", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image" } ], "children": [
      { "name": "View", "components": [ { "type": "RectTransform", "sizeDelta": [300, 200] }, { "type": "RectMask2D" },
          { "type": "ScrollRect", "content": "Canvas/Dim/View/List", "horizontal": false, "movementType": "Clamped",
            "inertia": false } ],
        "children": [ { "name": "List", "components": [ { "type": "RectTransform", "anchorMin": [0, 1],
          "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 420] } ], "children": [ )" + items + "] } ] } ] }"),
                            &err))
      << err;
  game.step();
  ASSERT_EQ(focusedName(game), "I0");
  auto* view = game.find("Canvas/Dim/View")->getComponent<RectTransform>();
  for (int i = 1; i < 6; ++i) {
    SCOPED_TRACE(i);
    game.tap(Key::Down);
    ASSERT_EQ(focusedName(game), "I" + std::to_string(i));
    Rect shown = view->screenBounds(), item = game.find("Canvas/Dim/View/List/I" + std::to_string(i))
                                                   ->getComponent<RectTransform>()->screenBounds();
    EXPECT_GE(item.y, shown.y - 0.5f);
    EXPECT_LE(item.yMax(), shown.yMax() + 0.5f);
  }
  game.tap(Key::Return);
  EXPECT_EQ(game.log().count("I5 pressed"), 1);
}
