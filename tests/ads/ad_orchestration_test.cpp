// The advert points over the simulated networks: weighted choice, skip counts, the minimum
// interval, failover, banners and the rewarded payout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "ad_test_support.h"
#include "ads/ad_adapters.h"
#include "ads/ad_initializer.h"
#include "platform/core/files.h"
#include "platform/core/random.h"
#include "platform/sdk/full_screen_advert.h"
#include "platform/sdk/simulated_network.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;
using T = AdvertisementType;
using E = AdvertisementEventType;

namespace {
const char* kMenu = R"({ "format": 1, "objects": [ { "name": "Ads", "components": [ { "type": "AdInitializer" } ] } ] })";

// A run whose local settings copy is `doc` (no server), started and with every SDK loaded.
void startRun(TestGame& game, const std::string& doc) {
  setenv("ZELK_AD_SERVER", "off", 1);
  ZELKSettings::ResetInstance();
  ZELKSettings::Instance().Brand.MediationAppID = "brand-mediation-key";  // from the brand file in a real run
  ASSERT_TRUE(Files::writeFileAtomic(Files::dataPath(ZELKSettings::getANDROID_PACKAGE() + ".xml"), doc));
  ASSERT_TRUE(game.loadText(kMenu));
  ASSERT_TRUE(AdInitializer::IsInitialized());
  // This second counts towards the minimum interval between adverts, so tests that check waiting
  // times have to include it.
  game.stepSeconds(1.0);  // starts and first loads of the simulated SDKs
}

// Returns what follows the prefix on each matching line, in log order. rfind with position 0 looks
// only at the start of the line, so a prefix further in does not match.
std::vector<std::string> linesStartingWith(const LogCapture& log, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& l : log.lines())
    if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text.substr(prefix.size()));
  return out;
}

// Both the environment variable and the settings belong to the whole process, so they are put back
// after each test, including one that stopped early.
struct Orchestration : ::testing::Test {
  void TearDown() override {
    unsetenv("ZELK_AD_SERVER");
    ZELKSettings::ResetInstance();
  }
};
}  // namespace

// The shares add up to 100, so each is a percentage. Over 10000 draws the standard deviation is at
// most 0.005, for the share of 50, so the tolerance of 0.02 is at least four deviations wide.
TEST_F(Orchestration, TheWeightedChoiceFollowsTheSharesOverTenThousandDraws) {
  TestGame game(42);
  AdvertisementHandler& h = AdvertisementHandler::GetInstance();
  ASSERT_TRUE(readInto(h, settingsDoc(event("GameComplete", share("DirectAds", 20) + share("Mediation", 30) + share("VideoAds", 50)))));
  std::map<T, int> counts;
  LogCapture quiet;
  for (int i = 0; i < 10000; ++i) ++counts[h.GetAdTypeToShowAtAdEvent(E::GameComplete)];
  EXPECT_NEAR(counts[T::DirectAds] / 10000.0, 0.20, 0.02);
  EXPECT_NEAR(counts[T::Mediation] / 10000.0, 0.30, 0.02);
  EXPECT_NEAR(counts[T::VideoAds] / 10000.0, 0.50, 0.02);

  // The same seed gives the same draws.
  auto draws = [&](uint64_t seed) {
    // Seeds the shared generator anew for each list. Equal lists show that the choice depends on
    // nothing that the first 50 draws could have changed.
    Random::seed(seed);
    std::vector<T> out;
    for (int i = 0; i < 50; ++i) out.push_back(h.GetAdTypeToShowAtAdEvent(E::GameComplete));
    return out;
  };
  EXPECT_EQ(draws(9), draws(9));
}

// With a skip count of 2, the first two requests give NONE and store 1 and 2; the third stores 0
// and gives the advert, and then it starts over. The count lives in the player's store under the
// event's name followed by SkipCount.
TEST_F(Orchestration, ASkipCountShowsEveryThirdRequestAndIsStoredPerEvent) {
  TestGame game;
  AdvertisementHandler& h = AdvertisementHandler::GetInstance();
  ASSERT_TRUE(readInto(h, settingsDoc(event("GameFail", share("DirectAds", 100), "2") + event("GamePause", share("Mediation", 100)))));
  std::vector<T> got;
  std::vector<int> stored;
  for (int i = 0; i < 6; ++i) {
    got.push_back(h.GetAdTypeToShowAtAdEvent(E::GameFail));
    // Read right after each request, so the list shows the count as that request left it.
    stored.push_back(game.store().getInt("GameFailSkipCount"));
  }
  EXPECT_EQ(got, (std::vector<T>{T::NONE, T::NONE, T::DirectAds, T::NONE, T::NONE, T::DirectAds}));
  EXPECT_EQ(stored, (std::vector<int>{1, 2, 0, 1, 2, 0}));
  EXPECT_EQ(h.GetAdTypeToShowAtAdEvent(E::GamePause), T::Mediation);
  // An event without a skip count is served at its first request and writes no key.
  EXPECT_FALSE(game.store().hasKey("GamePauseSkipCount"));
  EXPECT_EQ(h.GetAdTypeToShowAtAdEvent(E::GameStart), T::NONE) << "no record";
}

