// Click-sound components, the toggle's on / off objects, and the run-time colour theme kept in
// the preference store.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "test_game.h"
#include "ui_style/colour_theme.h"
#include "ui_style/ui_sound_feedback.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// Puts the given objects, a comma-separated JSON list, under one Canvas, which is why the tests
// look them up as "Canvas/...". A failed load is reported here with its error text, and the
// returned flag lets the caller stop with ASSERT_TRUE.
bool load(TestGame& g, const std::string& objects) {
  std::string err;
  bool ok = g.loadText(R"({ "format": 1, "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ],
    "children": [ )" + objects + " ] } ] }", &err);
  EXPECT_TRUE(ok) << err;
  return ok;
}
}  // namespace

// Runs the same checks for two component types, each in a fresh game, so both have to behave
// alike.
TEST(ClickSounds, EveryControlOnTheObjectPlaysTheClipThroughTheEffectsGroup) {
  for (const char* type : {"ButtonClickSound", "SelectableSoundHandler"}) {
    SCOPED_TRACE(type);
    TestGame g;
    ASSERT_TRUE(load(g, R"({ "name": "B", "components": [ { "type": "Image" }, { "type": "Button" }, { "type": "Toggle" },
        { "type": ")" + std::string(type) + R"(", "Clip": "Sounds/Effects/Clicks/ClickSound" } ] })"));
    // The scene lists no AudioSource. The sound component adds one and binds to the controls
    // during this frame, so nothing below holds before it.
    g.step();
    SceneObject* b = g.find("Canvas/B");
    auto* source = b->getComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->playOnCreate);
    EXPECT_FLOAT_EQ(source->spatialBlend, 0);
    ASSERT_NE(source->outputMixerGroup.get(), nullptr);
    EXPECT_EQ(source->outputMixerGroup->name, "Effects");
    EXPECT_FALSE(source->isPlaying());
    b->getComponent<Button>()->onClick.invoke();
    EXPECT_TRUE(source->isPlaying());
    // Without the stop, the sound started by the button would still be playing and the toggle
    // check would pass by itself.
    source->Stop();
    // Passing the opposite of the current value makes this a real change whatever state the toggle
    // started in.
    b->getComponent<Toggle>()->set(!b->getComponent<Toggle>()->isOn);
    EXPECT_TRUE(source->isPlaying());
  }
}

TEST(ClickSounds, AnEmptyClipBindsAndPlaysNothing) {
  TestGame g;
  ASSERT_TRUE(load(g, R"({ "name": "B", "components": [ { "type": "Image" }, { "type": "Button" }, { "type": "ButtonClickSound" } ] })"));
  g.step();
  // The source exists even with an empty clip; the click just must not start it.
  g.find("Canvas/B")->getComponent<Button>()->onClick.invoke();
  EXPECT_FALSE(g.find("Canvas/B")->getComponent<AudioSource>()->isPlaying());
}

TEST(TogleHandler, TheObjectsFollowTheToggleOnTheNextFrame) {
  TestGame g;
  ASSERT_TRUE(load(g, R"({ "name": "On" }, { "name": "Off" },
      { "name": "T", "components": [ { "type": "Image" }, { "type": "Toggle", "isOn": true },
        { "type": "TogleHandler", "OnOn": "Canvas/On", "OnOff": "Canvas/Off" } ] })"));
  g.step(2);
  // One object of the pair is inactive at each check, and findAny returns it all the same.
  EXPECT_TRUE(g.findAny("Canvas/On")->activeSelf());
  EXPECT_FALSE(g.findAny("Canvas/Off")->activeSelf());
  // Changing the toggle does not move the objects by itself; the step that follows does.
  g.find("Canvas/T")->getComponent<Toggle>()->set(false);
  g.step();
  EXPECT_FALSE(g.findAny("Canvas/On")->activeSelf());
  EXPECT_TRUE(g.findAny("Canvas/Off")->activeSelf());
}

// Loads three scenes in one game: appliers alone, appliers with a selector, and appliers alone
// again. The preference store belongs to the game and outlives each scene, which is how the last
// one still finds the colours.
TEST(ColourTheme, AppliersFollowTheStoredColoursAndKeepThemWithoutTheSelector) {
  TestGame g;
  const std::string appliers = R"(
      { "name": "Button", "components": [ { "type": "Image", "color": [0.5, 0.5, 0.5, 1] }, { "type": "Button" },
        { "type": "UI_ColorApply", "Type": 1 } ] },
      { "name": "Image", "components": [ { "type": "Image" }, { "type": "UI_ColorApply", "Inverted": true } ] },
      { "name": "Label", "components": [ { "type": "Text" }, { "type": "UI_ColorApply" } ] },
      { "name": "Kept", "components": [ { "type": "Text", "color": [1, 1, 1, 1] },
        { "type": "UI_ColorApply", "KeepUntilChosen": true } ] })";
  ASSERT_TRUE(load(g, appliers));
  g.step();
  // Nothing published yet: every key reads 0, fully transparent black, unless the applier waits.
  EXPECT_EQ(g.find("Canvas/Label")->getComponent<Text>()->color, (Color{0, 0, 0, 0}));
  // With KeepUntilChosen the applier leaves the scene's white alone while the store holds no
  // colours.
  EXPECT_EQ(g.find("Canvas/Kept")->getComponent<Text>()->color, (Color{1, 1, 1, 1}));
  ASSERT_TRUE(load(g, R"({ "name": "Selector", "components": [ { "type": "UI_ColorSelector", "SelectedColorBlock": {
      "MainColor": [0.2, 0.4, 0.6, 1], "SecondaryColor": [1, 0, 0, 1], "TextColor": [0, 1, 0, 1],
      "SecondaryTextColor": [0, 0, 1, 1] } } ] },)" + appliers));
  g.step(2);
  // Each channel has a float key of its own; this one is the green of MainColor.
  EXPECT_FLOAT_EQ(g.store().getFloat("MainColorG"), 0.4f);
  auto* button = g.find("Canvas/Button")->getComponent<Button>();
  // Type 1 takes SecondaryColor for the normal state and MainColor for the pressed state.
  EXPECT_EQ(button->colors.normalColor, (Color{1, 0, 0, 1}));  // secondary pair
  EXPECT_EQ(button->colors.pressedColor, (Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(g.find("Canvas/Button")->getComponent<Image>()->color, (Color{0.5f, 0.5f, 0.5f, 1}));  // buttons only
  // Inverted means one minus each channel of MainColor: 0.2, 0.4, 0.6 become 0.8, 0.6, 0.4. The
  // subtraction rounds, hence the tolerance.
  const Color inverted = g.find("Canvas/Image")->getComponent<Image>()->color;
  EXPECT_NEAR(inverted.r, 0.8f, 1e-5);
  EXPECT_NEAR(inverted.g, 0.6f, 1e-5);
  EXPECT_NEAR(inverted.b, 0.4f, 1e-5);
  // A later scene (or a restart: the store persists) without the selector keeps the choice.
  ASSERT_TRUE(load(g, appliers));
  g.step();
  // Both labels now show the stored TextColor, green. The waiting applier follows too, because a
  // choice has been published since the first scene.
  EXPECT_EQ(g.find("Canvas/Label")->getComponent<Text>()->color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(g.find("Canvas/Kept")->getComponent<Text>()->color, (Color{0, 1, 0, 1}));
}
