// The simulated ad SDKs: placeholder ids fail, results follow the fill model and arrive in a
// later frame, a full-screen advert pauses and mutes the game until it ends, and analytics
// events are kept in a durable outbox.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/audio_listener.h"
#include "platform/core/files.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/direct_ads_sdk.h"
#include "platform/sdk/fill_model.h"
#include "platform/sdk/full_screen_advert.h"
#include "platform/sdk/mediation_sdk.h"
#include "platform/sdk/promo_sdk.h"
#include "platform/ui/text.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// Runs the simulated advert, promotion and analytics SDKs against a TestGame, whose steps move
// time forward so that latencies pass without real waiting. An advert case installs a fill model,
// starts the network, steps past the load latency and then shows the advert, with callbacks
// writing into locals of the test. The SDKs are reached through instance(), and the pause and mute
// they cause are read from the engine's time and the static AudioListener. The analytics cases
// drop the SDK object with reset() and read the events back from the game's data folder.
const char* kAlwaysFills = R"({ "seed": 3, "networks": {
  "DirectAds": { "initSeconds": 0.5, "loadSeconds": 1.0, "fillRate": 1, "advertSeconds": 4,
                 "rewardedComplete": 1, "rewardedSkip": 0, "rewardedCloseEarly": 0 },
  "Mediation": { "initSeconds": 0, "loadSeconds": 0, "fillRate": 0.5 } } })";

// Holds a fill model for one scope. A refused text is reported from the constructor but does not
// stop the test. Where a test also has a TestGame, this guard comes first, so the model is in
// place before any SDK starts and outlasts the game.
struct FillOverride {
  explicit FillOverride(const char* json) { EXPECT_TRUE(FillModels::setOverride(json)); }
  ~FillOverride() { FillModels::setOverride(""); }
};

// Starts the network and waits 0.6 s, just over the model's initSeconds of 0.5. The wait has to be
// longer than that latency, because the callback writes to a local that is gone once this function
// returns. The ASSERT leaves only this helper, not the calling test.
void startDirectAds(TestGame& game) {
  bool ok = false;
  DirectAdsSdk::instance().Initialize("1234567", false, {[&] { ok = true; }, nullptr});
  game.stepSeconds(0.6);
  ASSERT_TRUE(ok);
}
}  // namespace

TEST(SimulatedSdks, PlaceholderIdsFailTheStartAndRealOnesStartAfterTheLatency) {
  FillOverride fill(kAlwaysFills);
  TestGame game;
  std::vector<std::string> results;
  for (std::string id : {"", "DIRECT_ADS_GAME_ID_ANDROID", "ENTER_REWARD_INTER_AD_UNIT_ID_HERE", "1234567"})
    DirectAdsSdk::instance().Initialize(id, false, {[&] { results.push_back("ok"); },
                                                    [&](const std::string& kind, const std::string&) { results.push_back(kind); }});
  EXPECT_TRUE(results.empty()) << "never inside the call";
  // Refusals wait as long as the success does: at 0.4 s none of the four results has come, and at
  // 0.6 s all of them have, in the order of the calls.
  game.stepSeconds(0.4);
  EXPECT_TRUE(results.empty()) << "the model's start latency";
  game.stepSeconds(0.2);
  EXPECT_EQ(results, (std::vector<std::string>{"INVALID_ARGUMENT", "INVALID_ARGUMENT", "INVALID_ARGUMENT", "ok"}));
}