// The icon can be drawn but is not an answer that a request may return, so it leads to another
// draw. With shares of 100 and 0, or with the icon alone, no redraw can land elsewhere; the
// redraws have to stop by themselves and give NONE.
TEST_F(Orchestration, AnEventWhoseOnlyShareIsTheIconEndsItsRedraws) {
  TestGame game;
  AdvertisementHandler& h = AdvertisementHandler::GetInstance();
  ASSERT_TRUE(readInto(h, settingsDoc(event("GameFail", share("IconAd", 100) + share("DirectAds", 0)) +
                                      event("GamePause", share("IconAd", 100)))));
  EXPECT_EQ(h.GetAdTypeToShowAtAdEvent(E::GameFail), T::NONE);
  EXPECT_EQ(h.GetAdTypeToShowAtAdEvent(E::GamePause), T::NONE);
  EXPECT_TRUE(game.log().contains("Selection Screen None"));
}

TEST_F(Orchestration, TheFirstInterstitialWaitsForTheMinimumIntervalAndIsShown) {
  FillFor fill(kAlwaysFill);
  TestGame game;
  // Longer frames, so that a minute of game time takes few steps.
  game.dt = 0.1;
  startRun(game, settingsDoc(event("GameFail", share("DirectAds", 100)) + kIds));
  // The document sets no AdShowDelay, so this is the default in seconds.
  EXPECT_FLOAT_EQ(AdInitializer::AD_SHOW_DELAY, 60);
  // Together with the second spent in startRun(), 30 s have passed, which leaves 30 of the 60 in
  // the message below. The next 31 s bring the total to 61.
  game.stepSeconds(29.0);
  AdInitializer::ShowGameFaillScreenAdd();
  EXPECT_TRUE(game.log().contains("Cannot Show Ad This Time. Please Wait 30"));
  EXPECT_FALSE(FullScreenAdvert::up());
  game.stepSeconds(31.0);
  AdInitializer::ShowGameFaillScreenAdd();
  EXPECT_TRUE(game.log().contains("Time Difference Between Last Ad Call is 61"));
  ASSERT_TRUE(FullScreenAdvert::up());
  EXPECT_EQ(FullScreenAdvert::current()->network, "DirectAds");
  EXPECT_EQ(FullScreenAdvert::current()->kind, "Interstitial");
  EXPECT_EQ(game.log().count("Showing test advert: DirectAds Interstitial"), 1);
  EXPECT_EQ(game.engine().time().timeScale(), 0.0f) << "the game is paused under the advert";
  // The advert closes although the time scale is 0, so its countdown cannot depend on scaled time.
  // Closing it must also give the game its old time scale back.
  game.stepSeconds(3.2);
  EXPECT_FALSE(FullScreenAdvert::up());
  EXPECT_EQ(game.engine().time().timeScale(), 1.0f);
  AdInitializer::ShowGameFaillScreenAdd();
  EXPECT_TRUE(game.log().contains("Cannot Show Ad This Time. Please Wait ")) << "interval since the last one";
}

