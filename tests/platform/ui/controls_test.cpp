// Sliders, toggles, input fields, dropdowns and scroll views driven by pointer and key events.
#include <gtest/gtest.h>

#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_test_util.h"

using namespace zelk;
using namespace zelk::test;

class ControlsTest : public ::testing::Test {
 protected:
  // The pixel positions in these tests assume this size, which puts an element anchored at the
  // middle with no offset at (400, 300).
  void SetUp() override { Screen::set(800, 600); }
};

namespace {
// A 200x200 slider at the screen centre (pixels x 300..500, y 200..400), 0..10, whose value changes
// are mirrored into a second slider through its event list.
std::string sliderScene(const std::string& name, const std::string& fields, Vec2 centre = {0, 0}) {
  // `fields` follows maxValue and must start with a comma but not end with one. The fill, handle
  // and mirror paths start at "Canvas", so the result has to sit directly under that object, with
  // `kMirror` in the same scene. The event entry has no "arg", so SetValue receives the changed
  // value. `centre` is an offset from the screen centre: {-200, 0} gives x 100..300.
  return R"(
    { "name": ")" + name + R"(", "components": [
      { "type": "RectTransform", "sizeDelta": [200, 200], "anchoredPosition": [)" + std::to_string(centre.x) + "," +
         std::to_string(centre.y) + R"(] },
      { "type": "Image" },
      { "type": "Slider", "minValue": 0, "maxValue": 10 )" + fields + R"(,
        "fillRect": "Canvas/)" + name + R"(/Fill Area/Fill", "handleRect": "Canvas/)" + name + R"(/Handle Area/Handle",
        "onValueChanged": [ { "target": "Canvas/Mirror", "component": "Slider", "method": "SetValue" } ] } ],
      "children": [
        { "name": "Fill Area", "children": [ { "name": "Fill", "components": [ { "type": "RectTransform", "sizeDelta": [0, 0] }, { "type": "Image" } ] } ] },
        { "name": "Handle Area", "children": [ { "name": "Handle", "components": [
          { "type": "RectTransform", "sizeDelta": [20, 20] }, { "type": "Image" } ] } ] } ] })";
}
// Starts with a comma, so it can only follow another element. Its range matches the main sliders,
// so a mirrored value arrives without being clamped, and its spot near the corner keeps it clear
// of the drags.
constexpr const char* kMirror = R"(,
    { "name": "Mirror", "components": [ { "type": "RectTransform", "anchoredPosition": [-350, 250], "sizeDelta": [10, 10] },
      { "type": "Slider", "minValue": 0, "maxValue": 10 } ] } )";
}  // namespace

TEST_F(ControlsTest, SliderFollowsPressAndDragInItsDirection) {
  // The path covers the same fraction of the slider on both axes, so one set of points serves all
  // directions. The press gives (340 - 300) / 200 = 0.2 and (240 - 200) / 200 = 0.2, so 2 of 10;
  // the drag ends at 0.7, so 7. Reversed directions count from the other end: 10 - 2 = 8 and 10 -
  // 7 = 3.
  struct Case {
    const char* direction;
    bool whole;
    float atPress, afterDrag;  // pressed at (340, 240), dragged to (440, 340)
  } cases[] = {
      {"LeftToRight", true, 2, 7},  {"RightToLeft", true, 8, 3},     {"BottomToTop", true, 2, 7},
      {"TopToBottom", true, 8, 3}, {"LeftToRight", false, 2.0f, 7.0f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.direction) + (c.whole ? " whole" : ""));
    TestGame game;
    std::string fields = std::string(R"(, "direction": ")") + c.direction + R"(", "wholeNumbers": )" + (c.whole ? "true" : "false");
    std::string err;
    ASSERT_TRUE(game.loadText(onCanvas(sliderScene("Slider", fields) + kMirror), &err)) << err;
    game.step();
    auto* slider = game.find("Canvas/Slider")->getComponent<Slider>();
    auto* mirror = game.find("Canvas/Mirror")->getComponent<Slider>();
    int changes = 0;
    // A listener added in code runs beside the event list from the scene, so the count and the
    // mirror check the two routes separately.
    slider->onValueChanged.addListener([&](const Variant&) { ++changes; });
    pressAt(game, {340, 240});
    EXPECT_NEAR(slider->value, c.atPress, 1e-4);
    moveTo(game, {390, 290});
    moveTo(game, {440, 340});
    releaseAt(game, {440, 340});
    EXPECT_NEAR(slider->value, c.afterDrag, 1e-4);
    EXPECT_NEAR(mirror->value, c.afterDrag, 1e-4);  // the event list passed the value on
    // One change comes from the press and at least one from the drag; the exact number is left
    // open because whole numbers can merge moves.
    EXPECT_GE(changes, 2);
    if (c.whole) {
      EXPECT_EQ(slider->value, std::round(slider->value));
    }
    // The fill and handle show the value along the slider's axis.
    auto* handle = game.find("Canvas/Slider/Handle Area/Handle")->getComponent<RectTransform>();
    // Both horizontal names contain "Left" and neither vertical one does.
    bool horizontal = std::string(c.direction).find("Left") != std::string::npos;
    float n = slider->normalizedValue();
    bool reversed = std::string(c.direction) == "RightToLeft" || std::string(c.direction) == "TopToBottom";
    // Anchors run from the left or bottom whatever the direction, so a reversed slider puts its
    // handle at 1 - n. RightToLeft at value 3 has n = 0.3 and its handle at 0.7, which is x 440,
    // where the drag ended.
    EXPECT_NEAR(horizontal ? handle->anchorMin.x : handle->anchorMin.y, reversed ? 1 - n : n, 1e-4);
  }
}

