// Icon lookup over the icon font's metadata (the real generated file and small bad ones), the icon
// labels of the game's screens, the paged browser, the colour palette and the alpha hit threshold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/files.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "test_game.h"
#include "ui_style/icon_font.h"
#include "ui_style/icon_label.h"

using namespace zelk;
using namespace zelk::test;
namespace fs = std::filesystem;

namespace {
// A resource folder holding only the given metadata text; the real one is put back afterwards.
struct MetadataFolder {
  // Read by the member initializer, so it holds the old folder before the constructor body
  // replaces it.
  std::string saved = Files::resourceDir();
  fs::path dir;
  // A null `text` leaves the folder without a metadata file, which is how the tests get the "not
  // found" case.
  explicit MetadataFolder(const std::string* text) {
    // The process id keeps test processes running side by side apart. Within one process the name
    // repeats, so leftovers are cleared before the folder is made.
    dir = fs::temp_directory_path() / ("zelk_icons_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "IconFont/metadata");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before anything looks for it.
    if (text) std::ofstream(dir / "IconFont/metadata/icons") << *text;
    Files::setResourceDir(dir.string());
  }
  ~MetadataFolder() {
    // The old folder is put back first, so the resource path does not point at a deleted
    // directory.
    Files::setResourceDir(saved);
    fs::remove_all(dir);
  }
};

// Three icons but four results, as car has two styles. The names are not in alphabetical order, so
// the expected lists also show that results keep the order of the file.
const std::string kThreeIcons = R"({
  "car": { "label": "Car", "unicode": "f1b9", "styles": ["solid", "regular"] },
  "taxi": { "label": "Cab", "unicode": "f1ba", "styles": ["solid"] },
  "github": { "label": "GitHub", "unicode": "f09b", "styles": ["brands"] } })";
}  // namespace

TEST(IconFontLookup, SearchesLabelAndNameInAnyCaseOneResultPerStyle) {
  TestGame g;
  MetadataFolder m(&kThreeIcons);
  struct Case {
    // The two filters apply together: "taxi" exists, but not in "regular", so that case is empty.
    // An empty search string filters nothing, just like an absent one.
    std::optional<std::string> style, search;
    std::vector<std::string> names;
  } cases[] = {
      {std::nullopt, std::nullopt, {"car", "car", "taxi", "github"}},
      {std::nullopt, "CA", {"car", "car", "taxi"}},  // "Cab" by label
      {"solid", std::nullopt, {"car", "taxi"}},
      {"brands", "hub", {"github"}},
      {"regular", "taxi", {}},
      {std::nullopt, "", {"car", "car", "taxi", "github"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style.value_or("-") + "/" + c.search.value_or("-"));
    std::vector<std::string> names;
    for (const auto& glyph : IconFontDAL::GetInstance().GetIcons(c.style, c.search)) names.push_back(glyph.name);
    EXPECT_EQ(names, c.names);
  }
  EXPECT_EQ(IconFontDAL::GetInstance().GetIcons("regular", std::nullopt).at(0),
            (IconFontGlyph{"Car", "car", "f1b9", "regular"}));
}

TEST(IconFontLookup, BadMetadataSaysWhyAndYieldsNoIcons) {
  const std::string malformed = R"({ "car": { "label": )";
  const std::string notObject = "[1, 2]";
  // One faulty icon costs only itself: car is skipped for its missing code point, while bus is
  // kept although it has no label, hence the single result.
  const std::string noUnicode = R"({ "car": { "label": "Car", "styles": ["solid"] }, "bus": { "unicode": "f207", "styles": ["solid"] } })";
  struct Case {
    const std::string* text;
    std::string logged;
    size_t results;
  } cases[] = {
      {nullptr, "not found", 0},
      {&malformed, "not a JSON object of icons", 0},
      {&notObject, "not a JSON object of icons", 0},
      {&noUnicode, "icon \"car\" has no \"unicode\" text; skipped", 1},
  };
  // The lookup goes through one shared instance while each pass puts a different file at the same
  // path, so icons kept from an earlier pass would show up as a wrong count.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    TestGame g;
    MetadataFolder m(c.text);
    EXPECT_EQ(IconFontDAL::GetInstance().GetIcons(std::nullopt, std::nullopt).size(), c.results);
    EXPECT_TRUE(g.log().contains(c.logged));
  }
}

