// The company profile: first start, names, picture pickers, the main-menu badge and stored
// indexes that do not fit the picture lists.
#include <gtest/gtest.h>

#include "app/company_info.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Runs the CompanyInfo component in a scene assembled from JSON snippets, with six logo and six
// avatar pictures, an edit screen, a profile panel and a main-menu badge. Each test fills the
// store first where it needs a given start, opens the scene, then calls the component's operations
// and compares the visible panels, labels and pictures with the stored keys. Opening the scene
// again on the same game keeps the store, which is how a later start is played through.
std::string pictures(const char* kind) {
  std::string s = "[";
  for (int i = 0; i < 6; ++i) s += std::string(i ? ", " : "") + "\"ui/profile/" + kind + "_" + std::to_string(i) + ".png\"";
  return s + "]";
}

std::string image(const char* name) {
  return std::string(R"({ "name": ")") + name + R"(", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] })";
}
std::string text(const char* name) {
  return std::string(R"({ "name": ")") + name + R"(", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] })";
}
// Both component paths are absolute and begin with Canvas/Edit, so a field built here works only
// as a child of that object. The children must keep the names Text and Hint, because the paths end
// in them.
std::string field(const char* name) {
  return std::string(R"({ "name": ")") + name + R"(", "components": [ { "type": "RectTransform", "sizeDelta": [200, 30] },
      { "type": "InputField", "textComponent": "Canvas/Edit/)" + name + R"(/Text", "placeholder": "Canvas/Edit/)" + name +
         R"(/Hint" } ], "children": [ )" + text("Text") + ", " + text("Hint") + " ] }";
}

// Edit, its two pickers, Profile and Warning start inactive, so a test that sees one of them shown
// knows the component opened it. Settings starts active for the opposite check. The keys
// "CompanyName" and "companyName" differ only in case: the first is the panel's text, the second
// the input field.
std::string profileScene() {
  return R"({ "format": 1, "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Badge", "components": [ { "type": "RectTransform" } ], "children": [ )" +
         image("Avatar") + ", " + image("Logo") + ", " + text("Company") + ", " + text("Owner") + R"( ] },
    { "name": "Profile", "active": false, "components": [ { "type": "RectTransform" } ], "children": [ )" +
         image("Avatar") + ", " + image("Logo") + ", " + text("Company") + ", " + text("Owner") + ", " + text("Vehicles") +
         ", " + text("Levels") + ", " + text("Income") + R"( ] },
    { "name": "Edit", "active": false, "components": [ { "type": "RectTransform" } ], "children": [ )" +
         image("Avatar") + ", " + image("Logo") + ", " + field("CompanyField") + ", " + field("DriverField") + R"(,
      { "name": "Main", "components": [ { "type": "RectTransform" } ] },
      { "name": "Logos", "active": false, "components": [ { "type": "RectTransform" } ] },
      { "name": "Avatars", "active": false, "components": [ { "type": "RectTransform" } ] } ] },
    { "name": "Warning", "active": false, "components": [ { "type": "RectTransform" } ] },
    { "name": "Settings", "components": [ { "type": "RectTransform" } ] } ] },
  { "name": "Company", "components": [ { "type": "CompanyInfo",
      "Logo_Sprites": )" + pictures("logo") + R"(, "Avatar_Sprites": )" + pictures("avatar") + R"(,
      "OwnerName": "Canvas/Profile/Owner", "CompanyName": "Canvas/Profile/Company",
      "DriverAvatar": "Canvas/Profile/Avatar", "CompanyLogo": "Canvas/Profile/Logo",
      "EditScreen": "Canvas/Edit", "Profile": "Canvas/Profile", "LogoSelection": "Canvas/Edit/Logos",
      "AvatarSelection": "Canvas/Edit/Avatars", "MainEditingInfo": "Canvas/Edit/Main", "SettingDailogue": "Canvas/Settings",
      "Logo": "Canvas/Edit/Logo", "Avatar": "Canvas/Edit/Avatar",
      "companyName": "Canvas/Edit/CompanyField", "DriverName": "Canvas/Edit/DriverField",
      "TotalVehicles": "Canvas/Profile/Vehicles", "TotalLevels": "Canvas/Profile/Levels", "TotalIncome": "Canvas/Profile/Income",
      "Dialog": "Canvas/Warning",
      "DriverAvatarInMM": "Canvas/Badge/Avatar", "LogoImageInMM": "Canvas/Badge/Logo",
      "CompanyNameInMM": "Canvas/Badge/Company", "OwnerNameInMM": "Canvas/Badge/Owner" } ] } ] })";
}