TEST_F(ControlsTest, TwoFingersDragTwoSlidersAtOnce) {
  TestGame game;
  std::string err;
  // Both sliders send their changes to the one Mirror, so its value depends on which moved last
  // and is not checked here.
  ASSERT_TRUE(game.loadText(onCanvas(sliderScene("Left", "", {-200, 0}) + "," + sliderScene("Right", "", {200, 0}) + kMirror), &err)) << err;
  game.step();
  auto* left = game.find("Canvas/Left")->getComponent<Slider>();
  auto* right = game.find("Canvas/Right")->getComponent<Slider>();
  // Left spans x 100..300, right 500..700.
  pressAt(game, {120, 300}, 1);
  // The last argument tells the fingers apart. Both are down before either moves, so the drags
  // overlap in time.
  pressAt(game, {680, 300}, 2);
  moveTo(game, {280, 300}, 1);
  moveTo(game, {520, 300}, 2);
  // Left is at (280 - 100) / 200 = 0.9 of its range, so 9; Right is at (520 - 500) / 200 = 0.1, so
  // 1.
  EXPECT_NEAR(left->value, 9, 1e-4);
  EXPECT_NEAR(right->value, 1, 1e-4);
  releaseAt(game, {280, 300}, 1);
  // Lifting finger 1 must not end the other drag or alter the left value: x 600 is the middle of
  // Right, so 5, while Left stays at 9.
  moveTo(game, {600, 300}, 2);  // the second finger still drags its slider
  EXPECT_NEAR(right->value, 5, 1e-4);
  EXPECT_NEAR(left->value, 9, 1e-4);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
  for (bool allowOff : {false, true}) {
    SCOPED_TRACE(allowOff ? "allowSwitchOff" : "exclusive");
    TestGame game;
    std::string toggles;
    // The toggles are centred 100 pixels apart and are 80 wide, so they do not overlap. T0 starts
    // on, which gives the group something to switch off when T1 is clicked.
    for (int i = 0; i < 3; ++i)
      toggles += std::string(i ? "," : "") + R"({ "name": "T)" + std::to_string(i) + R"(", "components": [
        { "type": "RectTransform", "anchoredPosition": [)" + std::to_string(i * 100 - 100) + R"(, 0], "sizeDelta": [80, 40] },
        { "type": "Image" }, { "type": "Toggle", "isOn": )" + (i == 0 ? "true" : "false") + R"(, "group": "Canvas/Group" } ] })";
    std::string err;
    ASSERT_TRUE(game.loadText(onCanvas(R"({ "name": "Group", "components": [ { "type": "ToggleGroup", "allowSwitchOff": )" +
                                       std::string(allowOff ? "true" : "false") + " } ] }," + toggles),
                              &err))
        << err;
    game.step();
    auto on = [&](int i) { return game.find("Canvas/T" + std::to_string(i))->getComponent<Toggle>()->isOn; };
    int fired = 0;
    // Counts T1 alone. Turning it on must fire once, even though the group switches T0 off in the
    // same click, and the value must arrive as a bool.
    game.find("Canvas/T1")->getComponent<Toggle>()->onValueChanged.addListener([&](const Variant& v) {
      ++fired;
      EXPECT_TRUE(std::holds_alternative<bool>(v));
    });
    game.click("Canvas/T1");
    EXPECT_FALSE(on(0));
    EXPECT_TRUE(on(1));
    EXPECT_FALSE(on(2));
    EXPECT_EQ(fired, 1);
    game.click("Canvas/T1");  // clicking the one that is on
    // An exclusive group refuses to switch off its last toggle, so T1 stays on; with
    // allowSwitchOff the same click leaves the group with none on.
    EXPECT_EQ(on(1), !allowOff);
    game.click("Canvas/T2");
    EXPECT_TRUE(on(2));
    EXPECT_FALSE(on(1));
  }
}

