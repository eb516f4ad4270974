// Theme records, theme assets checked at load, and the style database: selection by index and
// by name, refresh order, and the fallbacks for a missing, empty, truncated or out-of-range asset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/files.h"
#include "test_game.h"
#include "ui_style/zelk_ui_style_database.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// A resource folder of its own holding the given files; the real one is put back afterwards.
class StyleResources : public ::testing::Test {
 protected:
  // The resource folder must be switched before the two singletons are dropped: whichever test
  // next calls Instance() then loads from dir_ and not from the real resources.
  void SetUp() override {
    saved_ = Files::resourceDir();
    // The process id keeps two test processes apart, and the test name keeps apart the tests of
    // one process.
    dir_ = std::filesystem::temp_directory_path() / ("zelk_style_" + std::to_string(::getpid()) + "_" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run may have left under the same name, since a stray theme would
    // shift the indices. On a path that does not exist remove_all does nothing.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "ZELKUIStylingDatabase");
    Files::setResourceDir(dir_.string());
    ZELKUIStyleDatabase::ResetInstance();
    ZELKUIStyle::ResetInstance();
  }
  // Drops the singletons first, so that no theme loaded from dir_ lives on into the next test,
  // then points the resources back before the folder is deleted.
  void TearDown() override {
    ZELKUIStyleDatabase::ResetInstance();
    ZELKUIStyle::ResetInstance();
    Files::setResourceDir(saved_);
    std::filesystem::remove_all(dir_);
  }
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the next call reads it. The parent folder must already exist, because ofstream creates
  // none.
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  // Writes a theme holding a single text style. The file name without its extension is the name
  // under which the database lists and selects the theme. Both arguments go into the path or the
  // JSON unescaped.
  void theme(const std::string& name, const std::string& textStyle = "Body") {
    write("ZELKUIStylingDatabase/" + name + ".json",
          R"({ "format": 1, "type": "ZELKUIStyle", "TextStyles": [ { "stylename": ")" + textStyle + R"(" } ] })");
  }
  // Built before SetUp and destroyed after TearDown, so the log and the loaders are there for
  // both.
  TestGame game;  // log capture, asset loaders
  std::filesystem::path dir_;
  std::string saved_;
};

}  // namespace

TEST(StyleRecords, NewRecordsCarryTheirDefaults) {
  ZELKUIStyleComponentButton b("Go");
  EXPECT_EQ(b.stylename, "Go");
  EXPECT_EQ(b.Type, UIComponentType_Button);
  EXPECT_EQ(b.colorBlock.normalColor, Color::white());
  // Pressed and disabled share one grey, 200 / 255 or about 0.784, and differ in alpha alone: 1
  // against 128 / 255, about 0.502.
  EXPECT_EQ(b.colorBlock.pressedColor, (Color{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1}));
  EXPECT_EQ(b.colorBlock.selectedColor, (Color{0, 0, 0, 0}));
  EXPECT_EQ(b.colorBlock.disabledColor, (Color{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f}));
  EXPECT_FLOAT_EQ(b.colorBlock.fadeDuration, 0.1f);
  EXPECT_EQ(b.HighlitedTrigger, "Highlited");
  EXPECT_TRUE(b.Animtor.enabled);
  EXPECT_FALSE(b.Sound.eventSoundSource.enabled);
  EXPECT_FALSE(b.Sound.eventSoundSource.PlayOnCreate);  // made inside another record
  EXPECT_TRUE(ZELKUISoundEffectSource().PlayOnCreate);
  EXPECT_FALSE(ZELKUIStyleEffectOutline().enabled);

  ZELKUIStyleComponentDropDown d;
  ASSERT_EQ(d.optionsList.size(), 3u);
  EXPECT_EQ(d.optionsList[2].text, "Option C");
  ZELKUIStyleComponentPlacement p;
  // The flags are joined with "or", so a single one that defaults to true fails the check.
  EXPECT_FALSE(p.localPosition_sync || p.size_sync || p.pivot_sync || p.localRotation_sync || p.localScale_sync);
  // The constructor chosen decides the default colour. A named text is dark and an unnamed one
  // white, while a named image is white and an unnamed one fully transparent.
  EXPECT_EQ(ZELKUIStyleComponentText("T").color, kDarkTextColor);
  EXPECT_EQ(ZELKUIStyleComponentText().color, Color::white());
  EXPECT_EQ(ZELKUIStyleComponentImage().color, (Color{0, 0, 0, 0}));
  EXPECT_EQ(ZELKUIStyleComponentImage("I").color, Color::white());
}

