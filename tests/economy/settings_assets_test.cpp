// The two framework settings assets: loaded by name on first use, blank defaults without a file,
// clear logged errors and defaults for malformed files, setters for the current run only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "economy/zelk_gameplay_settings.h"
#include "economy/zelk_settings.h"
#include "platform/core/files.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// A resource folder of its own, holding only the settings files a test writes.
struct ResourceFolder {
  // Member initializers run before the constructor body, so this holds the folder in use before
  // the switch.
  std::string previous = Files::resourceDir();
  std::string dir;
  // Both instances are dropped after the switch, so the next getter loads from the new folder
  // instead of answering from an asset read earlier.
  explicit ResourceFolder(const std::string& testData) : dir(testData + "/resources") {
    std::filesystem::create_directories(dir + "/settings");
    Files::setResourceDir(dir);
    ZELKSettings::ResetInstance();
    ZELKGameplaySettings::ResetInstance();
  }
  // The folder is put back before the reset, so whatever is read next comes from the original
  // assets. Declared after the game in each test, this object is destroyed first.
  ~ResourceFolder() {
    Files::setResourceDir(previous);
    ZELKSettings::ResetInstance();
    ZELKGameplaySettings::ResetInstance();
  }
  // Assets are read on first use, so a file counts only if it is written before the first getter
  // call or followed by a reset.
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir + "/settings/" + name + ".json") << text;
  }
};

// Both fragments must stand in the same error line; finding them in two separate lines, or in a
// warning, is not enough.
bool hasErrorWith(const LogCapture& log, const std::string& a, const std::string& b) {
  for (auto& l : log.lines())
    if (l.level == LogLevel::Error && l.text.find(a) != std::string::npos && l.text.find(b) != std::string::npos)
      return true;
  return false;
}
}  // namespace

TEST(SettingsAssets, ShippedAssetsLoadByNameWithoutErrors) {
  TestGame game;
  // An instance left by an earlier test would answer the getters without reading any file, and the
  // search for errors below would prove nothing.
  ZELKSettings::ResetInstance();
  ZELKGameplaySettings::ResetInstance();
  EXPECT_EQ(ZELKSettings::getANDROID_PACKAGE(), "com.zelk.drive");
  EXPECT_EQ(ZELKSettings::getBrand().BrandName, "ZELK");
  EXPECT_EQ(ZELKGameplaySettings::getTotalNoOfLevels(), 20);
  EXPECT_EQ(ZELKGameplaySettings::getMAIN_MENU_NAME(), "MainMenu");
  // This runs after the getters because they trigger the loading, and with it any error.
  for (auto& l : game.log().lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
  ZELKSettings::ResetInstance();
  ZELKGameplaySettings::ResetInstance();
}

TEST(SettingsAssets, MissingAssetsGiveBlankInstancesWithDefaults) {
  TestGame game;
  ResourceFolder res(game.dataDir());
  // An identifier without a value defaults to its own name, which makes an unset one easy to spot.
  EXPECT_EQ(ZELKSettings::getANDROID_PACKAGE(), "ANDROID_PACKAGE");
  EXPECT_EQ(ZELKSettings::getMEDIATION_REWARDED_ADUNIT_ID_ANDROID(), "MEDIATION_REWARDED_ADUNIT_ID_ANDROID");
  EXPECT_FLOAT_EQ(ZELKSettings::getAD_SHOW_DELAY(), 60.0f);
  EXPECT_EQ(ZELKGameplaySettings::getTargetFrameRate(), 60);
  EXPECT_EQ(ZELKGameplaySettings::getvSyncType(), vSyncType::DontvSync);
  // The shipped file says 20, so 15 also shows that the test is not reading the shipped assets.
  EXPECT_EQ(ZELKGameplaySettings::getTotalNoOfLevels(), 15);
  EXPECT_FLOAT_EQ(ZELKGameplaySettings::getHoursToCheckBeforeNextReward(), 24.0f);
  EXPECT_TRUE(ZELKGameplaySettings::getDailyRewardsAllowed());
  EXPECT_FALSE(ZELKGameplaySettings::getAlwaysShowDailyRewardOnStart());
  EXPECT_TRUE(ZELKGameplaySettings::getProducts().empty());
  EXPECT_TRUE(game.log().contains("Settings asset \"GameplaySettings\" not found"));
}

TEST(SettingsAssets, MalformedFilesLogClearErrorsAndKeepDefaults) {
  struct Case {
    const char* text;
    const char* errorMentions;
  } cases[] = {
      {"{ \"format\": 1, \"TotalLevels\": 12, ", "not a JSON object"},
      {"[1, 2, 3]", "not a JSON object"},
      {"{ \"TotalLevels\": 12 }", "\"format\" must be 1"},
      {"{ \"format\": 2, \"TotalLevels\": 12 }", "\"format\" must be 1"},
  };
  // Each row gets its own game and folder, so an error logged for one text cannot satisfy the
  // check for the next.
  for (auto& c : cases) {
    TestGame game;
    ResourceFolder res(game.dataDir());
    res.write("GameplaySettings", c.text);
    // Three of the texts carry a 12, which would show here if any field of a refused file were
    // kept.
    EXPECT_EQ(ZELKGameplaySettings::getTotalNoOfLevels(), 15) << c.text;
    EXPECT_EQ(ZELKGameplaySettings::getTargetFrameRate(), 60) << c.text;
    EXPECT_TRUE(hasErrorWith(game.log(), "settings/GameplaySettings.json", c.errorMentions)) << c.text;
  }
}

TEST(SettingsAssets, BadFieldCostsOnlyThatFieldAndIsNamed) {
  TestGame game;
  ResourceFolder res(game.dataDir());
  // Two settings are good, two have unusable values and one key is unknown. The product list has a
  // sound first entry and a bad second one, to show whether part of a list survives.
  res.write("GameplaySettings", R"({ "format": 1, "TotalLevels": "twenty", "TargetFrameRate": 30,
      "vSync": "Sometimes", "HoursTocheck": 3, "MAIN_MENU_NAME": "Menu2",
      "Products": [ { "ProductName": "Nitro", "PriceInCoins": 100 }, { "PriceInCoins": "cheap" } ] })");
  EXPECT_EQ(ZELKGameplaySettings::getTotalNoOfLevels(), 15);
  EXPECT_EQ(ZELKGameplaySettings::getTargetFrameRate(), 30);
  EXPECT_EQ(ZELKGameplaySettings::getvSyncType(), vSyncType::DontvSync);
  EXPECT_EQ(ZELKGameplaySettings::getMAIN_MENU_NAME(), "Menu2");
  EXPECT_TRUE(ZELKGameplaySettings::getProducts().empty()) << "a half-read list is not kept";
  EXPECT_TRUE(hasErrorWith(game.log(), "TotalLevels", "expected int"));
  EXPECT_TRUE(hasErrorWith(game.log(), "vSync", "DontvSync"));
  EXPECT_TRUE(hasErrorWith(game.log(), "HoursTocheck", "unknown setting"));
  EXPECT_TRUE(hasErrorWith(game.log(), "Products[1].PriceInCoins", "expected int"));
}

