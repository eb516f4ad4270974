// The advert points: each announces its request with the event's name, and button twins reach
// them by name.
#include <gtest/gtest.h>

#include "ads/ad_initializer.h"
#include "platform/app/services_double.h"
#include "platform/core/engine.h"
#include "platform/core/event_list.h"
#include "platform/sdk/fill_model.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

// The names of the points and of the events they announce do not always agree:
// ShowStartButtonPressAdd logs AdPlayButtonPress, and ShowBackToMainMenuScreenAdd logs
// AdGameplayHome. The table fixes each pair, so a change to either side shows up here.
TEST(AdvertPoints, EachRequestsItsEvent) {
  struct Case {
    void (*point)();
    const char* line;
  } cases[] = {
      {&AdInitializer::ShowGameStartedAdd, "Trying To Show AdGameStart"},
      {&AdInitializer::ShowStartButtonPressAdd, "Trying To Show AdPlayButtonPress"},
      {&AdInitializer::ShowSelectionScreenEntredAd, "Trying To Show AdSelectionScene"},
      {&AdInitializer::ShowGamePlayStartAdd, "Trying To Show AdGameplayStart"},
      {&AdInitializer::ShowGamePausedAdd, "Trying To Show AdGamePause"},
      {&AdInitializer::ShowGameCompleteScreenAdd, "Trying To Show AdGameComplete"},
      {&AdInitializer::ShowGameFaillScreenAdd, "Trying To Show AdGameFail"},
      {&AdInitializer::ShowBackToMainMenuScreenAdd, "Trying To Show AdGameplayHome"},
      {&AdInitializer::ShowMainMenuExitDialogueAdd, "Trying To Show AdMainMenuExitDialogue"},
      {&AdInitializer::ShowGameplayExitDialogueAdd, "Trying To Show AdGameplayExitDialogue"},
  };
  TestGame game;
  for (auto& c : cases) {
    // Emptied before each call, so the count of 1 belongs to this point alone and a line left by
    // an earlier one cannot satisfy it.
    game.log().clear();
    c.point();
    EXPECT_EQ(game.log().count(c.line), 1) << c.line;
  }
}

// No scene is loaded, so there is no AdInitializer component at all. The static points still have
// to run through, log why they show nothing, and return.
TEST(AdvertPoints, BeforeTheStartUpNothingIsLoadedSoNothingIsShown) {
  TestGame game;
  AdInitializer::ShowBannerView();
  AdInitializer::StartGamePlay();
  AdInitializer::ShowGameFaillScreenAdd();
  EXPECT_EQ(game.log().count("Next Banner Ad To Show After Failure of Mediation is AdUnitNetwork"), 1)
      << "the banner chain ends where no network has a banner";
  // The wording is matched as it is logged, spelling included, so correcting the message means
  // changing this line too.
  EXPECT_TRUE(game.log().contains("No Ad Event With Type GameFail Added. Please Ad One(If Required)"));
  EXPECT_FALSE(game.log().contains("Showing test"));
}

TEST(AdvertPoints, ButtonTwinsAreCallableByName) {
  TestGame game;
  std::string errors;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [ { "name": "Ads", "components": [ { "type": "AdInitializer" } ] } ] })",
                            &errors))
      << errors;
  SceneObject* ads = game.find("Ads");
  // The operation is looked up by component type and function name and gets no arguments. The
  // counts below show that each twin makes the same announcement as its static point, and makes it
  // once.
  EXPECT_TRUE(callOperation(*ads, "AdInitializer", "ShowGamePausedAddNonStatic", {}));
  EXPECT_TRUE(callOperation(*ads, "AdInitializer", "ShowBackToMainMenuScreenAddNonStatic", {}));
  EXPECT_EQ(game.log().count("Trying To Show AdGamePause"), 1);
  EXPECT_EQ(game.log().count("Trying To Show AdGameplayHome"), 1);
}

namespace {
const char* kAds = R"({ "format": 1, "objects": [ { "name": "Ads", "components": [ { "type": "AdInitializer" } ] } ] })";
}

