// The controls page: rows from the template, remapping keys and gamepad buttons, refusals,
// cancelling, reset, and what the store keeps across runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/controls_page.h"
#include "platform/core/files.h"
#include "platform/core/scene_object.h"
#include "platform/input/control_bindings.h"
#include "platform/store/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Exercises the controls page from a click on a row's button through the capture of the next key
// or gamepad button to the new label, the stored binding and the effect on the input system. The
// scene supplies a hidden row template, and the page is expected to make one row per action from
// it under Content. Tests open the page before using any row, since rows need a few frames to
// exist and be laid out. Later tests cover bindings read back from the store, unusable stored
// values and scenes that lack a reference.
constexpr int kPadY = 3, kPadBack = 4, kPadLeftStick = 7;

// The template sits beside Content, not in it, so the children of Content are the generated rows
// alone. Labels have raycastTarget off so that a click on them reaches the button behind.
const char* kControlsScene = R"({ "format": 1, "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Row", "active": false, "components": [ { "type": "RectTransform", "sizeDelta": [600, 40] } ], "children": [
      { "name": "Action", "components": [ { "type": "RectTransform", "anchoredPosition": [-200, 0] }, { "type": "Text", "raycastTarget": false } ] },
      { "name": "Keyboard", "components": [ { "type": "RectTransform", "anchoredPosition": [100, 0], "sizeDelta": [100, 30] },
          { "type": "Image" }, { "type": "Button" } ], "children": [
        { "name": "Label", "components": [ { "type": "RectTransform" }, { "type": "Text", "raycastTarget": false } ] } ] },
      { "name": "Gamepad", "components": [ { "type": "RectTransform", "anchoredPosition": [220, 0], "sizeDelta": [100, 30] },
          { "type": "Image" }, { "type": "Button" } ], "children": [
        { "name": "Label", "components": [ { "type": "RectTransform" }, { "type": "Text", "raycastTarget": false } ] } ] } ] },
    { "name": "Content", "components": [ { "type": "RectTransform", "sizeDelta": [600, 700] },
        { "type": "VerticalLayoutGroup" } ] },
    { "name": "Message", "components": [ { "type": "RectTransform", "anchoredPosition": [0, -320] }, { "type": "Text" } ] } ] },
  { "name": "Page", "components": [ { "type": "ControlsPage", "RowTemplate": "Canvas/Row", "Content": "Canvas/Content",
      "Message": "Canvas/Message" } ] } ] })";

struct ControlsGame : TestGame {
  void open() {
    std::string errors;
    ASSERT_TRUE(loadText(kControlsScene, &errors)) << errors;
    step(3);  // rows are made on the first frame and laid out on the next
  }
  // Rows are found by name, "Row_" followed by the action, so "Row_Handbrake/Keyboard/Label" is
  // the key shown for Handbrake. A missing row gives a text that fails the comparison instead of a
  // null access.
  std::string label(const std::string& action, const char* column) {
    SceneObject* o = find("Canvas/Content/Row_" + action + "/" + column + "/Label");
    return o ? o->getComponent<Text>()->text : "(no row)";
  }
  std::string message() { return find("Canvas/Message")->getComponent<Text>()->text; }
  // This is a real click on the button's place on the canvas, so it depends on the layout that
  // open() waits for.
  void capture(const std::string& action, const char* column) { click("Canvas/Content/Row_" + action + "/" + column); }
  // Press and release each get a frame of their own, so the input system sees the key go down and
  // come up before the next action.
  void pressKey(Key k) {
    press(k);
    step();
    release(k);
    step();
  }
  void pressPad(int b) {
    input().queueGamepadButton(b, true);
    step();
    input().queueGamepadButton(b, false);
    step();
  }
  // The button is read while the key is held, and the key is released before returning, so one
  // call leaves nothing pressed for the next.
  bool handbrakeOn(Key k) {
    press(k);
    step();
    bool on = input().getButton("Handbrake");
    release(k);
    step();
    return on;
  }
};

}  // namespace

TEST(ControlsPage, OneRowPerActionWithItsNameAndBindings) {
  ControlsGame g;
  g.open();
  EXPECT_EQ(g.find("Canvas/Content")->children().size(), controlActions().size());
  EXPECT_EQ(g.find("Canvas/Content/Row_Handbrake/Action")->getComponent<Text>()->text, "Handbrake");
  EXPECT_EQ(g.label("Handbrake", "Keyboard"), "Space");
  EXPECT_EQ(g.label("Handbrake", "Gamepad"), "X");
  EXPECT_EQ(g.label("SteerLeft", "Keyboard"), "Left / A");
  EXPECT_FALSE(g.find("Canvas/Content/Row_Submit/Keyboard")->getComponent<Button>()->interactable)
      << "Return always confirms in menus";
  EXPECT_EQ(g.label("Submit", "Keyboard"), "Return");
  EXPECT_FALSE(g.findAny("Canvas/Row")->activeSelf()) << "the template stays hidden";
}

