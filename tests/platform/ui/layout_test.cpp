// Layout rectangles, canvas scaling, layout groups, text layout and the draw list.
#include <gtest/gtest.h>

#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_module.h"
#include "ui_test_util.h"

using namespace zelk;
using namespace zelk::test;

// The screen size is static and tests here change it, so each test starts again from 800x600, with
// the centre at (400, 300) that the expected numbers are worked out from.
class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::set(800, 600); }
};

namespace {
// Compares within a hundredth of a pixel, since scaling and rotation leave rounding errors. A
// failure is reported at these lines, so looping callers name their case with SCOPED_TRACE.
void expectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
}
// Writes a vector as a JSON array for splicing into scene text, for example [0.500000, 1.000000].
std::string vec(Vec2 v) { return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + "]"; }
}  // namespace

// The size is the span between the anchors plus sizeDelta, and the position moves the pivot from
// its place within that span. For the stretched band, the anchors span 400x600 and sizeDelta makes
// it 400x500; the centre moves up 10 to (400, 310), so the bottom edge is at 60.
TEST_F(LayoutTest, AnchorsPivotPositionSizeScaleAndRotationPlaceTheRectangle) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    // Goes between the object's name and its components, so a non-empty value starts with a comma.
    // Scale and rotation belong to the object, not to the RectTransform.
    const char* transform;
    Rect screen;  // expected screen bounds, pixels from the bottom-left
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, "", {350, 275, 100, 50}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, "", {10, 20, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, "", {745, 545, 50, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, "", {10, 10, 780, 580}},
      {"stretched band, moved", {0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 10}, {0, -100}, "", {200, 60, 400, 500}},
      {"pivot at the left edge", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {100, 50}, "", {400, 275, 100, 50}},
      {"scaled about the pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}, R"(, "scale": [2, 2, 1])",
       {350, 250, 100, 100}},
      {"rotated a quarter turn", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, R"(, "rotation": [0, 0, 90])",
       {375, 250, 50, 100}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame game;
    std::string err;
    ASSERT_TRUE(game.loadText(onCanvas(std::string(R"({ "name": "Box")") + c.transform + R"(, "components": [
        { "type": "RectTransform", "anchorMin": )" + vec(c.anchorMin) + R"(, "anchorMax": )" + vec(c.anchorMax) +
                                       R"(, "pivot": )" + vec(c.pivot) + R"(, "anchoredPosition": )" + vec(c.position) +
                                       R"(, "sizeDelta": )" + vec(c.size) + R"( }, { "type": "Image" } ] })"),
                              &err))
        << err;
    game.step();
    expectRect(game.find("Canvas/Box")->getComponent<RectTransform>()->screenBounds(), c.screen);
  }
}

