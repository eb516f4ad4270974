// The advert points: each announces its request with the event's name, and button twins reach
// them by name.
#include <gtest/gtest.h>

#include "ads/ad_initializer.h"
#include "platform/core/engine.h"
#include "platform/core/event_list.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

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
  for (auto& c : cases) {
    LogCapture log;
    c.point();
    ASSERT_EQ(log.lines().size(), 1u) << c.line;
    EXPECT_EQ(log.lines()[0].text, c.line);
  }
}

TEST(AdvertPoints, BannerCallsDoNothingWithoutAdNetworks) {
  LogCapture log;
  AdInitializer::HideBannerView();
  AdInitializer::ShowBannerView();
  AdInitializer::StartGamePlay();
  EXPECT_TRUE(log.lines().empty());
}

TEST(AdvertPoints, ButtonTwinsAreCallableByName) {
  TestGame game;
  std::string errors;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [ { "name": "Ads", "components": [ { "type": "AdInitializer" } ] } ] })",
                            &errors))
      << errors;
  SceneObject* ads = game.find("Ads");
  EXPECT_TRUE(callOperation(*ads, "AdInitializer", "ShowGamePausedAddNonStatic", {}));
  EXPECT_TRUE(callOperation(*ads, "AdInitializer", "ShowBackToMainMenuScreenAddNonStatic", {}));
  EXPECT_EQ(game.log().count("Trying To Show AdGamePause"), 1);
  EXPECT_EQ(game.log().count("Trying To Show AdGameplayHome"), 1);
}