TEST(ControlsPage, RemapRefuseConflictCancelAndReset) {
  ControlsGame g;
  g.open();
  g.capture("Handbrake", "Keyboard");
  EXPECT_EQ(g.message(), "Press a key for Handbrake (Escape cancels)");
  EXPECT_TRUE(g.input().capturing());
  g.pressKey(Key::LeftShift);
  EXPECT_FALSE(g.input().capturing());
  EXPECT_EQ(g.label("Handbrake", "Keyboard"), "LeftShift");
  EXPECT_EQ(g.store().getString("Binding.Keyboard.Handbrake"), "LeftShift");
  // The remap replaces the default instead of adding to it: LeftShift now works the handbrake and
  // Space no longer does.
  EXPECT_TRUE(g.handbrakeOn(Key::LeftShift));
  EXPECT_FALSE(g.handbrakeOn(Key::Space));

  // One key, two driving actions: refused, and Nitro keeps Q.
  g.capture("Nitro", "Keyboard");
  // LeftShift belongs to Handbrake since the step above, so this is a conflict. The refusal must
  // leave no trace in the store either.
  g.pressKey(Key::LeftShift);
  EXPECT_EQ(g.message(), "LeftShift is already used by Handbrake");
  EXPECT_EQ(g.label("Nitro", "Keyboard"), "Q");
  EXPECT_FALSE(g.store().hasKey("Binding.Keyboard.Nitro"));

  // A key of another context is free: Escape's action is a menu one, but Escape is the back key.
  g.capture("Camera", "Keyboard");
  // Press and release are split here, unlike in pressKey(), because the checks must run in the
  // very frame in which Escape goes down.
  g.press(Key::Escape);
  g.step();
  EXPECT_FALSE(g.input().getKeyDown(Key::Escape)) << "the cancel reaches no back handler";
  EXPECT_FALSE(g.input().getButtonDown("Back"));
  g.release(Key::Escape);
  g.step();
  EXPECT_EQ(g.message(), "Cancelled");
  EXPECT_EQ(g.label("Camera", "Keyboard"), "C");

  // Gamepad column: a button, a refusal, and Back cancels.
  g.capture("Nitro", "Gamepad");
  EXPECT_EQ(g.message(), "Press a gamepad button for Nitro (Back or Escape cancels)");
  g.pressPad(kPadY);
  EXPECT_EQ(g.message(), "Y is already used by Camera");
  g.capture("Nitro", "Gamepad");
  g.pressPad(kPadLeftStick);
  EXPECT_EQ(g.label("Nitro", "Gamepad"), "LeftStick");
  EXPECT_EQ(g.store().getString("Binding.Gamepad.Nitro"), "LeftStick");
  // After a capture the button has to be pressed afresh to act; this press shows that LeftStick
  // now triggers Nitro.
  g.input().queueGamepadButton(kPadLeftStick, true);
  g.step();
  EXPECT_TRUE(g.input().getButtonDown("Nitro"));
  g.input().queueGamepadButton(kPadLeftStick, false);
  g.step();
  g.capture("Camera", "Gamepad");
  g.pressPad(kPadBack);
  EXPECT_EQ(g.message(), "Cancelled");
  EXPECT_EQ(g.label("Camera", "Gamepad"), "Y");

  // While waiting, a key of the wrong device is swallowed and the wait goes on.
  g.capture("Camera", "Gamepad");
  g.pressKey(Key::K);
  EXPECT_TRUE(g.input().capturing());
  // The wait is still on after the swallowed key, so the page's own cancel ends it before the
  // reset is tried.
  g.find("Page")->getComponent<ControlsPage>()->CancelCapture();
  EXPECT_FALSE(g.input().capturing());

  // Handbrake goes from LeftShift to Space and Nitro from LeftStick to RightShoulder. The stored
  // keys are removed, not overwritten with the defaults, so an untouched control has no entry.
  ASSERT_TRUE(callOperation(*g.find("Page"), "ControlsPage", "ResetToDefaults", Variant()));
  EXPECT_EQ(g.message(), "Every control is back on its default");
  EXPECT_EQ(g.label("Handbrake", "Keyboard"), "Space");
  EXPECT_EQ(g.label("Nitro", "Gamepad"), "RightShoulder");
  EXPECT_FALSE(g.store().hasKey("Binding.Keyboard.Handbrake"));
  EXPECT_FALSE(g.store().hasKey("Binding.Gamepad.Nitro"));
  EXPECT_TRUE(g.handbrakeOn(Key::Space));
}