// The zero delay takes the minimum interval out of play, so only the failover is tested. The order
// is a ring of five networks, and ten attempts go round it twice.
TEST_F(Orchestration, NothingLoadedAnywhereFailsOverAlongTheOrderForTenAttempts) {
  FillFor fill(kNeverFill);
  TestGame game;
  startRun(game, settingsDoc(std::string("<AdShowDelay Value=\"0\"/>") + event("GameComplete", share("DirectAds", 100)) + kIds));
  // Drops what the start-up logged, so the lines gathered below belong to this one request.
  game.log().clear();
  AdInitializer::ShowGameCompleteScreenAdd();
  auto tried = linesStartingWith(game.log(), "Next Ad To Show After Failure of ");
  // Nine lines for ten attempts: each failure names the next network except the tenth, which
  // reaches the limit.
  ASSERT_EQ(tried.size(), 9u);
  EXPECT_EQ(tried[0], "DirectAds is Mediation");
  EXPECT_EQ(tried[1], "Mediation is ZoneNetwork");
  EXPECT_EQ(tried[2], "ZoneNetwork is AdUnitNetwork");
  EXPECT_EQ(tried[3], "AdUnitNetwork is VideoAds");
  EXPECT_EQ(tried[4], "VideoAds is DirectAds");
  EXPECT_EQ(game.log().count("Ads Failed Till Now 10"), 1);
  EXPECT_EQ(game.log().count("Reached Failure Limit, NO AD SHOWN"), 1);
  EXPECT_FALSE(FullScreenAdvert::up());

  // A failure order without PromoNetwork goes on with VideoAds after it.
  EXPECT_EQ(AdInitializer::FindNextAdEventToShowOnAdEventFailure(T::PromoNetwork), T::VideoAds);
}

TEST_F(Orchestration, FailoverReachesTheFirstNetworkWithAnAdvert) {
  // DirectAds never has an advert and Mediation always does, so the request should fail exactly
  // once. Initialization and loading take 0.2 s together, well within the second that startRun()
  // waits.
  FillFor fill(R"({ "networks": { "DirectAds": { "fillRate": 0, "initSeconds": 0.1, "loadSeconds": 0.1 },
                                  "Mediation": { "fillRate": 1, "initSeconds": 0.1, "loadSeconds": 0.1 } } })");
  TestGame game;
  startRun(game, settingsDoc(std::string("<AdShowDelay Value=\"0\"/>") + event("GameComplete", share("DirectAds", 100)) + kIds));
  AdInitializer::ShowGameCompleteScreenAdd();
  ASSERT_TRUE(FullScreenAdvert::up());
  EXPECT_EQ(FullScreenAdvert::current()->network, "Mediation");
  EXPECT_EQ(game.log().count("Ads Failed Till Now 1"), 1);
}

// Banners follow a shorter order than full-screen adverts: ZoneNetwork is left out and the chain
// does not go round. AdUnitNetwork is the last one tried, so its failure names no successor and
// two lines are all there is.
TEST_F(Orchestration, TheBannerChainFromDirectAdsEndsBeforeVideoAds) {
  FillFor fill(kNeverFill);
  TestGame game;
  startRun(game, settingsDoc(kIds));
  game.log().clear();
  AdInitializer::ShowBannerView();
  auto tried = linesStartingWith(game.log(), "Next Banner Ad To Show After Failure of ");
  EXPECT_EQ(tried, (std::vector<std::string>{"DirectAds is Mediation", "Mediation is AdUnitNetwork"}));
  EXPECT_FALSE(game.log().contains("Video Ads Banner Loaded"));
  EXPECT_TRUE(SimulatedNetwork::visibleBanners().empty());
}

TEST_F(Orchestration, ALoadedBannerIsShownAndTheManagerHidesItAgain) {
  FillFor fill(kAlwaysFill);
  TestGame game;
  startRun(game, settingsDoc(kIds));
  AdInitializer::ShowBannerView();
  EXPECT_EQ(SimulatedNetwork::visibleBanners(), (std::vector<std::string>{"DirectAds"}));
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [ { "name": "BannerDisplayManager",
      "components": [ { "type": "BannerDisplayManager", "Display": "Hiden" } ] } ] })"));
  // Asked for again after the manager exists, so a manager that hid banners only once, on loading,
  // would fail the check below.
  AdInitializer::ShowBannerView();  // an SDK shows one on its own
  game.stepSeconds(5.1);
  EXPECT_TRUE(SimulatedNetwork::visibleBanners().empty());
}