TEST(SimulatedSdks, LoadsFillAfterTheirLatencyAndAShownAdvertIsUsedUp) {
  FillOverride fill(kAlwaysFills);
  TestGame game;
  startDirectAds(game);
  auto& sdk = DirectAdsSdk::instance();
  std::string loaded;
  sdk.Load("Interstitial_Android", {[&](const std::string& u) { loaded = u; }, nullptr});
  // 0.9 s and then 0.2 s more fall on either side of the 1.0 s loadSeconds, so a load that
  // finishes too early or too late is caught.
  game.stepSeconds(0.9);
  EXPECT_TRUE(loaded.empty());
  game.stepSeconds(0.2);
  EXPECT_EQ(loaded, "Interstitial_Android");
  EXPECT_TRUE(sdk.network().isReady("Interstitial_Android"));

  std::vector<std::string> events;
  DirectAdsSdk::ShowListener l;
  l.start = [&](const std::string&) { events.push_back("start"); };
  l.failure = [&](const std::string&, const std::string&, const std::string& m) { events.push_back("failure " + m); };
  l.complete = [&](const std::string&, DirectAdsSdk::CompletionState s) { events.push_back(s == DirectAdsSdk::CompletionState::COMPLETED ? "completed" : "other"); };
  // The loaded advert is used up by the call itself, not when the advert ends, which is why the
  // second Show below finds nothing.
  sdk.Show("Interstitial_Android", false, l);
  EXPECT_FALSE(sdk.network().isReady("Interstitial_Android"));
  sdk.Show("Interstitial_Android", false, l);  // nothing loaded any more
  // One step delivers the results of both calls, in call order: the start of the first, then the
  // failure of the second.
  game.step();
  EXPECT_EQ(events, (std::vector<std::string>{"start", "failure nothing loaded"}));
  // Just past advertSeconds, which is 4, so the advert has run to its end.
  game.stepSeconds(4.1);
  EXPECT_EQ(events.back(), "completed");
}

TEST(SimulatedSdks, AFullScreenAdvertPausesAndMutesTheGameUntilItCloses) {
  FillOverride fill(kAlwaysFills);
  TestGame game;
  startDirectAds(game);
  auto& sdk = DirectAdsSdk::instance();
  sdk.Load("Rewarded_Android", {});
  game.stepSeconds(1.1);
  // Neither 0.5 nor 0.7 is the usual 1, so the checks after the advert can tell restoring the
  // earlier values from resetting them.
  game.engine().time().setTimeScale(0.5f);
  AudioListener::setVolume(0.7f);
  // Starts at a value the callback must not report, so the UNKNOWN expected below can only have
  // come from the callback.
  DirectAdsSdk::CompletionState state = DirectAdsSdk::CompletionState::COMPLETED;
  int ends = 0;
  DirectAdsSdk::ShowListener l;
  l.complete = [&](const std::string&, DirectAdsSdk::CompletionState s) { state = s; ++ends; };
  sdk.Show("Rewarded_Android", true, l);
  // No step comes between Show and these checks: the advert is up, time is stopped and sound is
  // muted as soon as the call returns. The ASSERT guards the use of current() that follows.
  ASSERT_TRUE(FullScreenAdvert::up());
  EXPECT_EQ(FullScreenAdvert::current()->network, "DirectAds");
  EXPECT_EQ(FullScreenAdvert::current()->kind, "Rewarded video");
  EXPECT_EQ(game.engine().time().timeScale(), 0.0f);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  // One second into a four-second advert, so the close comes before its natural end.
  game.stepSeconds(1);
  EXPECT_TRUE(FullScreenAdvert::close()) << "the player closes it before the countdown ends";
  game.step();
  EXPECT_FALSE(FullScreenAdvert::up());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(state, DirectAdsSdk::CompletionState::UNKNOWN) << "closed early";
  EXPECT_EQ(game.engine().time().timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.7f);
  // The volume is static and would carry over into later tests in the same process.
  AudioListener::setVolume(1);
}

