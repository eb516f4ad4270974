// Mode and level selection and the selection scenes' back keys, through the running engine.
#include <gtest/gtest.h>

#include <sstream>

#include "app/level_selection.h"
#include "app/mode_selection.h"
#include "economy/zelk_gameplay_settings.h"
#include "platform/core/engine.h"
#include "platform/core/event_list.h"
#include "platform/ui/button.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// A level screen with two layouts of 20 buttons each (only the second has a style of its own).
std::string levelScreen(const std::string& extraFields = "") {
  // The text is assembled by hand so that both layouts get the same 20 buttons and differ only in
  // the path prefix. Button 3 of "Scroll", for example, gets the Lock path "Scroll/L3/Lock" and
  // the UnLock path "Scroll/L3/Open".
  std::ostringstream s;
  s << R"({ "format": 1, "objects": [ { "name": "Sounds", "components": [ { "type": "SoundController" } ] },)";
  for (const char* layout : {"Simple", "Scroll"}) {
    s << R"({ "name": ")" << layout << R"(", "children": [)";
    for (int i = 0; i < 20; ++i) {
      s << (i ? "," : "") << R"({ "name": "L)" << i << R"(", "components": [ { "type": "Button" },
          { "type": "LevelSelectionButton", "Lock": ")" << layout << "/L" << i << R"(/Lock", "UnLock": ")" << layout
        << "/L" << i << R"(/Open" } ], "children": [ { "name": "Lock" }, { "name": "Open" } ] })";
    }
    // The comma after each layout can stay, because the "Screen" object follows the last one.
    s << "] },";
  }
  // extraFields is spliced in straight after the style array, so text that is not empty has to
  // begin with its own comma.
  s << R"({ "name": "Screen", "components": [ { "type": "SelectionSceneButtons", "sounds": "Sounds",
      "LevelButtonStyleParents": ["Simple", "Scroll"] )" << extraFields << R"( } ] } ] })";
  return s.str();
}

// Opens the level screen on a prepared store. The store is filled before the scene loads, because
// the screen reads and mends the stored counts while it starts.
struct LevelScreen {
  TestGame game;
  explicit LevelScreen(int unlocked, bool hasKey = true, const std::string& extra = "") {
    // "MainMenu" has to be a registered scene for the fallback of the Back button to have a
    // target.
    game.engine().scenes().addScene("MainMenu", "tests/app/menu_stub.json");
    // Without hasKey the key stays absent and `unlocked` is ignored, which keeps a fresh install
    // apart from a stored 0.
    if (hasKey) game.store().setInt("UnlockedLevelsCount", unlocked);
    game.store().setInt("TotalLevels", 15);  // what the ad start-up wrote from the settings
    std::string errors;
    // A constructor cannot use ASSERT_TRUE, which returns from the function with a value-less
    // return, so a failed load is only recorded here.
    EXPECT_TRUE(game.loadText(levelScreen(extra), &errors)) << errors;
    game.step();
  }
  SelectionSceneButtons* screen() { return game.find("Screen")->getComponent<SelectionSceneButtons>(); }
  // "o" playable, "x" locked, one letter per level button of the layout shown.
  std::string locks(const char* layout = "Simple") {
    // Builds a string of 20 letters, so a single comparison checks all buttons and a failure shows
    // which one differs.
    std::string out;
    for (int i = 0; i < 20; ++i) {
      SceneObject* b = game.findAny(std::string(layout) + "/L" + std::to_string(i));
      // A button counts as playable only if all three signs agree: "Open" on, "Lock" off and the
      // button interactable. A half-switched button therefore reads as locked. activeSelf looks at
      // the child's own flag, so a hidden layout does not change the result.
      bool open = b->find("Open")->activeSelf() && !b->find("Lock")->activeSelf() &&
                  b->getComponent<Button>()->interactable;
      out += open ? 'o' : 'x';
    }
    return out;
  }
};
}  // namespace