// Half of the Mediation loads fail, and DirectAds has nothing to cover for them. The loop follows
// the banner through refreshes until it has seen two refills and two misses, and checks at each
// step that what is visible agrees with the handler's flags.
TEST_F(Orchestration, TheMediationBannerRefreshesItselfAndAMissGoesBackToTheBannerChain) {
  FillFor fill(R"({ "seed": 11, "networks": { "DirectAds": { "fillRate": 0 },
      "Mediation": { "initSeconds": 0.1, "loadSeconds": 0.1, "fillRate": 0.5, "bannerRefreshSeconds": 2 } } })");
  TestGame game;
  startRun(game, settingsDoc(kIds));
  MediationAdHandler& h = MediationAdHandler::Instance();
  int refills = 0, misses = 0;
  bool wasLoaded = false;
  // The limit is 3600 steps of 0.05 s, which is 180 s of game time or about 90 refresh periods of
  // 2 s. It ends the loop if the fills never come out as needed.
  for (int i = 0; i < 60 * 60 && (refills < 2 || misses < 2); ++i) {
    // A banner that has loaded without being wanted is not on screen, so it has to be requested
    // before its refreshes can be checked.
    if (h.isBannerAdLoaded && !h.bannerWanted) AdInitializer::ShowBannerView();
    game.stepSeconds(0.05);
    const auto shown = SimulatedNetwork::visibleBanners();
    const bool mediationShown = std::find(shown.begin(), shown.end(), "Mediation") != shown.end();
    if (!h.isBannerAdLoaded) {
      ASSERT_FALSE(mediationShown) << "a refresh without an advert leaves no empty strip";
    }
    if (h.isBannerAdLoaded && h.bannerWanted) {
      ASSERT_TRUE(mediationShown) << "a refilled banner stays up";
    }
    // Only changes are counted, so several misses in a row count as one. The first load counts as
    // a refill, since wasLoaded starts out false.
    if (wasLoaded && !h.isBannerAdLoaded) ++misses;
    if (!wasLoaded && h.isBannerAdLoaded) ++refills;
    wasLoaded = h.isBannerAdLoaded;
  }
  EXPECT_GE(refills, 2);
  EXPECT_GE(misses, 2);
  EXPECT_GE(game.log().count("Mediation banner refresh found no advert; trying the banner chain again"), 1);
}

// Follows the coin balance through every way a rewarded video can end. It goes from 250 to 1250
// after the first full view, stays there through a skip, a show without a video and an early
// close, and ends at 3250 after two more completions.
TEST_F(Orchestration, ACompletedRewardedVideoPaysOnceAndASkippedOnePaysNothing) {
  FillFor fill(kAlwaysFill);
  TestGame game;
  startRun(game, settingsDoc(kIds));
  game.store().setInt("TotalCoins", 250);
  ASSERT_TRUE(AdInitializer::CanShowDirectAdsIncentivized());
  AdInitializer::ShowDirectAdsIncentivizedGetCoins();
  ASSERT_TRUE(FullScreenAdvert::up());
  EXPECT_TRUE(FullScreenAdvert::current()->rewarded);
  game.stepSeconds(1);
  EXPECT_EQ(game.store().getInt("TotalCoins"), 250) << "pays only after its countdown";
  // Brings the time to 3.2 s, just past the end of the countdown.
  game.stepSeconds(2.2);
  EXPECT_EQ(game.store().getInt("TotalCoins"), 1250);
  EXPECT_EQ(game.log().count("Rewarded video paid 1000 coins, TotalCoins 1250"), 1);
  // A second completion of the same show finds no pending payout.
  if (DirectAdsHandler::Instance().rewardAdCallBack) ADD_FAILURE() << "callback still pending";

  game.stepSeconds(0.5);  // reloaded after the completion
  AdInitializer::ShowDirectAdsIncentivizedGetCoins();
  ASSERT_TRUE(FullScreenAdvert::up());
  game.stepSeconds(0.5);
  FullScreenAdvert::skip();
  game.stepSeconds(0.5);
  EXPECT_FALSE(FullScreenAdvert::up());
  EXPECT_EQ(game.store().getInt("TotalCoins"), 1250) << "skipped pays nothing";
  // A skip leaves no video, but the ready flag still stands until a press finds that out. This
  // press clears the flag and the next one asks for a new video, so both are needed, in this
  // order.
  AdInitializer::ShowDirectAdsIncentivizedGetCoins();
  game.step();
  EXPECT_FALSE(FullScreenAdvert::up()) << "a skipped direct-ads video is not reloaded";
  EXPECT_FALSE(AdInitializer::CanShowDirectAdsIncentivized()) << "the failed show clears the flag";
  AdInitializer::ShowDirectAdsIncentivizedGetCoins();  // not ready: asks for a new video
  // Enough for the simulated network to load the video that the press above asked for.
  game.stepSeconds(0.3);
  EXPECT_TRUE(AdInitializer::CanShowDirectAdsIncentivized()) << "the button works again";

  AdInitializer::ShowMediationAdIncentivizedGetCoins();
  ASSERT_TRUE(FullScreenAdvert::up());
  game.stepSeconds(0.5);
  FullScreenAdvert::close();
  game.stepSeconds(0.5);
  EXPECT_EQ(game.store().getInt("TotalCoins"), 1250) << "closed early pays nothing";
  // A callback left behind would be paid out by the next video that completes, so closing early
  // has to drop it.
  EXPECT_FALSE(MediationAdHandler::Instance().rewardAdCallBack) << "and leaves no payout pending";

  // Mediation (reloaded on dismissal) and video ads pay through the same payout, once each.
  AdInitializer::ShowMediationAdIncentivizedGetCoins();
  // Ends the advert as fully watched at once, without waiting for the countdown.
  FullScreenAdvert::complete();
  game.stepSeconds(0.2);
  AdInitializer::ShowVideoAdIncentivizedGetCoins();
  FullScreenAdvert::complete();
  game.stepSeconds(0.2);
  // 1250 plus 1000 each from Mediation and from the video ads.
  EXPECT_EQ(game.store().getInt("TotalCoins"), 3250);
}