TEST(IconFontLookup, AHugeFileIsRefusedUnread) {
  TestGame g;
  MetadataFolder m(nullptr);
  {
    // The inner block closes the file before the lookup opens it.
    std::ofstream f(m.dir / "IconFont/metadata/icons");
    // Seeking past the end does not lengthen a file by itself; the one byte written there does,
    // making it two bytes larger than the limit without writing out all the content.
    f.seekp(std::streamoff(IconFontDAL::kMaxMetadataBytes) + 1);
    f << ' ';
  }
  EXPECT_TRUE(IconFontDAL::GetInstance().GetIcons(std::nullopt, std::nullopt).empty());
  EXPECT_TRUE(g.log().contains("more than the"));
}

TEST(IconFontBrowser, PagesThroughTheResultsOfThePackagedFont) {
  TestGame g;
  std::string err;
  ASSERT_TRUE(g.loadText(R"({ "format": 1, "objects": [ { "name": "Browser", "components": [ { "type": "IconFontBrowser" } ] } ] })", &err)) << err;
  auto* b = g.find("Browser")->getComponent<IconFontBrowser>();
  b->RefreshIcons();
  // GetAllIconsCount covers every page of the result, whereas Icons holds just the current page.
  const int total = b->GetAllIconsCount();
  ASSERT_GT(total, 500) << "the build makes IconFont/metadata/icons from fonts-font-awesome";
  EXPECT_EQ(b->Icons.size(), 25u);
  // Pages count from 1. The third case is the last page, found by rounding up: 1010 icons would
  // give (1010 + 24) / 25 = 41 pages with 1010 - 40 * 25 = 10 on the last. A page beyond the end
  // is empty and is not pulled back to the last one.
  struct Case {
    int perPageIndex, page;
    size_t expect;
  } cases[] = {{0, 1, 25}, {3, 1, 100}, {0, (total + 24) / 25, size_t(total - ((total + 24) / 25 - 1) * 25)}, {0, 999, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    b->selectedPerPageIndex = c.perPageIndex;
    b->selectedPageNo = c.page;
    b->RefreshIcons();
    EXPECT_EQ(b->Icons.size(), c.expect);
  }
  b->SearchIcon = "car";
  b->selectedStyleIndex = 2;  // solid
  // The loop above left the page at 999, where a filtered result would look empty, so paging has
  // to be reset after the filters change.
  b->ResetIconsPaging();
  b->RefreshIcons();
  ASSERT_FALSE(b->Icons.empty());
  EXPECT_EQ(b->Icons[0].style, "solid");
  b->SearchIcon = "no icon is called this";
  b->RefreshIcons();
  EXPECT_EQ(b->GetAllIconsCount(), 0);
  EXPECT_TRUE(b->Icons.empty());
}

TEST(IconFontBrowser, SixtyResultsTwentyFivePerPageThirdPageHoldsTen) {
  std::string sixty = "{";
  // Named in counting order, which differs from alphabetical order (i10 would sort before i2), so
  // the names on page three also prove that the file's order is kept.
  for (int i = 0; i < 60; ++i) {
    if (i) sixty += ",";
    sixty += "\"i";
    sixty += std::to_string(i);
    sixty += R"(": { "label": "L", "unicode": "f000", "styles": ["solid"] })";
  }
  sixty += "}";
  TestGame g;
  MetadataFolder m(&sixty);
  std::string err;
  ASSERT_TRUE(g.loadText(R"({ "format": 1, "objects": [ { "name": "Browser", "components": [ { "type": "IconFontBrowser", "selectedPageNo": 3 } ] } ] })", &err)) << err;
  auto* b = g.find("Browser")->getComponent<IconFontBrowser>();
  b->RefreshIcons();
  // Page three starts after 2 * 25 = 50 icons and so holds i50 to i59. The check is fatal because
  // front() and back() need a non-empty list.
  ASSERT_EQ(b->Icons.size(), 10u);
  EXPECT_EQ(b->Icons.front().name, "i50");
  EXPECT_EQ(b->Icons.back().name, "i59");
}

