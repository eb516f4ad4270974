// The authoring pass of ZELKUIStyleApply on scene JSON, checked by loading the result into the
// running engine; and the play-mode sound binding.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/core/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/effects.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "test_game.h"
#include "ui_style/style_authoring.h"
#include "ui_style/zelk_ui_style_apply.h"

using namespace zelk;
using namespace zelk::test;
using ojson = nlohmann::ordered_json;

namespace {

std::shared_ptr<ZELKUIStyle> testTheme() {
  auto t = ZELKUIStyle::parse("test.json", R"({ "format": 1, "type": "ZELKUIStyle",
    "TextStyles": [ { "stylename": "Plain" },
                    { "stylename": "Big", "FontSize": 40, "fontStyle": 1, "color": [1, 0, 0, 1], "RichText_sync": false,
                      "ShadowEffect": { "enabled": true, "EffectDistance": [3, -3] } } ],
    "ButtonStyles": [ { "stylename": "Go", "colorBlock": { "normalColor": [0, 1, 0, 1] }, "PressedTrigger": "Push",
                        "Sound": { "eventSoundSource": { "enabled": true, "Clip": "Sounds/Effects/Clicks/ClickSound",
                                                         "Volume": 0.5 } } } ],
    "SliderStyles": [ { "stylename": "Vol", "MinValue": -80, "MaxValue": 0, "value": -10 } ] })");
  EXPECT_NE(t, nullptr);
  return t;
}

ojson scene(const std::string& objects) {
  return ojson::parse(R"({ "format": 1, "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ],
    "children": [ )" + objects + " ] } ] }");
}

ojson& object(ojson& s, int i) { return s["objects"][0]["children"][size_t(i)]; }

struct Loaded {
  TestGame game;
  explicit Loaded(const ojson& s) {
    Screen::set(800, 600);
    std::string err;
    EXPECT_TRUE(game.loadText(s.dump(), &err)) << err;
  }
};

}  // namespace

TEST(StyleAuthoring, TextRecordsWriteOnlyTheirSwitchedPropertiesAndTheEffects) {
  TestGame loaders;  // the asset loaders the theme's clip is checked with
  auto theme = testTheme();
  ASSERT_NE(theme, nullptr);
  ojson s = scene(R"({ "name": "Label", "components": [ { "type": "Text", "text": "Hi", "supportRichText": false },
      { "type": "Outline" }, { "type": "ZELKUIStyleApply", "Type": 1, "selectedStyleIndex": 1 } ] })");
  StyleAuthoring pass(*theme);
  EXPECT_EQ(pass.applyUntilStable(s).size(), 1u);
  EXPECT_TRUE(pass.applyOnce(s).empty());  // a second pass changes nothing
  EXPECT_EQ(object(s, 0)["components"][1]["type"], "ZELKUIStyleApply");  // the outline before it was removed
  EXPECT_EQ(object(s, 0)["components"][1]["selectedStyleNames"], ojson::parse(R"(["Plain", "Big"])"));
  Loaded l(s);
  SceneObject* label = l.game.find("Canvas/Label");
  auto* text = label->getComponent<Text>();
  EXPECT_EQ(text->fontSize, 40);
  EXPECT_EQ(text->fontStyle, FontStyle::Bold);
  EXPECT_EQ(text->color, (Color{1, 0, 0, 1}));
  EXPECT_FALSE(text->supportRichText);  // switch off: its own value stays
  EXPECT_EQ(text->text, "Hi");
  // The drop shadow is added beside the outline, which the disabled outline record removes.
  EXPECT_EQ(label->getComponent<Outline>(), nullptr);
  ASSERT_NE(label->getComponent<Shadow>(), nullptr);
  EXPECT_EQ(label->getComponent<Shadow>()->effectDistance, (Vec2{3, -3}));
}