namespace {
// `fields` extends the InputField object and needs a leading comma. onEndEdit has no "arg", so the
// log receives the field's text. "Elsewhere" gives the tests something to click outside the field.
std::string inputScene(const std::string& fields) {
  return onCanvas(R"(
    { "name": "Field", "components": [
      { "type": "RectTransform", "sizeDelta": [300, 40] }, { "type": "Image" },
      { "type": "InputField", "textComponent": "Canvas/Field/Text", "placeholder": "Canvas/Field/Placeholder" )" + fields + R"(,
        "onEndEdit": [ { "target": "Console", "component": "LogMessage", "method": "LogText" } ] } ],
      "children": [
        { "name": "Placeholder", "components": [ { "type": "Text", "text": "Enter..." } ] },
        { "name": "Text", "components": [ { "type": "Text" } ] } ] },
    { "name": "Elsewhere", "components": [ { "type": "RectTransform", "anchoredPosition": [0, -200] }, { "type": "Image" } ] })");
}
}  // namespace

TEST_F(ControlsTest, InputFieldTakesTypedTextThroughItsRules) {
  // Characters that break a rule are dropped one by one and the rest of the string is kept. With a
  // limit of 4, "-1" is kept, "2a-" adds just the 2 because a minus is accepted only at the start,
  // and "345" adds the 3 before the text is full: "-123". The limit counts characters, not UTF-8
  // bytes, so "héllo" passes whole at 5. Name fixes the case of each word and merges the double
  // space.
  struct Case {
    const char* fields;
    std::vector<std::string> typed;
    std::string expected;
  } cases[] = {
      {R"(, "contentType": "IntegerNumber", "characterLimit": 4)", {"-1", "2a-", "345"}, "-123"},
      {R"(, "contentType": "IntegerNumber")", {"12", "-3"}, "123"},
      {R"(, "contentType": "DecimalNumber")", {"3.1.4", ",5"}, "3.145"},
      {R"(, "characterLimit": 5)", {"héllo wörld"}, "héllo"},
      {R"(, "contentType": "Name")", {"aNNa  maria"}, "Anna Maria"},
      {R"(, "contentType": "EmailAddress")", {"a@b@c..d"}, "a@bc.d"},
      {R"(, "contentType": "Alphanumeric")", {"R2-D2!"}, "R2D2"},
      {R"(, "readOnly": true, "text": "fixed")", {"more"}, "fixed"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.fields);
    TestGame game;
    std::string err;
    ASSERT_TRUE(game.loadText(inputScene(c.fields), &err)) << err;
    game.step();
    auto* field = game.find("Canvas/Field")->getComponent<InputField>();
    game.click("Canvas/Field");
    ASSERT_TRUE(field->isFocused());
    // A step after each string makes the next one meet the text already accepted, which is how the
    // second "-3" loses its minus.
    for (auto& t : c.typed) {
      game.input().queueText(t);
      game.step();
    }
    EXPECT_EQ(field->text, c.expected);
    EXPECT_EQ(game.find("Canvas/Field/Text")->getComponent<Text>()->text, c.expected);
    // Return ends the edit and fires onEndEdit. The read-only field goes through the same steps:
    // it takes focus, ignores the typing and still reports "fixed".
    game.tap(Key::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(game.log().contains(c.expected)) << "onEndEdit carries the text";
  }
}

TEST_F(ControlsTest, InputFieldEditingKeysPasswordAndEscape) {
  TestGame game;
  std::string err;
  ASSERT_TRUE(game.loadText(inputScene(R"(, "contentType": "Password", "text": "ab")"), &err)) << err;
  game.step();
  auto* field = game.find("Canvas/Field")->getComponent<InputField>();
  auto* label = game.find("Canvas/Field/Text")->getComponent<Text>();
  // The label shows one star per character while the field keeps the real text, so the two are
  // checked separately from here on.
  EXPECT_EQ(label->text, "**");
  EXPECT_EQ(game.find("Canvas/Field/Placeholder"), nullptr);  // hidden while there is text
  game.click("Canvas/Field");
  EXPECT_TRUE(field->keyboardRequested());
  // Typing and editing keys in one frame apply in the order they happened.
  game.input().queueText("cd");
  game.press(Key::Backspace);
  game.release(Key::Backspace);
  game.press(Key::Left);
  game.release(Key::Left);
  game.input().queueText("X");
  game.step();
  EXPECT_EQ(field->text, "abXc");
  EXPECT_EQ(label->text, "****");
  game.step();
  // The text to restore is the one held when this edit began, "ab", and not an empty field.
  game.tap(Key::Escape);  // restores the text from before the edit
  EXPECT_EQ(field->text, "ab");
  EXPECT_FALSE(field->keyboardRequested());
  // A click elsewhere ends an edit and keeps the text.
  game.click("Canvas/Field");
  game.input().queueText("z");
  game.step();
  game.click("Canvas/Elsewhere");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text, "abz");
  // Losing focus through a click counts as an end of the edit too, so onEndEdit fires as it does
  // for Return.
  EXPECT_TRUE(game.log().contains("abz"));
}