// The playable count is held between 1 and 20. A missing key and a stored 0 both become 1
// silently, while -3 and 9999 become 1 and 20 with a log line that names the key.
TEST(LevelSelection, UnlockedCountFromTheStoreWithBadValuesMended) {
  struct Case {
    int stored;
    bool hasKey;
    int playable, storedAfter;
    bool logged;
  } cases[] = {{0, false, 1, 1, false}, {0, true, 1, 1, false}, {1, true, 1, 1, false}, {5, true, 5, 5, false},
               {20, true, 20, 20, false}, {-3, true, 1, 1, true}, {9999, true, 20, 20, true}};
  for (const Case& c : cases) {
    LevelScreen s(c.stored, c.hasKey);
    // For 5 playable levels the expected text is five "o" followed by fifteen "x".
    EXPECT_EQ(s.locks(), std::string(size_t(c.playable), 'o') + std::string(size_t(20 - c.playable), 'x')) << c.stored;
    EXPECT_EQ(s.game.store().getInt("UnlockedLevelsCount"), c.storedAfter) << c.stored;
    // The store held 15 before the scene opened, so 20 shows that the screen wrote its own button
    // count over it.
    EXPECT_EQ(s.game.store().getInt("TotalLevels"), 20) << "the screen's count wins over the settings'";
    EXPECT_EQ(s.screen()->TotalLevels, 20);
    // Each case has its own game and log, so a line from an earlier case cannot be found here.
    EXPECT_EQ(s.game.log().contains("\"UnlockedLevelsCount\""), c.logged) << c.stored;
  }
}

// The settings index picks from LevelButtonStyleParents: 0 is "Simple", 1 is "Scroll". An index
// outside the list, above or below, shows "Simple" and logs it.
TEST(LevelSelection, ShowsTheLayoutOfTheSettingsAndFallsBackToTheFirst) {
  struct Case {
    int style;
    const char* shown;
    bool logged;
  } cases[] = {{0, "Simple", false}, {1, "Scroll", false}, {7, "Simple", true}, {-1, "Simple", true}};
  for (const Case& c : cases) {
    // The index must be set before the screen is built, since the layout is chosen during its
    // start.
    ZELKGameplaySettings::Instance().ButtonsTypeInLevelSelectionIndex = c.style;
    LevelScreen s(2);
    // Both layouts are checked, so that showing the right one without hiding the other fails too.
    EXPECT_TRUE(s.game.findAny("Simple")->activeSelf() == (std::string(c.shown) == "Simple")) << c.style;
    EXPECT_TRUE(s.game.findAny("Scroll")->activeSelf() == (std::string(c.shown) == "Scroll")) << c.style;
    EXPECT_EQ(s.screen()->LevelButtonsParent.get(), s.game.findAny(c.shown));
    EXPECT_EQ(s.locks(c.shown), "ooxxxxxxxxxxxxxxxxxx");
    EXPECT_EQ(s.game.log().contains("button style"), c.logged);
  }
  // The settings instance outlives this test, so it is reset to keep the last index, -1, out of
  // later tests.
  ZELKGameplaySettings::ResetInstance();
}

TEST(LevelSelection, NextPlaysThePickedLevelAndBackNeverStrandsThePlayer) {
  // Three unlocked levels make indexes 0 to 2 playable, so the pick of 2 below is the last open
  // one.
  LevelScreen s(3);
  SelectionSceneButtons* screen = s.screen();
  screen->NextButtonPressed();
  EXPECT_EQ(s.game.store().getInt("SelectedLevel"), 0) << "no level touched: level 0";
  // The next scene is handed on by name through the store, and the checks below read the same key
  // for the Back button.
  EXPECT_EQ(s.game.store().getString("ZELKSceneToLoadName"), "GamePlay");
  screen->LevelDidSelected(2);
  screen->NextButtonPressed();
  EXPECT_EQ(s.game.store().getInt("SelectedLevel"), 2);

  struct Case {
    const char* back;
    bool logged;
  } cases[] = {{"MainMenu", false}, {"", true}, {"NoSuchScene", true}};
  for (const Case& c : cases) {
    // The log is emptied for each case, otherwise the fallback line of the case with the empty
    // name would also satisfy the next one.
    s.game.log().clear();
    screen->BackSceneName = c.back;
    screen->BackButtonPress();
    EXPECT_EQ(s.game.store().getString("ZELKSceneToLoadName"), "MainMenu") << c.back;
    EXPECT_EQ(s.game.log().contains("going to \"MainMenu\""), c.logged) << c.back;
  }
  // BackSceneName still holds "NoSuchScene" here, yet the scene stored for the return from the
  // shop is "MainMenu".
  screen->ProductsPurchaseButtonPressed();
  EXPECT_EQ(s.game.store().getString("ProductBackScene"), "MainMenu");
}