TEST(SimulatedSdks, TheFillRateHoldsOverManyLoadsAndASeedRepeats) {
  FillOverride fill(kAlwaysFills);
  // Each run builds its game and its results from nothing, so two runs share only their settings.
  // The returned pattern keeps every fill and failure in order of arrival.
  auto run = [] {
    TestGame game(11);
    auto& m = MediationSdk::instance();
    m.SetSdkKey("key-123");
    m.InitializeSdk(nullptr);
    // Even with an initSeconds of 0, the start gets a frame to complete before the loads are made.
    game.step();
    int filled = 0;
    std::vector<bool> pattern;
    m.events(MediationSdk::Interstitial).loaded = [&](const std::string&) { ++filled; pattern.push_back(true); };
    m.events(MediationSdk::Interstitial).loadFailed = [&](const std::string&, int) { pattern.push_back(false); };
    for (int i = 0; i < 2000; ++i) m.Load(MediationSdk::Interstitial, "inter");
    game.step();
    // About 1000 of the 2000 loads should fill, give or take 100. The standard deviation is near
    // 22 loads, so an honest rate of one half stays well inside.
    EXPECT_NEAR(filled / 2000.0, 0.5, 0.05);
    return pattern;
  };
  // Compares the order of fills and failures, not just their number.
  EXPECT_EQ(run(), run());
}

TEST(SimulatedSdks, BadFillSettingsAreRefusedAndBadNumbersFallBack) {
  // Calls setOverride directly because the guard would report a refused text as a test failure.
  EXPECT_FALSE(FillModels::setOverride("not json"));
  // The text is valid JSON, so it is accepted as a whole. A rate of 7 and a negative latency are
  // then each replaced by that field's default.
  FillOverride fill(R"({ "networks": { "DirectAds": { "fillRate": 7, "loadSeconds": -1 } } })");
  FillModel m = FillModels::of("DirectAds");
  EXPECT_EQ(m.fillRate, FillModel{}.fillRate);
  EXPECT_EQ(m.loadSeconds, FillModel{}.loadSeconds);
}

TEST(SimulatedSdks, AnalyticsEventsOutliveTheSdkInTheOutbox) {
  std::string dir;
  {
    TestGame game;
    dir = game.dataDir();
    // A placeholder id leaves the SDK not started, yet the events logged below are still queued.
    AnalyticsSdk::instance().Init("ANALYTICS_API_ANDROID");
    EXPECT_FALSE(AnalyticsSdk::instance().started());
    EXPECT_EQ(AnalyticsSdk::instance().LogEvent("GameStart v 1.0"), "Queued");
    // The caller supplies both times, so the duration is their difference: 31.0 - 1.0 = 30.
    // Starting a timed event stores nothing by itself; the outbox gains an entry when it ends.
    AnalyticsSdk::instance().StartTimedEvent("GameplayStart Session", 1.0);
    EXPECT_EQ(AnalyticsSdk::instance().EndTimedEvent("GameplayStart Session", 31.0), "Queued");
    // An end without a matching start is refused and leaves no entry, hence the two events counted
    // below.
    EXPECT_EQ(AnalyticsSdk::instance().EndTimedEvent("never started", 1), "Not started");
    AnalyticsSdk::reset();  // the SDK object is gone; the outbox is on disk
    auto events = AnalyticsSdk::list(dir);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "GameStart v 1.0");
    EXPECT_EQ(events[1].name, "GameplayStart Session");
    EXPECT_DOUBLE_EQ(events[1].durationSeconds, 30.0);
  }
}

TEST(SimulatedSdks, PendingEventsReachTheTableAndADamagedPendingFileIsDropped) {
  TestGame game;
  const std::string dir = game.dataDir();
  constexpr int kEvents = 70;  // more than one batch of rows, and a part batch
  for (int i = 0; i < kEvents; ++i) ASSERT_EQ(AnalyticsSdk::instance().LogEvent("e" + std::to_string(i)), "Queued");
  AnalyticsSdk::reset();  // the SDK's end moves its pending events into the table
  // With the pending file gone, whatever list() still returns must come from the table.
  std::filesystem::remove(dir + "/analytics.pending");
  auto moved = AnalyticsSdk::list(dir);
  ASSERT_EQ(moved.size(), size_t(kEvents)) << "in the table, not only in the pending file";
  // The move into the table must also keep the order in which the events were logged.
  for (int i = 0; i < kEvents; ++i) EXPECT_EQ(moved[size_t(i)].name, "e" + std::to_string(i));

  // A pending file that claims 500 bytes but holds none of them.
  std::string damaged = "ZELKEVT1";
  // The length is stored low byte first: 0xf4 is 244 and 0x01 adds 256, which makes 500. The
  // explicit count of 4 is needed because the literal contains zero bytes, where a plain C string
  // would end.
  damaged += std::string("\xf4\x01\0\0", 4);
  ASSERT_TRUE(Files::writeFileAtomic(dir + "/analytics.pending", damaged));
  // The damaged file adds no event and costs none of those already in the table.
  EXPECT_EQ(AnalyticsSdk::list(dir).size(), size_t(kEvents));
  // Logging must work again after the damage, with the new event placed behind the old ones.
  ASSERT_EQ(AnalyticsSdk::instance().LogEvent("after"), "Queued");
  auto events = AnalyticsSdk::list(dir);
  ASSERT_EQ(events.size(), size_t(kEvents) + 1);
  EXPECT_EQ(events.back().name, "after");
  EXPECT_EQ(events.back().time.size(), 20u);
}