namespace {
std::string dropdownScene() {
  // The template is inactive and serves as the pattern for the list that opens. itemText must name
  // the label inside the template's single item, because it tells the dropdown where to put the
  // option text. The initial value 1 selects "Medium", as options count from 0.
  return onCanvas(R"(
    { "name": "Dropdown", "components": [
      { "type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [200, 30] }, { "type": "Image" },
      { "type": "Dropdown", "template": "Canvas/Dropdown/Template", "captionText": "Canvas/Dropdown/Label",
        "itemText": "Canvas/Dropdown/Template/Viewport/Content/Item/Item Label",
        "options": [ { "text": "Low" }, { "text": "Medium" }, { "text": "High" } ], "value": 1,
        "onValueChanged": [ { "target": "Canvas/Mirror", "component": "Slider", "method": "SetValue" } ] } ],
      "children": [
        { "name": "Label", "components": [ { "type": "Text" } ] },
        { "name": "Template", "active": false, "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1], "sizeDelta": [0, 150] },
          { "type": "Image" } ], "children": [
          { "name": "Viewport", "components": [ { "type": "RectMask2D" } ], "children": [
            { "name": "Content", "components": [
              { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 28] } ],
              "children": [
              { "name": "Item", "components": [
                { "type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 20] },
                { "type": "Image" }, { "type": "Toggle" } ], "children": [
                { "name": "Item Label", "components": [ { "type": "Text" } ] } ] } ] } ] } ] } ] } )" + std::string(kMirror));
}
}  // namespace

TEST_F(ControlsTest, DropdownOpensPicksAnOptionAndCloses) {
  TestGame game;
  std::string err;
  ASSERT_TRUE(game.loadText(dropdownScene(), &err)) << err;
  game.step();
  auto* dd = game.find("Canvas/Dropdown")->getComponent<Dropdown>();
  // The Label has no text in the scene, so "Medium" can only come from the dropdown filling in its
  // caption.
  EXPECT_EQ(game.find("Canvas/Dropdown/Label")->getComponent<Text>()->text, "Medium");
  game.click("Canvas/Dropdown");
  ASSERT_TRUE(dd->isExpanded());
  // Opening creates a "Dropdown List" beside the template, with items named by index and option
  // text, so these paths change if the naming does.
  const std::string content = "Canvas/Dropdown/Dropdown List/Viewport/Content/";
  ASSERT_NE(game.find(content + "Item 0: Low"), nullptr);
  EXPECT_EQ(game.find(content + "Item 2: High/Item Label")->getComponent<Text>()->text, "High");
  EXPECT_TRUE(game.find(content + "Item 1: Medium")->getComponent<Toggle>()->isOn);
  game.click(content + "Item 2: High");
  EXPECT_EQ(dd->value, 2);
  EXPECT_EQ(game.find("Canvas/Dropdown/Label")->getComponent<Text>()->text, "High");
  // The event passes the option's index, which the slider takes as a number: "High" is 2.
  EXPECT_FLOAT_EQ(game.find("Canvas/Mirror")->getComponent<Slider>()->value, 2);
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_EQ(game.find("Canvas/Dropdown/Dropdown List"), nullptr);
  // Opened again, a click outside the list closes it without a change.
  game.click("Canvas/Dropdown");
  ASSERT_TRUE(dd->isExpanded());
  // The dropdown spans x 300..500 and y 385..415 and its list hangs below it, so (20, 20) misses
  // both.
  pressAt(game, {20, 20});
  releaseAt(game, {20, 20});
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_EQ(dd->value, 2);
}