// A screen without LevelButtonStyleParents marks itself NotUsed and collects no buttons. It still
// stores its level total, but leaves the unlocked count unwritten.
TEST(LevelSelection, WithoutLayoutsTheScreenDoesNothing) {
  TestGame game;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [ { "name": "Screen", "components": [
      { "type": "SelectionSceneButtons" } ] } ] })"));
  game.step();
  auto* screen = game.find("Screen")->getComponent<SelectionSceneButtons>();
  EXPECT_TRUE(screen->NotUsed);
  EXPECT_TRUE(screen->LevelButtons.empty());
  EXPECT_EQ(game.store().getInt("TotalLevels"), 20);
  EXPECT_FALSE(game.store().hasKey("UnlockedLevelsCount"));
}

TEST(ModeSelection, ChooserHiddenAtStartAndModesStored) {
  TestGame game;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [ { "name": "Modes" },
      { "name": "Manager", "components": [ { "type": "MySelectionScreenManager", "ModeSelection": "Modes" } ] } ] })"));
  game.step();
  EXPECT_FALSE(game.findAny("Modes")->activeSelf());
  SceneObject* m = game.find("Manager");
  ASSERT_TRUE(callOperation(*m, "MySelectionScreenManager", "PlayClick", {}));
  EXPECT_TRUE(game.findAny("Modes")->activeSelf());
  // The modes run downwards so that each call must change the stored value. The default of -1
  // keeps a stored mode 0 apart from a missing key.
  for (int mode : {2, 1, 0}) {
    ASSERT_TRUE(callOperation(*m, "MySelectionScreenManager", "modeSelection", mode));
    EXPECT_EQ(game.store().getInt("SelectedMode", -1), mode);
  }
  ASSERT_TRUE(callOperation(*m, "MySelectionScreenManager", "BackClick", {}));
  EXPECT_FALSE(game.findAny("Modes")->activeSelf());
}

// Two handler types are driven through the same steps, each with its own field for the target
// scene. An empty or unregistered name ends in "MainMenu".
TEST(SelectionBackKeys, OpenTheirSceneDirectlyAndFallBackToTheMainMenu) {
  struct Case {
    const char* type;
    const char* field;
    const char* scene;
    const char* expected;
  } cases[] = {{"SelectionScreenBackHandler", "MainMenuSceneName", "MainMenu", "MainMenu"},
               {"BackHandler", "BackSceneName", "Garage", "Garage"},
               {"BackHandler", "BackSceneName", "", "MainMenu"},
               {"SelectionScreenBackHandler", "MainMenuSceneName", "Nowhere", "MainMenu"}};
  for (const Case& c : cases) {
    TestGame game;
    game.engine().scenes().addScene("MainMenu", "tests/app/menu_stub.json");
    // Both names point at the same stub file, so the scene name is what tells the targets apart.
    game.engine().scenes().addScene("Garage", "tests/app/menu_stub.json");
    ASSERT_TRUE(game.loadText(std::string(R"({ "format": 1, "objects": [ { "name": "Back", "components": [ { "type": ")") +
                              c.type + R"(", ")" + c.field + R"(": ")" + c.scene + R"(" } ] } ] })"));
    game.step();
    // Only SelectionScreenBackHandler writes this line, once at its start; for BackHandler the
    // count must be 0.
    EXPECT_EQ(game.log().count("Trying To Show AdSelectionScene"),
              std::string(c.type) == "SelectionScreenBackHandler" ? 1 : 0);
    game.tap(Key::Escape);
    EXPECT_EQ(game.engine().scenes().currentSceneName(), c.expected) << c.type << " " << c.scene;
    // Counts of exactly 1 show that one key press is handled once.
    EXPECT_EQ(game.log().count("selectionscene Back1 "), 1);
    EXPECT_EQ(game.log().count("selectionscene Back 2"), 1);
    EXPECT_TRUE(game.store().getString("ZELKSceneToLoadName").empty()) << "not through the loading scene";
  }
}