// Results are kept while nothing a rectangle depends on changes: every kind of change shows in
// the next frame, of the element itself or of an element above it.
TEST_F(LayoutTest, EveryChangeSinceTheLastLayoutMovesTheRectangle) {
  // The box starts centred at 100x50. A new pivot of (0, 0.5) puts its left edge at 400, and
  // halving the parent's scale shrinks it to 50x25 about the centre, so x is 375 and y is 287.5.
  struct Case {
    const char* name;
    void (*change)(SceneObject& panel, SceneObject& box);
    Rect screen;
  } cases[] = {
      {"nothing", [](SceneObject&, SceneObject&) {}, {350, 275, 100, 50}},
      {"own position", [](SceneObject&, SceneObject& b) { b.getComponent<RectTransform>()->anchoredPosition = {10, 0}; },
       {360, 275, 100, 50}},
      {"own size", [](SceneObject&, SceneObject& b) { b.getComponent<RectTransform>()->SetSizeDelta({50, 50}); },
       {375, 275, 50, 50}},
      {"own pivot", [](SceneObject&, SceneObject& b) { b.getComponent<RectTransform>()->pivot = {0, 0.5f}; },
       {400, 275, 100, 50}},
      {"own scale", [](SceneObject&, SceneObject& b) { b.setLocalScale({2, 2, 1}); }, {300, 250, 200, 100}},
      {"own rotation", [](SceneObject&, SceneObject& b) { b.setLocalEulerAngles({0, 0, 90}); }, {375, 250, 50, 100}},
      {"parent's position", [](SceneObject& p, SceneObject&) { p.getComponent<RectTransform>()->anchoredPosition = {0, -25}; },
       {350, 250, 100, 50}},
      {"parent's scale", [](SceneObject& p, SceneObject&) { p.setLocalScale({0.5f, 0.5f, 1}); }, {375, 287.5f, 50, 25}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame game;
    std::string err;
    ASSERT_TRUE(game.loadText(onCanvas(R"({ "name": "Panel", "components": [
        { "type": "RectTransform", "sizeDelta": [400, 300] } ], "children": [
        { "name": "Box", "components": [ { "type": "RectTransform", "sizeDelta": [100, 50] }, { "type": "Image" } ] } ] })"),
                              &err))
        << err;
    // Two frames pass before the change, so it meets a layout that has already been kept. With a
    // change made before the first layout, a stale result could not show.
    game.step();
    game.step();
    SceneObject& panel = *game.find("Canvas/Panel");
    SceneObject& box = *game.find("Canvas/Panel/Box");
    // Some cases write fields directly and others call setters; both must be noticed by the next
    // frame without any further call.
    c.change(panel, box);
    game.step();
    expectRect(box.getComponent<RectTransform>()->screenBounds(), c.screen);
  }
}

// The walk of the hierarchy is kept between frames: every change of structure since the last
// layout shows in the next one (what a pointer at the centre of the screen hits).
TEST_F(LayoutTest, StructureChangesReachTheNextLayout) {
  // Front is a later sibling than Back, so once shown it lies on top and takes the hit. Both cover
  // the centre of the screen, which makes the hit name tell which elements the layout holds and in
  // what order.
  struct Case {
    const char* name;
    void (*change)(TestGame& g);
    const char* hit;  // name of the object hit at the centre, or "" for nothing
  } cases[] = {
      {"nothing", [](TestGame&) {}, "Back"},
      {"a hidden element shown", [](TestGame& g) { g.findAny("Canvas/Front")->setActive(true); }, "Front"},
      {"an element destroyed", [](TestGame& g) { g.engine().destroyImmediate(g.find("Canvas/Back")); }, ""},
      {"its graphic disabled", [](TestGame& g) { g.find("Canvas/Back")->getComponent<Image>()->setEnabled(false); },
       ""},
      {"an element made in code",
       [](TestGame& g) {
         // The new object becomes the canvas's last child, so its 10x10 image lies over Back and
         // is hit first.
         SceneObject* o = g.engine().createObject("Made", g.find("Canvas"));
         o->addComponent<RectTransform>()->sizeDelta = {10, 10};
         o->addComponent<Image>();
       },
       "Made"},
      {"moved to the back",
       [](TestGame& g) {
         // Front starts inactive and is fetched with findAny; once it is active, find reaches it
         // too.
         g.findAny("Canvas/Front")->setActive(true);
         // Index 0 makes Front the first sibling, so Back now covers it and takes the hit although
         // Front is active.
         g.find("Canvas/Front")->setSiblingIndex(0);
       },
       "Back"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame game;
    std::string err;
    ASSERT_TRUE(game.loadText(onCanvas(R"({ "name": "Back", "components": [
        { "type": "RectTransform", "sizeDelta": [100, 100] }, { "type": "Image" } ] },
      { "name": "Front", "active": false, "components": [
        { "type": "RectTransform", "sizeDelta": [50, 50] }, { "type": "Image" } ] })"),
                              &err))
        << err;
    game.step();
    game.step();
    c.change(game);
    game.step();
    // A hit on nothing returns null, which is compared as the empty name.
    SceneObject* hit = UiModule::of(game.engine())->raycast({400, 300});
    EXPECT_EQ(hit ? hit->name() : "", c.hit);
  }
}