// Checks the order only: each listed line must appear after the one before it, with other lines
// allowed in between. A line must match in full, so changing a message at start-up means changing
// this list.
TEST_F(Orchestration, TheSdksStartInTheirOrderAfterTheSettings) {
  FillFor fill(kAlwaysFill);
  TestGame game;
  startRun(game, settingsDoc(kIds));
  std::vector<std::string> order = {"Advertisement Handler Constructor", "Tryng Onlien File Read", "Will Initialize ads now",
                                    "All Ad Ids Are Initialized", "Initializing Ads", "Direct ads game id 3344556 test mode False",
                                    "Caching promotion more apps and interstitial", "Starting mediation set-up",
                                    "Video ads app ids: Android video-app-1 iOS VIDEO_ADS_APP_ID_IOS",
                                    "Adinitializer Initialized True", "All Ads Are Loaded"};
  size_t at = 0;
  auto lines = game.log().lines();
  // Moves on only when the expected line turns up. If one is missing, at stops there and the
  // failure message names it.
  for (const auto& l : lines)
    if (at < order.size() && l.text == order[at]) ++at;
  EXPECT_EQ(at, order.size()) << "missing or out of order: " << (at < order.size() ? order[at] : "");
  EXPECT_TRUE(DirectAdsHandler::Instance().isAdLoaded);
  EXPECT_TRUE(MediationAdHandler::Instance().IsInterstitialReady());
  // Looks for the text anywhere in a line, so a longer message that contains it fails as well.
  for (const auto& l : lines) EXPECT_EQ(l.text.find("sig-9f8e7d"), std::string::npos) << l.text;
}

// Six start-ups over one player's store. A skip count of 2 makes the update dialogue appear at the
// third and sixth, while the privacy and information dialogues appear only at the first.
TEST_F(Orchestration, StartUpDialogFlagsFollowTheirKeysAcrossRuns) {
  std::string doc = settingsDoc(std::string(kIds) +
                                "<UpdateVersionDialogue><SkipCount>2</SkipCount><Text>Update!</Text><LiveVersion Value=\"2.5\"/></UpdateVersionDialogue>"
                                "<PrivacyDialogue><Text>p</Text><PrivacyURL>https://example.com/p</PrivacyURL></PrivacyDialogue>"
                                "<InformationDialogue><Text>t</Text><Heading>h</Heading><InformationVersion>1</InformationVersion></InformationDialogue>");
  std::vector<bool> update, privacy, information;
  // Created outside the loop on purpose: the store has to last from one start-up to the next, as
  // the flags are worked out from what it remembers.
  TestGame game;
  for (int run = 0; run < 6; ++run) {
    AdInitializer::ResetRunState();  // a new start-up over the same player's store
    startRun(game, doc);
    update.push_back(AdInitializer::WillShowUpdateDialogueOnMainMenu);
    privacy.push_back(AdInitializer::WillShowPrivacyDialogue);
    information.push_back(AdInitializer::WillShowInformationDialogue);
  }
  EXPECT_EQ(update, (std::vector<bool>{false, false, true, false, false, true}));
  EXPECT_EQ(privacy, (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_EQ(information, (std::vector<bool>{true, false, false, false, false, false}));
}