TEST_F(ControlsTest, ScrollViewDragsClampsAndSpringsBack) {
  for (const char* movement : {"Clamped", "Elastic"}) {
    SCOPED_TRACE(movement);
    TestGame game;
    std::string err;
    // A 200x200 view over 200x600 content starting at its top; a vertical scrollbar follows.
    ASSERT_TRUE(game.loadText(onCanvas(std::string(R"(
      { "name": "View", "components": [ { "type": "RectTransform", "sizeDelta": [200, 200] }, { "type": "Image" },
        { "type": "RectMask2D" },
        { "type": "ScrollRect", "content": "Canvas/View/Content", "horizontal": false, "inertia": false,
          "movementType": ")") + movement + R"(", "verticalScrollbar": "Canvas/Bar" } ],
        "children": [ { "name": "Content", "components": [
          { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 600] } ] } ] },
      { "name": "Bar", "components": [ { "type": "RectTransform", "anchoredPosition": [120, 0], "sizeDelta": [20, 200] },
        { "type": "Image" }, { "type": "Scrollbar", "direction": "BottomToTop" } ],
        "children": [ { "name": "Area", "children": [ { "name": "Handle", "components": [ { "type": "Image" } ] } ] } ] })"),
                              &err))
        << err;
    game.step();
    auto* view = game.find("Canvas/View")->getComponent<ScrollRect>();
    auto* content = game.find("Canvas/View/Content")->getComponent<RectTransform>();
    auto* bar = game.find("Canvas/Bar")->getComponent<Scrollbar>();
    EXPECT_NEAR(view->normalizedPosition().y, 1, 1e-3);  // at the top
    // The bar's size is the visible share of the content: 200 / 600.
    EXPECT_NEAR(bar->size, 1.0f / 3, 1e-3);
    // Drag up by 150 px: content moves up, showing lower items.
    pressAt(game, {400, 300});
    for (float y = 320; y <= 450; y += 10) moveTo(game, {400, y});
    releaseAt(game, {400, 450});
    game.step();
    // The content follows the full 150 pixels from the press point, so whatever distance it takes
    // to recognise a drag is not lost.
    EXPECT_NEAR(content->anchoredPosition.y, 150, 1);
    // The hidden part is 600 - 200 = 400 pixels and 1 means the top, so 150 pixels down gives 1 -
    // 150 / 400 = 0.625. The bar runs BottomToTop and so shows the same number.
    EXPECT_NEAR(view->normalizedPosition().y, 0.625f, 1e-2);
    EXPECT_NEAR(bar->value, 0.625f, 1e-2);
    // Pulling down past the top: clamped stops at the edge, elastic follows a little and returns.
    pressAt(game, {400, 300});
    // Pulls 300 pixels down with just 150 to give back, so the drag runs well past the top edge.
    // The pointer also leaves the view, which ends at y 200, and the drag must go on.
    for (float y = 280; y >= 0; y -= 20) moveTo(game, {400, y});
    // Must be read before the release, since an elastic view starts to return once it is let go.
    float pulled = content->anchoredPosition.y;
    releaseAt(game, {400, 0});
    if (std::string(movement) == "Clamped") EXPECT_NEAR(pulled, 0, 1e-3);
    else EXPECT_LT(pulled, -1);
    // Gives the elastic view time to settle at the edge; the clamped one is already there.
    game.stepSeconds(1);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5);
  }
}