TEST_F(LayoutTest, CanvasScalesWithTheScreen) {
  // The scale blends the width and height ratios as powers: (w / 800)^(1 - match) * (h /
  // 600)^match. At 1600x900 the ratios are 2 and 1.5, so match 0 gives 2, match 1 gives 1.5, and
  // 0.5 gives the square root of 3. At 400x300 both ratios are 0.5, so match makes no difference.
  struct Case {
    int w, h;
    float match;
    float scale;  // pixels per canvas unit for a 800x600 reference
  } cases[] = {{800, 600, 0, 1}, {1600, 900, 0, 2}, {1600, 900, 1, 1.5f}, {1600, 900, 0.5f, std::sqrt(3.0f)}, {400, 300, 0.3f, 0.5f}};
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
    Screen::set(c.w, c.h);
    TestGame game;
    std::string err;
    ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [ { "name": "Canvas", "components": [
      { "type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [800, 600], "matchWidthOrHeight": )" +
                                  std::to_string(c.match) + R"( } ], "children": [
      { "name": "Corner", "components": [ { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
        "sizeDelta": [100, 100] }, { "type": "Image" } ] } ] } ] })",
                              &err))
        << err;
    game.step();
    EXPECT_NEAR(game.find("Canvas")->getComponent<Canvas>()->scale(), c.scale, 1e-4);
    // Anchored to the bottom-right corner whatever the scale; 100 units on each side.
    float s = 100 * c.scale;
    expectRect(game.find("Canvas/Corner")->getComponent<RectTransform>()->screenBounds(), {c.w - s, 0, s, s});
    // The running game turns the device and the HUD moves its match: the scale follows both.
    auto* canvas = game.find("Canvas")->getComponent<Canvas>();
    // Width and height swap while the game runs, and the match is mirrored with them. For 1600x900
    // at match 0 this gives 900x1600 at match 1, so the scale becomes 1600 / 600, about 2.667.
    Screen::set(c.h, c.w);
    canvas->matchWidthOrHeight = 1 - c.match;
    game.step();
    // The exponents look swapped against the formula above because the canvas now holds 1 - match:
    // the width ratio gets the power match and the height ratio the power 1 - match.
    const float turned = std::pow(float(c.h) / 800, c.match) * std::pow(float(c.w) / 600, 1 - c.match);
    EXPECT_NEAR(canvas->scale(), turned, 1e-4);
    s = 100 * turned;
    expectRect(game.find("Canvas/Corner")->getComponent<RectTransform>()->screenBounds(), {c.h - s, 0, s, s});
  }
  // The last case leaves the shared screen at 300x400.
  Screen::set(800, 600);
}

