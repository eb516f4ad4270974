// The online settings against a loopback server: a good download becomes the local copy, the
// brand default file stands in for a missing game file, and a broken or hostile server never
// stalls the start-up nor replaces a good local copy.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>

#include "ad_test_support.h"
#include "ads/ad_initializer.h"
#include "ads/icon_ad_handler.h"
#include "loopback_server.h"
#include "platform/app/services_double.h"
#include "platform/ui/image.h"
#include "platform/core/files.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;
using T = AdvertisementType;
using E = AdvertisementEventType;

namespace {
const char* kMenu = R"({ "format": 1, "objects": [ { "name": "Ads", "components": [ { "type": "AdInitializer" } ] } ] })";

// One canned reply. The order of the fields matters, as the tests fill them by position: {200,
// doc} is a good XML reply, and a fourth value of true turns it into a drip.
struct Answer {
  int status = 200;
  std::string body;
  std::string type = "text/xml";
  bool drip = false;
};

// Runs a fresh loopback server for each test and points the settings download at it through the
// environment. A test fills answers with serve(); a file without an entry gets a 404. The routes
// answer off the test's own thread, so answers is touched only under mu, and stopping is atomic.
struct SettingsServer : ::testing::Test {
  void SetUp() override {
    // The captured part may contain slashes, so "icons/a.png" is a key in answers just like a file
    // at the top of the folder.
    server.routes().Get(R"(/advertisement_settings/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      Answer a;
      {
        std::lock_guard lock(mu);
        auto it = answers.find(req.matches[1]);
        if (it == answers.end()) {
          res.status = 404;
          return;
        }
        // Copied so that the reply is built after the lock is released, and a serve() in the
        // meantime cannot change it.
        a = it->second;
      }
      res.status = a.status;
      if (a.drip) {
        // Sends one byte every 200 ms and never ends by itself. A time limit that starts over with
        // each byte received would not stop it; only a limit on the whole download does.
        res.set_chunked_content_provider(a.type, [this](size_t, httplib::DataSink& sink) {
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          sink.write("<", 1);
          return !stopping.load();
        });
        return;
      }
      res.set_content(a.body, a.type);
    });
    server.start();
    setenv("ZELK_AD_SERVER", server.url("/advertisement_settings/").c_str(), 1);
    ZELKSettings::ResetInstance();
  }
  void TearDown() override {
    // Comes first so that a drip still running sees it at its next byte and ends.
    stopping = true;
    unsetenv("ZELK_AD_SERVER");
    ZELKSettings::ResetInstance();
  }
  void serve(const std::string& file, Answer a) {
    std::lock_guard lock(mu);
    answers[file] = std::move(a);
  }
  static std::string localCopyPath() { return Files::dataPath("com.zelk.drive.xml"); }
  // Starts the menu and steps until the start-up has finished; returns the real seconds taken.
  double startUp(TestGame& game, double limitSeconds = 20) {
    auto begin = std::chrono::steady_clock::now();
    EXPECT_TRUE(game.loadText(kMenu));
    while (!AdInitializer::IsInitialized()) {
      game.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() > limitSeconds) break;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }

  std::mutex mu;
  std::map<std::string, Answer> answers;
  std::atomic<bool> stopping{false};
  // Declared last and therefore destroyed first, before the mutex, the map and the flag that its
  // routes use.
  LoopbackServer server;
};
}  // namespace