TEST(ColorPick, TappingASwatchPaintsTheWallAndShowsItsName) {
  TestGame g;
  std::string err;
  std::string swatches;
  const char* colours[] = {"[1, 0, 0, 1]", "[0, 1, 0, 1]", "[0, 0, 1, 1]", "[1, 1, 0, 1]", "[0, 1, 1, 1]"};
  const char* names[] = {"Red", "Green", "Blue", "Yellow", "Cyan"};
  // The order of the swatches under the palette gives their index: Red is 0, Blue 2 and Cyan 4.
  for (int i = 0; i < 5; ++i)
    swatches += std::string(i ? "," : "") + R"({ "name": ")" + names[i] + R"(", "components": [ { "type": "Image", "color": )" +
                colours[i] + R"( }, { "type": "Button" } ] })";
  ASSERT_TRUE(g.loadText(R"({ "format": 1, "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Wall", "components": [ { "type": "Image" } ] }, { "name": "Label", "components": [ { "type": "Text" } ] },
      { "name": "Palette", "components": [ { "type": "ColorPick", "Wall": "Canvas/Wall", "Name": "Canvas/Label" } ],
        "children": [ )" + swatches + " ] } ] } ] }", &err)) << err;
  g.step();
  // The last of the five swatches has index 4, so this line in the log shows that the palette went
  // through all of them.
  EXPECT_TRUE(g.log().contains("Index i 4"));
  // Invokes the click event directly, so the test needs no pointer position or layout. The label's
  // text can only come from the swatch's object name, as the scene gives "Blue" nowhere else.
  g.find("Canvas/Palette/Blue")->getComponent<Button>()->onClick.invoke();
  EXPECT_EQ(g.find("Canvas/Wall")->getComponent<Image>()->color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(g.find("Canvas/Label")->getComponent<Text>()->text, "Blue");
  EXPECT_TRUE(g.log().contains("Color Selected Index 2"));
}

TEST(ImageAlphaHitThreshold, SetsTheImagesThresholdToOneHalf) {
  TestGame g;
  std::string err;
  ASSERT_TRUE(g.loadText(R"({ "format": 1, "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "B", "components": [ { "type": "Image" }, { "type": "ImageAlphaHitThreshold", "MinimumThreshold": 0.9 } ] } ] } ] })", &err)) << err;
  g.step();
  // The scene asks for 0.9, so a threshold taken from there would fail this check.
  EXPECT_FLOAT_EQ(g.find("Canvas/B")->getComponent<Image>()->alphaHitTestMinimumThreshold, 0.5f);
}

namespace {
// A canvas with one icon label per (name, style).
std::string iconScene(const std::vector<std::pair<std::string, std::string>>& icons) {
  // Objects are named Icon0, Icon1 and so on by position, which the tests use in paths and error
  // texts. Each text starts as "?", so a label that was never touched can be told from one that
  // was emptied.
  std::string children;
  for (size_t i = 0; i < icons.size(); ++i)
    children += std::string(i ? ", " : "") + R"({ "name": "Icon)" + std::to_string(i) + R"(", "components": [
        { "type": "RectTransform", "sizeDelta": [40, 40] }, { "type": "Text", "text": "?" },
        { "type": "IconLabel", "IconName": ")" + icons[i].first + R"(", "Style": ")" + icons[i].second + R"(" } ] })";
  return R"({ "format": 1, "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [ )" +
         children + " ] } ] }";
}
}  // namespace

TEST(IconLabel, CodePointsBecomeUtf8AndAnythingElseNothing) {
  struct Case {
    std::string hex, utf8;
  } cases[] = {{"f013", "\xef\x80\x93"}, {"41", "A"}, {"e9", "\xc3\xa9"}, {"1f600", "\xf0\x9f\x98\x80"},
               {"d800", ""}, {"110000", ""}, {"0", ""}, {"zz", ""}, {"", ""}, {"f013 ", ""}, {"1234567", ""}};
  // U+F013 splits into 1111, 000000 and 010011, giving the bytes EF 80 93. The refused inputs are
  // a surrogate (d800), a value above 10FFFF, zero, non-hex or empty text, a trailing space and
  // seven digits.
  for (const Case& c : cases) EXPECT_EQ(utf8FromHexCodePoint(c.hex), c.utf8) << c.hex;
}