TEST_F(LayoutTest, HorizontalLayoutPlacesChildrenInARowWithSpacing) {
  // From the left, x starts at 200 + 5 = 205, then 205 + 50 + 10 = 265, then 265 + 60 + 10 = 335.
  // Right-aligned, the row is 50 + 60 + 70 + 2 * 10 = 200 wide and ends at 600 - 5 = 595. Shared
  // widths are (400 - 10 - 20) / 3 = 123.333.
  struct Case {
    const char* options;
    float xs[3], widths[3];
  } cases[] = {
      // Parent is 400 wide at screen x 200..600, padding left 5, spacing 10; children 50, 60, 70.
      {R"("childForceExpandWidth": false)", {205, 265, 335}, {50, 60, 70}},
      {R"("childForceExpandWidth": false, "childAlignment": "UpperRight")", {595 - 200, 595 - 140, 595 - 70}, {50, 60, 70}},
            // Controlled plain images have no natural width: they share the 370 free units.
      {R"("childForceExpandWidth": true, "childControlWidth": true)", {205, 338.333f, 471.667f}, {123.333f, 123.333f, 123.333f}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.options);
    TestGame game;
    std::string kids;
    for (int i = 0; i < 3; ++i)
      kids += std::string(i ? "," : "") + R"({ "name": "C)" + std::to_string(i) + R"(", "components": [
        { "type": "RectTransform", "sizeDelta": [)" + std::to_string(50 + 10 * i) + R"(, 30] }, { "type": "Image" } ] })";
    // An inactive child must take neither width nor spacing. Were it counted, the third case would
    // split 360 units four ways and give each child 90.
    kids += R"(, { "name": "Hidden", "active": false, "components": [ { "type": "RectTransform", "sizeDelta": [500, 30] } ] })";
    std::string err;
    ASSERT_TRUE(game.loadText(onCanvas(std::string(R"({ "name": "Row", "components": [
        { "type": "RectTransform", "sizeDelta": [400, 40] },
        { "type": "HorizontalLayoutGroup", "spacing": 10, "padding": { "left": 5, "right": 5 }, )") +
                                       c.options + R"( } ], "children": [ )" + kids + "] }"),
                              &err))
        << err;
    game.step();
    for (int i = 0; i < 3; ++i) {
      Rect r = game.find("Canvas/Row/C" + std::to_string(i))->getComponent<RectTransform>()->screenBounds();
      EXPECT_NEAR(r.x, c.xs[i], 0.01f) << i;
      EXPECT_NEAR(r.width, c.widths[i], 0.01f) << i;
    }
  }
}

TEST_F(LayoutTest, BestFitPicksTheLargestSizeThatFits) {
  TestGame game;
  std::string err;
  // The labels differ in their boxes alone; text and size limits are the same, so differences in
  // the chosen size come from the room available.
  auto label = [](const char* name, int w, int h) {
    return std::string(R"({ "name": ")") + name + R"(", "components": [ { "type": "RectTransform", "sizeDelta": [)" +
           std::to_string(w) + ", " + std::to_string(h) + R"(] }, { "type": "Text", "text": "Level complete!",
           "resizeTextForBestFit": true, "resizeTextMinSize": 8, "resizeTextMaxSize": 60 } ] })";
  };
  ASSERT_TRUE(game.loadText(onCanvas(label("Wide", 400, 60) + "," + label("Narrow", 120, 60) + "," + label("Huge", 2000, 500) +
                                     "," + label("Tiny", 10, 5)),
                            &err))
      << err;
  game.step();
  auto size = [&](const char* n) { return game.find(std::string("Canvas/") + n)->getComponent<Text>()->shownFontSize(); };
  // Huge has room to spare and stops at the maximum. Tiny cannot hold the text even at the
  // minimum, yet still shows it at 8 rather than going lower.
  EXPECT_EQ(size("Huge"), 60);
  EXPECT_EQ(size("Tiny"), 8);
  EXPECT_GT(size("Wide"), size("Narrow"));
  // Neither label is stopped by a limit, so the chosen size must fit and the next whole size must
  // not. Huge and Tiny are left out because this does not hold at the limits.
  for (const char* n : {"Wide", "Narrow"}) {
    SCOPED_TRACE(n);
    auto* rt = game.find(std::string("Canvas/") + n)->getComponent<RectTransform>();
    // Lays out the same text in the label's own rectangle, independently of the component, to
    // check its choice.
    TextSettings s;
    s.font = Fonts::kDefaultFont;
    s.rect = rt->rect();
    s.size = float(size(n));
    EXPECT_TRUE(layoutText("Level complete!", s).fits);
    s.size += 1;
    EXPECT_FALSE(layoutText("Level complete!", s).fits);
  }
}