// Two files work together here: the game file names the brand, and the brand's own address then
// comes out of ApplicationBrands.xml. The local copy must equal the download byte for byte.
TEST_F(SettingsServer, ADownloadedGameFileIsReadAndBecomesTheLocalCopy) {
  std::string doc = settingsDoc(event("GameFail", share("VideoAds", 100)) + "<ApplicationBrandName Value=\"ZELK\"/>");
  serve("com.zelk.drive.xml", {200, doc});
  serve("ApplicationBrands.xml", {200, R"(<Root><Brands><Brand Name="ZELK"><FB_URL Value="https://example.com/zelk"/></Brand></Brands></Root>)"});
  TestGame game;
  startUp(game);
  ASSERT_TRUE(AdInitializer::IsInitialized());
  EXPECT_EQ(Files::readFile(localCopyPath()).value_or(""), doc);
  EXPECT_EQ(AdvertisementHandler::GetInstance().GetAdTypeToShowAtAdEvent(E::GameFail), T::VideoAds);
  EXPECT_EQ(AdInitializer::SelectedBrand.FB_URL, "https://example.com/zelk");
  EXPECT_TRUE(game.log().contains("Reading Brand Online 4"));
}

// The server has neither a game file nor a brands file. The default document is still saved under
// the game's own file name, and the missing brands file is logged without stopping the start-up.
TEST_F(SettingsServer, WithoutAGameFileTheBrandDefaultFileIsUsed) {
  std::string doc = settingsDoc(event("GameComplete", share("Mediation", 100)));
  serve("Default_ZELK.xml", {200, doc, "application/xml"});
  TestGame game;
  startUp(game);
  ASSERT_TRUE(AdInitializer::IsInitialized());
  EXPECT_EQ(Files::readFile(localCopyPath()).value_or(""), doc);
  EXPECT_TRUE(game.log().contains("No Ads File With Package Name Found  Trying To Read Default XML File With Path "));
  EXPECT_TRUE(game.log().contains("Error Reading Brand File Online"));
}

// Each case starts with a good local copy that gives DirectAds for GameFail. Whatever the server
// sends, the copy must stay as it was and the choice must still come from it.
TEST_F(SettingsServer, ABrokenOrHostileServerNeverReplacesAGoodLocalCopy) {
  std::string good = settingsDoc(event("GameFail", share("DirectAds", 100)));
  // Entity b is ten times a's ten letters, so the document would grow to only 200 characters. The
  // case is about what becomes of the local copy, not about memory.
  std::string bomb = R"(<?xml version="1.0"?><!DOCTYPE l [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]><l>&b;&b;</l>)";
  struct Case {
    const char* name;
    Answer game, fallback;
  } cases[] = {
      {"404 and 500", {404, ""}, {500, "oops"}},
      {"garbage", {200, "<<<not xml"}, {200, "\x01\x02\x03"}},
      {"wrong content type", {200, good, "image/png"}, {200, good, "text/html"}},
      {"broken document", {200, settingsDoc("<Advertisement><AdvertisementType Name=\"DirectAds\"/></Advertisement>")}, {404, ""}},
      {"entity bomb", {200, bomb}, {404, ""}},
      {"50 MB body", {200, std::string(50u << 20, ' ')}, {404, ""}},
  };
  for (const Case& c : cases) {
    TestGame game;
    // The run state outlives a TestGame, so without this the second case would find the start-up
    // already done.
    AdInitializer::ResetRunState();
    // Written again for each case, so that a copy damaged in one case does not make the following
    // ones fail.
    ASSERT_TRUE(Files::writeFileAtomic(localCopyPath(), good));
    serve("com.zelk.drive.xml", c.game);
    serve("Default_ZELK.xml", c.fallback);
    double seconds = startUp(game);
    EXPECT_TRUE(AdInitializer::IsInitialized()) << c.name;
    // Below the 20 s at which startUp() gives up, so a stalled download fails here even if it ends
    // in time for the loop.
    EXPECT_LT(seconds, 10) << c.name;
    EXPECT_EQ(Files::readFile(localCopyPath()).value_or(""), good) << c.name;
    EXPECT_EQ(AdvertisementHandler::GetInstance().GetAdTypeToShowAtAdEvent(E::GameFail), T::DirectAds) << c.name;
  }
}

TEST_F(SettingsServer, ASlowDripOrAServerThatIsDownNeverHoldsUpTheMenu) {
  serve("com.zelk.drive.xml", {200, "", "text/xml", true});
  {
    // The inner scope destroys this game while its start-up is still waiting, before the second
    // one is created.
    TestGame game;
    // The menu runs frames while the download drips; the start-up ends when its limits do.
    ASSERT_TRUE(game.loadText(kMenu));
    auto begin = std::chrono::steady_clock::now();
    game.step(3);
    // Three frames must pass quickly while the start-up is still unfinished, which shows that the
    // download does not block the frame.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(), 1.0);
    EXPECT_FALSE(AdInitializer::IsInitialized());
  }
  server.stop();
  TestGame game;
  double seconds = startUp(game);
  EXPECT_TRUE(AdInitializer::IsInitialized());
  EXPECT_LT(seconds, 3);
  EXPECT_TRUE(game.log().contains("Error Retrieving Server Ads File"));
}

namespace {
// A file that cannot be read gives an empty string here, not a failure.
std::string examplePng(const std::string& name) {
  return Files::readFile(std::string(ZELK_SOURCE_DIR) + "/tools/ad_server/advertisement_settings/icons/" + name).value_or("");
}
}  // namespace

// Three icons: one served, one that gets a 404 and one given by a relative path. The index should
// go 0, 2, 0.
TEST_F(SettingsServer, TheIconAdvertCyclesThroughItsIconsSkippingOneThatFails) {
  serve("icons/a.png", {200, examplePng("truck_game.png"), "image/png"});
  serve("icons/c.png", {200, examplePng("bike_game.png"), "image/png"});
  TestGame game;
  auto services = std::make_shared<RecordingPlatformServices>(game.engine());
  game.engine().setService<PlatformServices>(services);
  AdInitializer::DelayPerIconAd = 2;
  std::string base = server.url("/advertisement_settings/icons/");
  // The last one as the example settings give theirs: relative to the settings server's folder.
  AdInitializer::Icons = {{base + "a.png", "market://details?id=a"}, {base + "missing.png", "market://details?id=b"},
                          {"icons/c.png", "market://details?id=c"}};
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "IconAd", "components": [ { "type": "RawImage" }, { "type": "IconAdHandler", "icon": "Canvas/IconAd" } ] } ] } ] })"));
  auto* h = game.find("Canvas/IconAd")->getComponent<IconAdHandler>();
  // Waits in real time, up to 5 s, because the icons come over the loopback connection. A timeout
  // returns false, so the caller's assertion fails instead of the test hanging.
  auto waitFor = [&](int index) {
    auto begin = std::chrono::steady_clock::now();
    while (h->currentshowingiconindex != index &&
           std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() < 5) {
      game.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return h->currentshowingiconindex == index;
  };
  h->IconAdDidPressed();
  EXPECT_TRUE(services->opened.empty()) << "no icon yet, nothing to open";
  ASSERT_TRUE(waitFor(0));
  EXPECT_FLOAT_EQ(game.find("Canvas/IconAd")->getComponent<RawImage>()->color.a, 1);
  // Longer than the 2 s given to each icon, so the failing one has had its turn by now.
  game.stepSeconds(2.5);  // the second icon fails: the first stays
  EXPECT_EQ(h->currentshowingiconindex, 0);
  ASSERT_TRUE(waitFor(2));
  h->IconAdDidPressed();
  // One entry only: the press before any icon was up left nothing behind, and this one opens the
  // address of the icon now showing, not that of the failed one.
  EXPECT_EQ(services->opened, (std::vector<std::string>{"market://details?id=c"}));
  ASSERT_TRUE(waitFor(0)) << "wraps to the first";
}