TEST(SimulatedSdks, ThePromotionSignatureNeverReachesTheLog) {
  TestGame game;
  PromoSdk::instance().Start("promo-app-1", "s3cr3t-signature");
  PromoSdk::instance().Start("promo-app-1", "APP_SIGNATURE");
  game.stepSeconds(1);
  EXPECT_TRUE(PromoSdk::instance().hasSignature());
  for (const auto& line : game.log().lines()) {
    // Searching for just the first part of the signature also catches a line that prints it
    // shortened.
    EXPECT_EQ(line.text.find("s3cr3t"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("APP_SIGNATURE"), std::string::npos) << line.text;
  }
}

TEST(SimulatedSdks, TheTestAdvertAndBannerAreDrawnAndTheScriptButtonsActOnThem) {
  FillOverride fill(kAlwaysFills);
  TestGame game;
  startDirectAds(game);
  auto& sdk = DirectAdsSdk::instance();
  sdk.Load("Rewarded_Android", {});
  sdk.BannerLoad("Banner_Android", nullptr, nullptr);
  // Passes the 1.0 s load latency of the rewarded advert and the banner together.
  game.stepSeconds(1.1);
  sdk.BannerShow("Banner_Android");
  game.step();
  SceneObject* strip = game.find("TestBannerView/Strip/Label");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->getComponent<Text>()->text, "Test banner: DirectAds");

  DirectAdsSdk::CompletionState state = DirectAdsSdk::CompletionState::UNKNOWN;
  DirectAdsSdk::ShowListener l;
  l.complete = [&](const std::string&, DirectAdsSdk::CompletionState s) { state = s; };
  sdk.Show("Rewarded_Android", true, l);
  game.step();
  // These object names are looked up by path, so renaming a part of the view breaks this test and
  // any other lookup by that name.
  for (const char* part : {"Network", "Kind", "TestAdvert", "Countdown", "Close", "Skip"})
    EXPECT_NE(game.find(std::string("TestAdvertView/") + part), nullptr) << part;
  EXPECT_EQ(game.find("TestAdvertView/Network")->getComponent<Text>()->text, "DirectAds");
  EXPECT_EQ(game.find("TestAdvertView/TestAdvert")->getComponent<Text>()->text, "Test advert");
  EXPECT_EQ(game.find("TestAdvertView/Countdown")->getComponent<Text>()->text, "Reward in 4 s");
  // The press and the release are queued on either side of a step, so they arrive in different
  // frames.
  game.input().queueButton("AdvertSkip", true);  // what an input script's "button AdvertSkip" does
  game.step();
  game.input().queueButton("AdvertSkip", false);
  game.step(2);
  EXPECT_EQ(state, DirectAdsSdk::CompletionState::SKIPPED);
  EXPECT_EQ(game.find("TestAdvertView"), nullptr);

  sdk.BannerHide();
  // The banner's view is checked after the frames that follow the hide, not straight after the
  // call.
  game.step(2);
  EXPECT_EQ(game.find("TestBannerView"), nullptr);
}