TEST(ControlsPage, LeavingThePageWhileWaitingLetsInputThroughAgain) {
  ControlsGame g;
  g.open();
  g.capture("Handbrake", "Keyboard");
  // Hiding the page has to end the capture; otherwise the Space press below would be swallowed as
  // the awaited key.
  g.find("Page")->setActive(false);
  g.step();
  EXPECT_FALSE(g.input().capturing());
  EXPECT_TRUE(g.handbrakeOn(Key::Space));
}

TEST(ControlBindings, ARemappedKeySurvivesANewEngineOnTheSameDataFolder) {
  const std::string kept = (std::filesystem::temp_directory_path() / "zelk-bindings-run").string();
  // A folder left by an earlier run would bring its own bindings, so the test starts by emptying
  // it.
  std::filesystem::remove_all(kept);
  std::filesystem::create_directories(kept);
  {
    // The inner block ends the first game before the second one is made, while the copied files
    // stay in the separate folder.
    ControlsGame g;
    g.open();
    g.capture("Handbrake", "Keyboard");
    g.pressKey(Key::B);
    ASSERT_EQ(g.store().getString("Binding.Keyboard.Handbrake"), "B");
    // The store as a killed game leaves it (write-ahead log included).
    for (const auto& f : std::filesystem::directory_iterator(g.dataDir()))
      std::filesystem::copy(f.path(), kept + "/" + f.path().filename().string());
  }
  ControlsGame next;
  // The copied store is put in before the page opens, so that the bindings are read from it.
  next.engine().setService<Preferences>(Preferences::open(kept + "/prefs.db"));
  next.open();
  EXPECT_EQ(next.label("Handbrake", "Keyboard"), "B");
  EXPECT_TRUE(next.handbrakeOn(Key::B));
  EXPECT_FALSE(next.handbrakeOn(Key::Space));
  std::filesystem::remove_all(kept);
}

TEST(ControlBindings, BadStoredBindingsAreIgnoredWithALogLineAndTheDefaultKept) {
  struct Case {
    const char* key;
    Preferences::Value value;
    const char* action;
    const char* device;
    const char* shown;
  };
  // The values fail for different reasons: an unknown key name, a number instead of a name, a key
  // another driving action holds, the cancel key, a name that is no gamepad button, and an action
  // whose key cannot be changed.
  const Case cases[] = {
      {"Binding.Keyboard.Handbrake", std::string("Banana"), "Handbrake", "Keyboard", "Space"},
      {"Binding.Keyboard.Handbrake", 7, "Handbrake", "Keyboard", "Space"},
      {"Binding.Keyboard.Nitro", std::string("Space"), "Nitro", "Keyboard", "Q"},  // Handbrake's key
      {"Binding.Keyboard.Camera", std::string("Escape"), "Camera", "Keyboard", "C"},
      {"Binding.Gamepad.Nitro", std::string("Z"), "Nitro", "Gamepad", "RightShoulder"},
      {"Binding.Keyboard.Submit", std::string("K"), "Submit", "Keyboard", "Return"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ControlsGame g;
    // The value holds either an integer or a string, and each must go in through its own setter,
    // since the stored type is part of what is tested.
    if (auto* i = std::get_if<int>(&c.value)) g.store().setInt(c.key, *i);
    else g.store().setString(c.key, std::get<std::string>(c.value));
    g.open();
    EXPECT_EQ(g.label(c.action, c.device), c.shown);
    EXPECT_TRUE(g.log().contains(std::string("Controls: ignoring stored ") + c.key));
  }
  // A good stored value next to a bad one still applies.
  ControlsGame g;
  g.store().setString("Binding.Keyboard.Handbrake", "Banana");
  g.store().setString("Binding.Keyboard.Nitro", "LeftControl");
  g.open();
  EXPECT_EQ(g.label("Nitro", "Keyboard"), "LeftControl");
  // Values are judged one by one: "Banana" is dropped and Handbrake stays on Space, while
  // LeftControl is taken for Nitro.
  EXPECT_TRUE(g.handbrakeOn(Key::Space));
}

TEST(ControlsPage, ASceneWithoutItsReferencesFailsToLoadNamingTheField) {
  for (const char* field : {"RowTemplate", "Content", "Message"}) {
    ControlsGame g;
    std::string scene = kControlsScene;
    const std::string entry = std::string("\"") + field + "\": ";
    size_t at = scene.find(entry);
    ASSERT_NE(at, std::string::npos) << field;
    // Renaming the entry, for example to "UnusedContent", leaves valid JSON, so the load fails for
    // the missing reference and not for a syntax error. The search text includes the colon, so an
    // object merely named "Content" is not hit.
    scene.replace(at, entry.size(), std::string("\"Unused") + field + "\": ");
    std::string errors;
    EXPECT_FALSE(g.loadText(scene, &errors)) << field;
    EXPECT_NE(errors.find(std::string("ControlsPage.") + field), std::string::npos) << errors;
  }
}