// Parses the text directly and writes no file; the path passed in is there to be named in the log.
// The expected messages show how a record is located: list name and index, then its stylename in
// quotes if it has one, then the field, as in TextStyles[0] "T".font.
TEST_F(StyleResources, ABadThemeFailsItsLoadNamingFileRecordAndField) {
  struct Case {
    std::string text, logged;
  } cases[] = {
      {"", "not a JSON object"},
      {R"({ "format": 1, "type": "ZELKUIStyle", "TextStyles": [ { "stylename": "A" )", "not a JSON object"},
      {R"({ "format": 1, "type": "Other" })", "\"type\" must be \"ZELKUIStyle\""},
      {R"({ "format": 1, "type": "ZELKUIStyle", "TextStyles": [ { "FontSize": "big" } ] })", "TextStyles[0].FontSize"},
      {R"({ "format": 1, "type": "ZELKUIStyle", "TextStyles": [ { "Colour": [1, 1, 1, 1] } ] })",
       "TextStyles[0].Colour: unknown field"},
      {R"({ "format": 1, "type": "ZELKUIStyle", "TextStyles": [ { "stylename": "T", "font": "fonts/none.ttf" } ] })",
       "TextStyles[0] \"T\".font: font \"fonts/none.ttf\" does not exist"},
      {R"({ "format": 1, "type": "ZELKUIStyle", "ImageStyles": [ { "stylename": "I", "sourceImage": "ui/none.png" } ] })",
       "ImageStyles[0] \"I\".sourceImage: sprite \"ui/none.png\" does not exist"},
      {R"({ "format": 1, "type": "ZELKUIStyle", "ButtonStyles": [ { "stylename": "B", "Sound": { "eventSoundSource": { "Clip": "Sounds/none" } } } ] })",
       "ButtonStyles[0] \"B\".Sound.eventSoundSource.Clip: clip \"Sounds/none\" does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Needed in each round, because every case logs the same path and a message left from the case
    // before would satisfy the first check.
    game.log().clear();
    EXPECT_EQ(ZELKUIStyle::parse("ZELKUIStylingDatabase/Bad.json", c.text), nullptr);
    EXPECT_TRUE(game.log().contains("ZELKUIStylingDatabase/Bad.json")) << c.logged;
    EXPECT_TRUE(game.log().contains(c.logged)) << c.logged;
  }
}

TEST_F(StyleResources, TheDatabaseSelectsByIndexAndByNameInAssetNameOrder) {
  theme("Light");
  theme("Dark");
  // The themes were written as Light, Dark but are listed sorted, so index 1 means Light and index
  // 0 means Dark.
  write("ZELK UI Styling Database.json", R"({ "format": 1, "type": "ZELKUIStyleDatabase", "selectedStyleIndex": 1 })");
  // This first call loads the asset, which is why the two log lines are expected straight after
  // it, before any refresh.
  ZELKUIStyleDatabase& db = ZELKUIStyleDatabase::Instance();
  EXPECT_TRUE(game.log().contains("Loading Style Asset ZELK UI Styling Database"));
  EXPECT_TRUE(game.log().contains("Not Null ZELK UI Styling Database"));
  EXPECT_EQ(db.GetSelectedStyle(), nullptr);  // no refresh yet
  db.RefreshDatabase();
  EXPECT_EQ(db.GetAllFileNamesOnlyInDirectory(), (std::vector<std::string>{"Dark", "Light"}));
  EXPECT_EQ(ZELKUIStyle::Instance()->name, "Light");
  db.SetSelectedStyleIndexWithStyleName("Dark");
  EXPECT_EQ(db.GetSelectedStyleIndex(), 0);
  // An unknown name leaves the index as it was, here at the 0 that "Dark" has just set.
  db.SetSelectedStyleIndexWithStyleName("Nope");
  EXPECT_EQ(db.GetSelectedStyleIndex(), 0);
  // A theme that sorts first shifts what an index selects after the next refresh.
  theme("Amber");
  // The list is now Amber, Dark, Light. The index is kept and not the name, so 0 moves from Dark
  // to Amber.
  db.RefreshDatabase();
  EXPECT_EQ(db.GetSelectedStyle()->name, "Amber");
  // List operations act on the current theme whatever object they are called on.
  ZELKUIStyle other;
  // The call is made on a separate object, yet the record is appended to the current theme, Amber,
  // behind the "Body" style from its file.
  other.AddTextStyle(ZELKUIStyleComponentText("Added"));
  EXPECT_TRUE(other.TextStyles.empty());
  EXPECT_EQ(ZELKUIStyle::Instance()->TextStyles.back().stylename, "Added");
}

TEST_F(StyleResources, AMissingEmptyTruncatedOrOutOfRangeDatabaseFallsBackWithoutACrash) {
  struct Case {
    std::string database;  // "" : no file
    // An int because it is added to a log count. A case with no usable database gives 1 + 0 and
    // one with a bad index 0 + 1, so each row expects exactly one message.
    int expectEmptyDatabase;
    bool expectTheme;
  } cases[] = {
      {"", 1, true},
      {" ", 1, true},
      {R"({ "format": 1, "type": "ZELKUIStyleDatabase", "selec)", 1, true},
      {R"({ "format": 1, "type": "ZELKUIStyleDatabase", "selectedStyleIndex": 7 })", 0, false},
      {R"({ "format": 1, "type": "ZELKUIStyleDatabase", "selectedStyleIndex": -1 })", 0, false},
  };
  // With one theme in the folder, index 0 is the sole index that selects anything. The fallback
  // database reaches "Only", while 7 and -1 select nothing and lead to the empty theme.
  theme("Only");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.database);
    // Both singletons are dropped and the old file removed in every round; otherwise a case would
    // see the database or the theme of the previous one.
    ZELKUIStyleDatabase::ResetInstance();
    ZELKUIStyle::ResetInstance();
    std::filesystem::remove(dir_ / "ZELK UI Styling Database.json");
    if (!c.database.empty()) write("ZELK UI Styling Database.json", c.database);
    game.log().clear();
    // Reading the theme is enough to bring in the database, as nothing here creates or refreshes
    // it explicitly.
    auto current = ZELKUIStyle::Instance();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->name == "Only", c.expectTheme);
    // "Creating Arrays 2": once for an empty database, once for the empty theme.
    EXPECT_EQ(game.log().count("Creating Arrays 2"), c.expectEmptyDatabase + (c.expectTheme ? 0 : 1));
    EXPECT_EQ(ZELKUIStyle::Instance(), current);  // the same theme on a second read
  }
}

// SetUp leaves the theme folder empty and there is no database file either, so both fallbacks run
// and each logs its message: two in all.
TEST_F(StyleResources, NoThemeAtAllGivesTheEmptyTheme) {
  auto current = ZELKUIStyle::Instance();
  EXPECT_TRUE(current->TextStyles.empty());
  EXPECT_EQ(game.log().count("Creating Arrays 2"), 2);
}