TEST_F(ControlsTest, ScrollbarSnapsToStepsAndKeepsTheGrabPoint) {
  TestGame game;
  std::string err;
  // A 200-pixel track (x 300..500) with a handle of a quarter of it, five steps.
  ASSERT_TRUE(game.loadText(onCanvas(R"(
    { "name": "Bar", "components": [ { "type": "RectTransform", "sizeDelta": [200, 20] }, { "type": "Image" },
      { "type": "Scrollbar", "size": 0.25, "numberOfSteps": 5, "handleRect": "Canvas/Bar/Area/Handle" } ],
      "children": [ { "name": "Area", "children": [ { "name": "Handle", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.25, 1], "sizeDelta": [0, 0] }, { "type": "Image" } ] } ] } ] })"),
                            &err))
      << err;
  game.step();
  auto* bar = game.find("Canvas/Bar")->getComponent<Scrollbar>();
  std::vector<float> seen;
  bar->onValueChanged.addListener([&](const Variant& v) { seen.push_back(std::get<float>(v)); });
  // Grab the handle (x 300..350) at its middle and drag 60 px: 60 / 150 of the travel, snapped.
  pressAt(game, {325, 300});
  // Grabbing the handle keeps the pointer's offset within it, so the press alone changes nothing.
  EXPECT_TRUE(seen.empty());
  moveTo(game, {345, 300});
  moveTo(game, {385, 300});
  releaseAt(game, {385, 300});
  // The handle can travel 200 - 50 = 150 pixels, so 60 pixels give 0.4. Five steps allow 0, 0.25,
  // 0.5, 0.75 and 1, and 0.4 is nearest to 0.5.
  EXPECT_FLOAT_EQ(bar->value, 0.5f);
  // Values seen by listeners are already snapped: times 4, each is a whole number.
  for (float v : seen) EXPECT_FLOAT_EQ(v * 4, std::round(v * 4));
  auto* handle = game.find("Canvas/Bar/Area/Handle")->getComponent<RectTransform>();
  // The handle covers 0.25 of the track and its start moves over the other 0.75, so 0.5 * 0.75 =
  // 0.375, and its end is at 0.375 + 0.25 = 0.625.
  EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.375f);
  EXPECT_FLOAT_EQ(handle->anchorMax.x, 0.625f);
  // A press on the track beyond the handle jumps it there.
  pressAt(game, {495, 300});
  releaseAt(game, {495, 300});
  EXPECT_FLOAT_EQ(bar->value, 1);
}

TEST_F(ControlsTest, ButtonsInAScrollViewClickOnTapAndScrollOnDrag) {
  TestGame game;
  std::string err;
  ASSERT_TRUE(game.loadText(onCanvas(R"(
    { "name": "View", "components": [ { "type": "RectTransform", "sizeDelta": [200, 200] }, { "type": "Image" },
      { "type": "ScrollRect", "content": "Canvas/View/Content", "horizontal": false, "movementType": "Clamped", "inertia": false } ],
      "children": [ { "name": "Content", "components": [
        { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 600] } ],
        "children": [ { "name": "Level1", "components": [
          { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 100] },
          { "type": "Image" },
          { "type": "Button", "onClick": [ { "target": "Console", "component": "LogMessage", "method": "LogText", "arg": "level 1" } ] } ] } ] } ] })"),
                            &err))
      << err;
  game.step();
  auto* content = game.find("Canvas/View/Content")->getComponent<RectTransform>();
  // A tap with a little finger wobble is a click.
  pressAt(game, {400, 350}, 1);
  moveTo(game, {403, 354}, 1);
  releaseAt(game, {403, 354}, 1);
  EXPECT_TRUE(game.log().contains("level 1"));
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
  // A drag that starts on the button scrolls the list and is no click.
  game.log().clear();
  pressAt(game, {400, 350}, 1);
  // 700 - y turns the falling counter into a rising pointer: 360, 370, up to 400, which is 50
  // pixels above the press.
  for (float y = 340; y >= 300; y -= 10) moveTo(game, {400, 700 - y}, 1);
  releaseAt(game, {400, 400}, 1);
  // The button has moved up with the content to y 350..450, so the release at 400 is still over
  // it. It is the drag that cancels the click, not a release outside the button.
  EXPECT_FALSE(game.log().contains("level 1"));
  EXPECT_NEAR(content->anchoredPosition.y, 50, 1);
}