TEST_F(LayoutTest, TextWrapsAlignsAndReadsRichTags) {
  TextSettings s;
  s.font = Fonts::kDefaultFont;
  s.size = 20;
  s.rect = {0, 0, 120, 200};
  TextLayout wrapped = layoutText("the quick brown fox jumps", s);
  ASSERT_FALSE(wrapped.fontMissing);
  EXPECT_GT(wrapped.lineCount, 1);
  EXPECT_LE(wrapped.width, 120.01f);
  // Without wrapping the text stays on one line, runs past the 120 units and is reported as not
  // fitting.
  s.wrap = false;
  TextLayout one = layoutText("the quick brown fox jumps", s);
  EXPECT_EQ(one.lineCount, 1);
  EXPECT_FALSE(one.fits);
  // Tags are not drawn; the colour tag colours only its run.
  s.wrap = true;
  // Three glyphs remain, one per letter. Only b carries a colour of its own; a and c leave it to
  // whoever draws the text.
  TextLayout rich = layoutText("a<color=#ff0000>b</color><b>c</b>", s);
  ASSERT_EQ(rich.glyphs.size(), 3u);
  EXPECT_FALSE(rich.glyphs[0].hasColor);
  EXPECT_TRUE(rich.glyphs[1].hasColor);
  EXPECT_EQ(rich.glyphs[1].color, (Color{1, 0, 0, 1}));
  EXPECT_NE(rich.glyphs[2].face, rich.glyphs[0].face);  // bold face
  s.richText = false;
  // With rich text off the tags are ordinary characters: 3 + 1 + 4 = 8 glyphs.
  EXPECT_EQ(layoutText("<b>x</b>", s).glyphs.size(), 8u);
  // Right alignment puts the line's end at the rectangle's right edge.
  s.richText = true;
  s.alignment = TextAnchor::UpperRight;
  TextLayout right = layoutText("end", s);
  // The last caret stands after the last letter, so its x is the end of the line.
  EXPECT_NEAR(right.carets.back().x, 120, 0.5f);
}

TEST_F(LayoutTest, MissingPictureLogsOnceAndTheSceneStillRuns) {
  TestGame game;
  std::string err;
  ASSERT_TRUE(game.loadText(onCanvas(R"({ "name": "Pic", "components": [ { "type": "Image", "sprite": "ui/no_such_picture.png" } ] },
      { "name": "Pic2", "components": [ { "type": "Image", "sprite": { "texture": "ui/no_such_picture.png", "border": [4, 4, 4, 4] } } ] },
      { "name": "Raw", "components": [ { "type": "RawImage", "texture": "ui/no_such_picture.png" } ] })"),
                            &err))
      << err;
  game.step(2);
  int errors = 0;
  // Three components name the same file, as a plain sprite, a bordered sprite and a raw texture,
  // and two frames run. A single error means the report is made once per file, not per component
  // or frame.
  for (auto& l : game.log().lines()) errors += l.level == LogLevel::Error && l.text.find("ui/no_such_picture.png") != std::string::npos;
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(game.find("Canvas/Pic")->getComponent<Image>()->sprite);
  // An Image with no sprite set draws a plain quad, as in the draw list test below. One whose
  // picture failed to load also has a null sprite but must draw nothing.
  EXPECT_TRUE(game.engine().service<UiDrawList>()->vertices.empty());
}

TEST_F(LayoutTest, MissingFontLogsOnceAndDrawsNothing) {
  TestGame game;
  ASSERT_TRUE(game.loadText(onCanvas(R"({ "name": "Label", "components": [ { "type": "Text", "text": "Hello",
      "font": "fonts/NoSuchFont.ttf" } ] }, { "name": "Other", "components": [ { "type": "Text", "text": "World",
      "font": "fonts/NoSuchFont.ttf", "fontSize": 30 } ] })")));
  game.step(3);
  // Two labels of different sizes share the font over three frames, so the message is tied to the
  // font's path, not to the label or the size.
  EXPECT_EQ(game.log().count("Font not found: fonts/NoSuchFont.ttf"), 1);
  const UiDrawList* list = game.engine().service<UiDrawList>();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->vertices.empty());
}