TEST(SettingsAssets, IdentifiersLoadAndSettersLastForTheRunOnly) {
  TestGame game;
  ResourceFolder res(game.dataDir());
  res.write("ZELK Ids", R"({ "format": 1, "BUNDLE_VERSION": "1.3", "AD_SHOW_DELAY": 45,
      "VIDEO_ADS_APP_ID_ANDROID": "video-app", "Brand": { "BrandName": "Acme", "Youtube_URL": "yt" } })");
  EXPECT_EQ(ZELKSettings::getVIDEO_ADS_APP_ID_ANDROID(), "video-app");
  EXPECT_EQ(ZELKSettings::getNAME(), "NAME");  // absent from the file: placeholder
  EXPECT_FLOAT_EQ(ZELKSettings::getAD_SHOW_DELAY(), 45);

  ZELKSettings::SetAD_SHOW_DELAY(30);
  // The setter takes over the name, the FB_URL and the MediationAppID but leaves Youtube_URL
  // alone, so the file's "yt" must outlast the different value given here.
  ApplicationBrand b;
  b.BrandName = "Other";
  b.FB_URL = "fb";
  b.MediationAppID = "med";
  b.Youtube_URL = "not copied";
  ZELKSettings::SetApplicationBrand(b);
  EXPECT_EQ(ZELKSettings::getBrand().BrandName, "Other");
  EXPECT_EQ(ZELKSettings::getBrand().FB_URL, "fb");
  EXPECT_EQ(ZELKSettings::getBrand().MediationAppID, "med");
  EXPECT_EQ(ZELKSettings::getBrand().Youtube_URL, "yt");

  ZELKSettings::ResetInstance();  // a new run reads the asset again: the setters left no trace
  EXPECT_FLOAT_EQ(ZELKSettings::getAD_SHOW_DELAY(), 45);
  EXPECT_EQ(ZELKSettings::getBrand().BrandName, "Acme");
}

TEST(SettingsAssets, NonNumericBundleVersionIsReportedAtLoad) {
  TestGame game;
  // The text is loaded directly, with no file involved. The bad version is reported but kept as
  // written rather than replaced by the default.
  ZELKSettings::LoadFromText(R"({ "format": 1, "BUNDLE_VERSION": "1.2-beta" })");
  EXPECT_EQ(ZELKSettings::getBUNDLE_VERSION(), "1.2-beta");
  EXPECT_TRUE(game.log().contains("BUNDLE_VERSION \"1.2-beta\" is not a decimal number"));
  // The instance built from this text would otherwise answer the getters of later tests.
  ZELKSettings::ResetInstance();
}

TEST(SettingsAssets, ProductsReloadOwnedCountsAndIdsFollowPositions) {
  TestGame game;
  // Both entries claim id 7; the refresh numbers them by position, giving 0 and 1.
  ZELKGameplaySettings::LoadFromText(R"({ "format": 1, "Products": [
      { "ProductId": 7, "ProductName": "Nitro" }, { "ProductId": 7, "ProductName": "Fuel" } ] })");
  ZELKGameplaySettings::RefreshProductIds();
  // The key follows the new position, not the id in the text. It is set after the load and the
  // refresh, so the 4 seen below shows that fetching the list reads the owned counts again.
  game.store().setInt("Product1", 4);
  auto& products = ZELKGameplaySettings::getProducts();
  // Fatal, since both entries are indexed next.
  ASSERT_EQ(products.size(), 2u);
  EXPECT_EQ(products[0].ProductId, 0);
  EXPECT_EQ(products[0].PurchasedCount, 0);
  EXPECT_EQ(products[1].ProductId, 1);
  EXPECT_EQ(products[1].PurchasedCount, 4);
  ZELKGameplaySettings::ResetInstance();
}