// The engine and its store outlive open(), so a second call acts as the next start with everything
// saved so far.
struct ProfileGame : TestGame {
  // Opens the profile scene in place of whatever was loaded before.
  void open() {
    // The old roots go at once, before the load, so a path such as Canvas/Edit can lead only to
    // the new objects.
    for (SceneObject* o : engine().rootObjects()) engine().destroyImmediate(o);
    std::string errors;
    ASSERT_TRUE(loadText(profileScene(), &errors)) << errors;
    step();
  }
  CompanyInfo& info() { return *findAny("Company")->getComponent<CompanyInfo>(); }
  // An object counts as shown only if its parents are active too, and a path that leads nowhere
  // counts as hidden.
  bool shown(const char* path) {
    SceneObject* o = findAny(path);
    return o && o->activeInHierarchy();
  }
  std::string picture(const char* path) { return findAny(path)->getComponent<Image>()->sprite.texture.path; }
  std::string label(const char* path) { return findAny(path)->getComponent<Text>()->text; }
};

}  // namespace

TEST(CompanyInfo, FirstStartOpensTheEditScreenAndAnEmptyDriverNameKeepsItOpenWithTheWarning) {
  ProfileGame g;
  g.open();
  EXPECT_TRUE(g.shown("Canvas/Edit"));
  g.info().Close();
  g.step();
  EXPECT_TRUE(g.shown("Canvas/Warning"));
  EXPECT_TRUE(g.shown("Canvas/Edit")) << "the editing screen stays open";

  // A name of spaces is no name either.
  g.findAny("Canvas/Warning")->setActive(false);
  // The end-of-edit handler is called by hand after SetText, in place of the event a player's
  // typing would raise.
  g.findAny("Canvas/Edit/DriverField")->getComponent<InputField>()->SetText("   ");
  g.info().OnEndEditString_DriverName();
  g.info().Close();
  EXPECT_TRUE(g.shown("Canvas/Warning"));
  EXPECT_TRUE(g.shown("Canvas/Edit"));

  // The warning is still up from the refused attempt; it is hidden here so that the check after
  // Close() tells whether this attempt raised it again.
  g.findAny("Canvas/Warning")->setActive(false);
  g.findAny("Canvas/Edit/DriverField")->getComponent<InputField>()->SetText("Mara");
  g.info().OnEndEditString_DriverName();
  g.info().Close();
  g.step();
  EXPECT_FALSE(g.shown("Canvas/Warning"));
  EXPECT_FALSE(g.shown("Canvas/Edit"));
  EXPECT_EQ(g.store().getString(kDriverNameKey), "Mara");
  EXPECT_EQ(g.label("Canvas/Profile/Owner"), "Mara");

  // The next start finds the profile set up and fills the panel and the placeholders.
  g.open();
  // The stored driver name is what marks the profile as set up, so this start skips the edit
  // screen.
  EXPECT_FALSE(g.shown("Canvas/Edit"));
  EXPECT_EQ(g.label("Canvas/Profile/Owner"), "Mara");
  EXPECT_EQ(g.label("Canvas/Edit/DriverField/Hint"), "Mara");
}