TEST(AdStartUp, FirstCreationAppliesTheSettingsAndLaterOnesOnlyBecomeTheInstance) {
  TestGame game;
  // Checked before any scene is loaded: the flag is static, so a run in an earlier test must not
  // leave it set.
  EXPECT_FALSE(AdInitializer::IsInitialized()) << "a new engine is a new run";
  ASSERT_TRUE(game.loadText(kAds));
  EXPECT_TRUE(AdInitializer::IsInitialized());
  EXPECT_EQ(game.store().getInt("TotalLevels"), 20) << "the gameplay settings' level count";
  EXPECT_EQ(game.engine().time().targetFrameRate(), 60);
  EXPECT_EQ(game.engine().time().vSyncCount(), 0);
  EXPECT_EQ(game.log().count("****************** Advertisement Start ******************"), 1);
  EXPECT_EQ(game.log().count("Initializing Frame Rate"), 1);
  EXPECT_EQ(game.log().count("Ads Are Initialized False"), 1);
  EXPECT_EQ(game.log().count("Adinitializer Initialized True"), 1);
  EXPECT_EQ(AdInitializer::intance.get(), game.find("Ads")->getComponent<AdInitializer>());

  game.store().setInt("TotalLevels", 20);
  ASSERT_TRUE(game.loadText(kAds));  // a second main-menu entry in the same run
  // The counts run on over both loads. The start line reaching 2 proves that the second component
  // was created, while the other two staying at 1 prove that it did not repeat the set-up.
  EXPECT_EQ(game.log().count("****************** Advertisement Start ******************"), 2);
  EXPECT_EQ(game.log().count("Initializing Frame Rate"), 1);
  EXPECT_EQ(game.log().count("Will Initialize ads now"), 1);
}

TEST(AdStartUp, ADelayedStartUpReportsReadyWhenItEnds) {
  TestGame game;
  // Has to be set before the scene is loaded, because creating the component begins the start-up.
  AdInitializer::StartUpSecondsForTests = 3.5f;
  ASSERT_TRUE(game.loadText(kAds));
  game.stepSeconds(3.4);
  EXPECT_FALSE(AdInitializer::IsInitialized());
  ASSERT_TRUE(game.loadText(kAds));  // created again while the first start-up runs
  game.stepSeconds(0.2);
  EXPECT_TRUE(AdInitializer::IsInitialized());
  EXPECT_EQ(game.log().count("Initializing Frame Rate"), 1);
  EXPECT_EQ(game.log().count("Will Initialize ads now"), 1);
}

// A failed creation must leave the run uninitialized, so that the next creation tries again
// instead of taking the work as done.
TEST(AdStartUp, AFailingCreationStepIsLoggedAndALaterCreationStillStarts) {
  TestGame game;
  ASSERT_TRUE(FillModels::setOverride(R"({ "unavailable": true })"));
  ASSERT_TRUE(game.loadText(kAds));
  // Gives a start-up that was wrongly left running the time to finish, which the checks below
  // would then notice.
  game.stepSeconds(1);
  EXPECT_EQ(game.log().count("Error Initializing Ads"), 1);
  EXPECT_TRUE(game.log().contains("the advertising SDKs are not available on this device"));
  EXPECT_FALSE(AdInitializer::IsInitialized());
  EXPECT_FALSE(game.log().contains("Will Initialize ads now"));

  FillModels::setOverride("");
  ASSERT_TRUE(game.loadText(kAds));
  EXPECT_TRUE(AdInitializer::IsInitialized());
  // Still 1 from the first attempt: the second creation logged no error of its own.
  EXPECT_EQ(game.log().count("Error Initializing Ads"), 1);
}

TEST(AdLinks, OpenTheBrandsAddressesThroughThePlatformServices) {
  TestGame game;
  // Records the addresses it is asked to open, so nothing leaves the test. It is installed before
  // the first button is pressed.
  auto services = std::make_shared<RecordingPlatformServices>(game.engine());
  game.engine().setService<PlatformServices>(services);
  ZELKSettings::Instance().Brand.BrandName = "Maker";
  ZELKSettings::Instance().Brand.FB_URL = "https://example.com/maker";
  ZELKSettings::Instance().ANDROID_PACKAGE = "com.example.drive";
  ASSERT_TRUE(game.loadText(kAds));
  AdInitializer::FBButtonClick();
  AdInitializer::RateUsButtonPress();
  AdInitializer::PrivacyPolicyButtonPress();  // no address before the online settings: refused
  AdInitializer::ShowDirectAdsIncentivizedGetCoins();  // nothing loaded yet
  // The whole list is compared, so it also proves that the privacy button opened nothing. The
  // second entry is the store address with ANDROID_PACKAGE as its id.
  EXPECT_EQ(services->opened, (std::vector<std::string>{"https://example.com/maker", "market://details?id=com.example.drive"}));
  EXPECT_EQ(game.store().getInt("TotalCoins"), 0) << "no video, no payout";
  // The settings are one shared instance that outlives this game, so the brand and package set
  // above would otherwise reach later tests.
  ZELKSettings::ResetInstance();
}