TEST(IconLabel, ShowsTheNamedIconAndANameTheFontLacksFailsTheLoadNamingIt) {
  MetadataFolder m(&kThreeIcons);
  {
    TestGame g;
    std::string err;
    ASSERT_TRUE(g.loadText(iconScene({{"car", ""}, {"car", "regular"}, {"taxi", "solid"}}), &err)) << err;
    // Icon0 leaves the style empty and Icon1 names one, yet both show the same character, because
    // the code point belongs to the icon and not to the style.
    for (const char* path : {"Canvas/Icon0", "Canvas/Icon1"}) {
      Text* t = g.find(path)->getComponent<Text>();
      EXPECT_EQ(t->text, "\xef\x86\xb9");  // U+F1B9
      EXPECT_EQ(t->font, IconLabel::kIconFont);
    }
    EXPECT_EQ(g.find("Canvas/Icon2")->getComponent<Text>()->text, "\xef\x86\xba");
  }
  struct Case {
    std::string name, style, said;
  } bad[] = {{"bus", "", "no icon \"bus\""}, {"github", "solid", "no icon \"github\" in style \"solid\""},
             {"", "", "names no icon"}};
  for (const Case& c : bad) {
    SCOPED_TRACE(c.said);
    TestGame g;
    std::string err;
    // A good icon comes first and the bad one second, so the error has to name Icon1, the object
    // at fault, along with the field and the reason.
    EXPECT_FALSE(g.loadText(iconScene({{"car", ""}, {c.name, c.style}}), &err));
    EXPECT_NE(err.find("Icon1"), std::string::npos) << err;
    EXPECT_NE(err.find("IconName"), std::string::npos) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
  }
}

TEST(IconLabel, WithoutMetadataTheScreenLoadsWithEmptyIconsAndSaysSoOnce) {
  MetadataFolder m(nullptr);
  TestGame g;
  std::string err;
  // Without metadata no name can be checked, so the load succeeds here, unlike a name missing from
  // a font that was read.
  ASSERT_TRUE(g.loadText(iconScene({{"car", ""}, {"cog", ""}}), &err)) << err;
  g.step();
  EXPECT_EQ(g.find("Canvas/Icon0")->getComponent<Text>()->text, "");
  EXPECT_EQ(g.find("Canvas/Icon1")->getComponent<Text>()->text, "");
  int said = 0;
  // Adds 1 for each log line with the message. Two labels hit the same missing file, so a warning
  // per label would give 2.
  for (const LogLine& line : g.log().lines()) said += line.text.find("Icon metadata") != std::string::npos;
  EXPECT_EQ(said, 1);
}

TEST(IconLabel, TheGamesScreensShowIconsOfThePackagedFont) {
  struct Case {
    const char* scene;
    const char* panel;  // opened first: an icon is set when its object first comes on
    const char* path;
    const char* glyph;
  } cases[] = {{"MainMenu", "", "Canvas/MainPanel/Settings/Icon", "\xef\x80\x93"},  // cog, U+F013
               {"MainMenu", "Canvas/LevelSelection", "Canvas/LevelSelection/Levels/Level20/Lock/Icon",
                "\xef\x80\xa3"},                                                      // lock, U+F023
               {"StuntLevels", "", "Canvas/HUD/Pause/Icon", "\xef\x81\x8c"},           // pause, U+F04C
               {"MissionLevels", "Canvas/PauseScreen", "Canvas/PauseScreen/Window/Home/Icon",
                "\xef\x80\x95"}};                                                     // home, U+F015
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TestGame g;
    ASSERT_TRUE(g.loadScene(c.scene));
    // An empty panel name means the icon's object is on from the start and nothing has to be
    // opened.
    if (*c.panel) g.findAny(c.panel)->setActive(true);
    g.step();
    SceneObject* o = g.findAny(c.path);
    ASSERT_NE(o, nullptr);
    Text* t = o->getComponent<Text>();
    EXPECT_EQ(t->text, c.glyph);
    // The right character is not enough to show an icon: the font the label names must also exist
    // as a resource.
    EXPECT_TRUE(Files::readResource(t->font).has_value()) << t->font;
    EXPECT_FALSE(g.log().contains("IconLabel"));
  }
}