TEST(CompanyInfo, APickedLogoChangesOnlyThePreviewUntilItIsChosen) {
  ProfileGame g;
  // With a driver name stored before the scene opens, this counts as a later start and the edit
  // screen does not open by itself.
  g.store().setString(kDriverNameKey, "Mara");
  g.open();
  EXPECT_EQ(g.picture("Canvas/Badge/Logo"), "ui/profile/logo_0.png");
  g.info().MM_LogoSelectionButtonPressed();
  EXPECT_TRUE(g.shown("Canvas/Edit/Logos"));
  EXPECT_FALSE(g.shown("Canvas/Edit/Main"));
  // Calling by name also checks that SelectLogo is registered as an operation taking an integer,
  // which a direct call would not.
  ASSERT_TRUE(callOperation(*g.findAny("Company"), "CompanyInfo", "SelectLogo", Variant(3)));
  g.step();
  EXPECT_EQ(g.picture("Canvas/Edit/Logo"), "ui/profile/logo_3.png");
  EXPECT_EQ(g.picture("Canvas/Badge/Logo"), "ui/profile/logo_0.png") << "the badge keeps the stored logo";
  // A pick lives only in the component: after picking 3 the preview shows logo_3 while the store
  // has no key yet. ChooseLogo() is the step that writes the 3 and lets the badge follow.
  EXPECT_FALSE(g.store().hasKey(kSelectedLogoKey));

  g.info().ChooseLogo();
  g.step();
  EXPECT_EQ(g.store().getInt(kSelectedLogoKey), 3);
  EXPECT_EQ(g.picture("Canvas/Badge/Logo"), "ui/profile/logo_3.png");
  EXPECT_TRUE(g.shown("Canvas/Edit/Main"));

  g.info().MM_AvatarSelectionButtonPressed();
  EXPECT_FALSE(g.shown("Canvas/Settings"));
  g.info().SelectAvatar(5);
  g.info().ChooseAvatar();
  g.step();
  EXPECT_EQ(g.picture("Canvas/Badge/Avatar"), "ui/profile/avatar_5.png");

  // A picker button beyond the list changes nothing.
  g.info().SelectAvatar(6);
  // Six avatars give the valid indexes 0 to 5, so 6 is the first one outside. The earlier pick of
  // 5 has to survive, both in the field and in the preview.
  EXPECT_EQ(g.info().selectedAvatar, 5);
  EXPECT_EQ(g.picture("Canvas/Edit/Avatar"), "ui/profile/avatar_5.png");
}

TEST(CompanyInfo, ACompanyNameShowsOnTheBadgeTheNextFrameAndTheStatisticsAreFilled) {
  ProfileGame g;
  // The statistics are stored before the scene opens because the panel is expected to be filled by
  // the first frame. No vehicle data is stored, hence the "0" for vehicles.
  g.store().setInt("TotalLevels", 20);
  g.store().setInt("TotalCoins", 1250);
  g.open();
  EXPECT_EQ(g.label("Canvas/Profile/Vehicles"), "0");
  EXPECT_EQ(g.label("Canvas/Profile/Levels"), "20");
  EXPECT_EQ(g.label("Canvas/Profile/Income"), "1250");

  // The field's end-of-edit event carries the text; the operation reads the field itself.
  g.findAny("Canvas/Edit/CompanyField")->getComponent<InputField>()->SetText("Zelk Haulage");
  ASSERT_TRUE(callOperation(*g.findAny("Company"), "CompanyInfo", "OnEndEditString_CompanyName",
                            Variant(std::string("Zelk Haulage"))));
  EXPECT_TRUE(g.log().contains("On end edit string company name"));
  // The badge takes up the new name during a frame, not inside the operation, so one step is
  // needed before reading it.
  g.step();
  EXPECT_EQ(g.label("Canvas/Badge/Company"), "Zelk Haulage");
  EXPECT_EQ(g.store().getString(kCompanyNameKey), "Zelk Haulage");
}

TEST(CompanyInfo, AStoredPictureIndexOutsideTheListsShowsPictureZeroWithOneLogLinePerKey) {
  struct Case {
    const char* key;
    int stored;
    const char* badge;
    const char* panel;
    const char* expected;
  };
  // For six pictures, 6 is one past the last index and -1 one below the first, so both edges are
  // tried on the avatars; 99 and -7 try values far outside on the logos.
  const Case cases[] = {
      {kSelectedAvatarKey, 6, "Canvas/Badge/Avatar", "Canvas/Profile/Avatar", "ui/profile/avatar_0.png"},
      {kSelectedAvatarKey, -1, "Canvas/Badge/Avatar", "Canvas/Profile/Avatar", "ui/profile/avatar_0.png"},
      {kSelectedLogoKey, 99, "Canvas/Badge/Logo", "Canvas/Profile/Logo", "ui/profile/logo_0.png"},
      {kSelectedLogoKey, -7, "Canvas/Badge/Logo", "Canvas/Profile/Logo", "ui/profile/logo_0.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    // A new game per case gives an empty log and store, so the single line counted below belongs
    // to this case alone.
    ProfileGame g;
    g.store().setString(kDriverNameKey, "Mara");
    g.store().setInt(c.key, c.stored);
    g.open();
    // Several frames run so that a message repeated every frame would push the count above one.
    g.step(5);
    EXPECT_EQ(g.picture(c.badge), c.expected);
    EXPECT_EQ(g.picture(c.panel), c.expected);
    int lines = 0;
    // The key is matched together with its quotes and the word before it, so other lines that
    // mention the key are not counted; each match adds 1.
    for (const LogLine& l : g.log().lines())
      lines += l.text.find(std::string("stored \"") + c.key + "\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
  }
}