TEST(StyleAuthoring, APassStopsWithoutChangesWhenItCannotApply) {
  TestGame loaders;  // the asset loaders the theme's clip is checked with
  auto theme = testTheme();
  ASSERT_NE(theme, nullptr);
  const char* cases[] = {
      R"({ "name": "A", "components": [ { "type": "Text" }, { "type": "ZELKUIStyleApply", "Type": 1, "selectedStyleIndex": 5 } ] })",
      R"({ "name": "A", "components": [ { "type": "Text" }, { "type": "ZELKUIStyleApply", "Type": 1, "selectedStyleIndex": -1 } ] })",
      R"({ "name": "A", "components": [ { "type": "Image" }, { "type": "ZELKUIStyleApply", "Type": 2 } ] })",   // no image styles
      R"({ "name": "A", "components": [ { "type": "Image" }, { "type": "ZELKUIStyleApply", "Type": 1 } ] })",   // no text label
      R"({ "name": "A", "components": [ { "type": "Text" }, { "type": "ZELKUIStyleApply", "Type": 10 } ] })",   // no such kind
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    ojson s = scene(c);
    const ojson before = s;
    EXPECT_TRUE(StyleAuthoring(*theme).applyUntilStable(s).empty());
    EXPECT_EQ(s, before);
  }
}

TEST(StyleAuthoring, AButtonGetsItsColoursKeepsItsSelectedStateAndGainsAConfiguredClickSource) {
  TestGame loaders;  // the asset loaders the theme's clip is checked with
  auto theme = testTheme();
  ASSERT_NE(theme, nullptr);
  ojson s = scene(R"({ "name": "Go", "components": [ { "type": "Image" },
      { "type": "Button", "colors": { "selectedColor": [0.1, 0.2, 0.3, 1] }, "animationTriggers": { "selectedTrigger": "Mine" } },
      { "type": "Animator" }, { "type": "ZELKUIStyleApply", "Type": 3 } ] })");
  LogCapture log;
  StyleAuthoring pass(*theme);
  pass.applyOnce(s);  // the first pass adds the source, the second sets it
  EXPECT_TRUE(log.contains("Source 1 Init"));
  EXPECT_TRUE(log.contains("Call Task On Click After Button Pressed"));
  pass.applyUntilStable(s);
  Loaded l(s);
  SceneObject* go = l.game.find("Canvas/Go");
  auto* b = go->getComponent<Button>();
  EXPECT_EQ(b->colors.normalColor, (Color{0, 1, 0, 1}));
  EXPECT_EQ(b->colors.selectedColor, (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(b->animationTriggers.pressedTrigger, "Push");
  EXPECT_EQ(b->animationTriggers.selectedTrigger, "Mine");
  auto* source = go->getComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  EXPECT_FALSE(source->playOnCreate);
  auto* apply = go->getComponent<ZELKUIStyleApply>();
  EXPECT_EQ(apply->Source1.get(), source);
  // Play mode: the click plays the prepared source.
  l.game.step();
  b->onClick.invoke();
  EXPECT_TRUE(l.game.log().contains("You have clicked the button!"));
}

TEST(StyleAuthoring, ASliderTakesItsRangeAndValue) {
  TestGame loaders;  // the asset loaders the theme's clip is checked with
  auto theme = testTheme();
  ASSERT_NE(theme, nullptr);
  ojson s = scene(R"({ "name": "Vol", "components": [ { "type": "Slider" }, { "type": "ZELKUIStyleApply", "Type": 5 } ] })");
  StyleAuthoring(*theme).applyUntilStable(s);
  Loaded l(s);
  auto* slider = l.game.find("Canvas/Vol")->getComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->minValue, -80);
  EXPECT_FLOAT_EQ(slider->maxValue, 0);
  EXPECT_FLOAT_EQ(slider->value, -10);
}

TEST(StyleDemoScene, ItsStyledButtonClicksWithASoundAndItsDialogAnimatesAway) {
  TestGame g;
  Screen::set(1280, 720);
  ASSERT_TRUE(g.loadScene("StyleDemo"));
  g.stepSeconds(0.6);  // the show animation has ended
  SceneObject* dialog = g.find("Canvas/Dialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_NEAR(dialog->localScale().x, 1, 1e-3);
  g.click("Canvas/Dialog/Play");
  EXPECT_TRUE(g.log().contains("You have clicked the button!"));
  g.stepSeconds(0.1);
  EXPECT_TRUE(dialog->activeSelf());  // hiding
  g.stepSeconds(0.5);
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_NEAR(dialog->localScale().x, 1, 1e-3);  // initial look back for the next show
}
