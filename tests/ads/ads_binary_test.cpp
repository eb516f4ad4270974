// Scripted runs of the game binary over the advert test scene: with the example settings server
// up the settings are downloaded, a rewarded video pays 1000 coins and an advert point shows its
// test advert; with the server down the same run completes without waiting for it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "loopback_server.h"
#include "platform/core/files.h"
#include "platform/store/preferences.h"

using namespace zelk;

namespace {
// A headless run outpaces real time many times over while the downloads take real time: the
// buttons are pressed late enough in game time that the start-up has long finished.
const char* kScript =
    "300.0 click Canvas/AdCallingTest/ShowDirectAdsIncentivizedGetCoins\n"
    "300.5 button AdvertComplete\n"
    "340.5 click Canvas/AdCallingTest/ShowGameFaillScreenAdd\n"
    "350.0 quit\n";

struct GameRun {
  std::string output;
  int coins = 0;
  double seconds = 0;
};

GameRun runGame(const std::string& server) {
  char tmpl[] = "/tmp/zelk-ads-run-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  std::ofstream(dir + "/in.txt") << kScript;
  // Networks that always fill and never fail a show, so the run repeats.
  std::ofstream(dir + "/fill.json") << R"({ "networks": {
    "DirectAds": { "fillRate": 1, "showFailRate": 0, "advertSeconds": 3 },
    "Mediation": { "fillRate": 1, "showFailRate": 0, "advertSeconds": 3 },
    "VideoAds": { "fillRate": 1, "showFailRate": 0, "advertSeconds": 3 } } })";
  {
    // The start-up dialogs were seen before: nothing covers the test panel's buttons.
    auto store = Preferences::open(dir + "/prefs.db");
    store->setInt("PrivacyPolicy", 1);
    store->setInt("InformationVersion1", 1);
  }
  // The command line's server wins over the environment's "none".
  std::string cmd = "ZELK_AD_FILL=" + dir + "/fill.json ZELK_AD_SERVER=off " ZELK_GAME_EXE " --ad-server " + server +
                    " --headless --scene AdsTestScene --seconds 400 --data-dir " + dir + " --input " + dir + "/in.txt 2>&1";
  auto begin = std::chrono::steady_clock::now();
  GameRun r;
  FILE* p = popen(cmd.c_str(), "r");
  char buf[4096];
  size_t n;
  while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  if (p) pclose(p);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  r.coins = Preferences::open(dir + "/prefs.db")->getInt("TotalCoins");
  std::filesystem::remove_all(dir);
  return r;
}
}  // namespace

TEST(AdsBinary, AScriptedRunWithTheExampleServerAndWithoutIt) {
  test::LoopbackServer server;
  const std::string folder = std::string(ZELK_SOURCE_DIR) + "/tools/ad_server";
  ASSERT_TRUE(server.routes().set_mount_point("/", folder));
  server.start();
  GameRun up = runGame(server.url("/advertisement_settings/"));
  EXPECT_NE(up.output.find("Tring To Read From"), std::string::npos) << up.output;
  EXPECT_NE(up.output.find("Reading Brand Online 4"), std::string::npos);
  EXPECT_NE(up.output.find("Rewarded video paid 1000 coins"), std::string::npos);
  EXPECT_NE(up.output.find("Trying To Show AdGameFail"), std::string::npos);
  EXPECT_NE(up.output.find("Showing test advert: "), std::string::npos);
  EXPECT_EQ(up.coins, 1000);
  server.stop();

  GameRun down = runGame(server.url("/advertisement_settings/"));
  EXPECT_NE(down.output.find("Error Retrieving Server Ads File"), std::string::npos) << down.output;
  EXPECT_NE(down.output.find("Adinitializer Initialized True"), std::string::npos);
  EXPECT_LT(down.seconds, 10);
}