TEST_F(LayoutTest, DrawListHoldsScreenTrianglesWithEffectsAndGroupAlpha) {
  TestGame game;
  std::string err;
  ASSERT_TRUE(game.loadText(onCanvas(R"(
    { "name": "Panel", "components": [ { "type": "RectTransform", "sizeDelta": [100, 50] }, { "type": "CanvasGroup", "alpha": 0.5 },
      { "type": "Image", "color": [1, 0, 0, 1] } ], "children": [
      { "name": "Framed", "components": [ { "type": "RectTransform", "sizeDelta": [20, 20] }, { "type": "Image" },
        { "type": "Outline", "effectColor": [0, 0, 1, 1], "effectDistance": [2, 2] } ] } ] },
    { "name": "Gone", "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup", "alpha": 0 }, { "type": "Image" } ] })"),
                            &err))
      << err;
  game.step();
  // Each quad is two triangles, six vertices. The panel fills indices 0 to 5 and the framed child
  // the next 30; the exact count is asserted first because the reads below index into the list.
  const UiDrawList& list = *game.engine().service<UiDrawList>();
  // Panel: one quad; the framed image: four outline copies and itself; the invisible group: nothing.
  ASSERT_EQ(list.vertices.size(), 6u + 5 * 6u);
  float x0 = 1e9f, x1 = -1e9f;
  // The panel is 100 wide about the centre at 400, so its vertices run from 350 to 450 in screen
  // pixels.
  for (int i = 0; i < 6; ++i) x0 = std::min(x0, list.vertices[i].position.x), x1 = std::max(x1, list.vertices[i].position.x);
  EXPECT_FLOAT_EQ(x0, 350);
  EXPECT_FLOAT_EQ(x1, 450);
  EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.5f);  // the group's alpha
  EXPECT_EQ(list.vertices[6].color.b, 1);            // outline first, under the image
  // The outline is pure blue with no red, so red at the very end shows that the image itself is
  // drawn after its outline copies.
  EXPECT_FLOAT_EQ(list.vertices.back().color.r, 1);
  EXPECT_EQ(list.commands.size(), 1u);  // untextured triangles batch into one command
}

TEST_F(LayoutTest, AlphaHitThresholdIgnoresTransparentPixels) {
  TestGame game;
  ASSERT_TRUE(game.loadText(onCanvas(R"(
    { "name": "Round", "components": [ { "type": "RectTransform", "sizeDelta": [100, 100] }, { "type": "Image",
      "alphaHitTestMinimumThreshold": 0.5 }, { "type": "Button" } ] })")));
  // Left half opaque, right half clear.
  std::vector<uint8_t> px(4 * 4 * 4, 255);
  // Clears the alpha byte of columns 2 and 3. Pixels are four bytes each, row by row: x = 2, y = 1
  // has its alpha at (4 + 2) * 4 + 3 = 27.
  for (int y = 0; y < 4; ++y)
    for (int x = 2; x < 4; ++x) px[size_t((y * 4 + x) * 4 + 3)] = 0;
  game.find("Canvas/Round")->getComponent<Image>()->sprite = Sprite::of(Texture::fromPixels(4, 4, px));
  game.step();
  UiModule* ui = UiModule::of(game.engine());
  ui->layout(game.engine());
  // The image covers 350 to 450, so each of the four columns is 25 pixels wide. 370 falls in
  // column 0, which is opaque; 430 falls in column 3, whose alpha of 0 is under the 0.5 threshold,
  // so the pointer passes through and finds nothing behind.
  EXPECT_EQ(ui->raycast({370, 300}), game.find("Canvas/Round"));
  EXPECT_EQ(ui->raycast({430, 300}), nullptr);
}
