// Platform services as game code reaches them: the address filter, the recording double, quit,
// vibration without a device, and the storage folder.
#include <gtest/gtest.h>

#include "platform/app/services.h"
#include "platform/app/services_double.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

// Follows an address from game code to the platform: the filter accepts or refuses it, a refusal
// is logged, and an accepted one is recorded by the double or, without a display, only logged.
// Game code asks the engine for PlatformServices, so registering the double under that type
// replaces the default for every later lookup. The remaining cases check vibration, the storage
// folder and quitting on both implementations.
TEST(OpenAddress, OnlyWebAndStoreAddressesPass) {
  struct Case { const char* url; bool ok; };
  // The upper-case HTTPS row shows that the scheme is matched without regard to case, and %20
  // passes as an escaped space. A refused row may break more than one rule: the one with raw
  // spaces also holds a semicolon and a tilde.
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/a?b=c&d=e#f", true},
      {"market://details?id=com.example.drive", true},
      {"itms-apps://itunes.apple.com/app/id123456789", true},
      {"https://example.com/a%20b", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"data:text/html,<b>x</b>", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"ftp://example.com", false},
      {"https://example.com/; rm -rf ~", false},    // spaces
      {"https://example.com/$(reboot)", false},
      {"https://example.com/`id`", false},
      {"https://example.com/\"x\" | sh", false},
      {"--help", false},
      {"https:/example.com", false},
      {"https://", false},
      {"market:", false},
      {"example.com", false},
      {"", false},
      {"https://example.com/\nSet-Cookie", false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(isOpenableAddress(c.url, &why), c.ok) << c.url << " (" << why << ")";
    // Each refusal must come with a reason.
    if (!c.ok) {
      EXPECT_FALSE(why.empty()) << c.url;
    }
  }
  // 3020 characters, all of them acceptable, so length alone is the ground for refusal.
  EXPECT_FALSE(isOpenableAddress("https://example.com/" + std::string(3000, 'a')));
}

TEST(OpenAddress, RefusedAddressesAreLoggedAndNeverLaunched) {
  TestGame game;
  // The pointer keeps the double's own type so that the test can read its records, while s below
  // sees only the interface.
  auto services = std::make_shared<RecordingPlatformServices>(game.engine());
  game.engine().setService<PlatformServices>(services);
  PlatformServices* s = game.engine().service<PlatformServices>();
  EXPECT_TRUE(s->openUrl("https://example.com/more-apps"));
  EXPECT_FALSE(s->openUrl("javascript:alert(1)"));
  ASSERT_EQ(services->opened.size(), 1u);
  EXPECT_EQ(services->opened[0], "https://example.com/more-apps");
  EXPECT_TRUE(game.log().contains("Refused to open address \"javascript:alert(1)\""));
  // A line break in an address must not reach the log raw, or one refused address could look like
  // two log entries.
  EXPECT_FALSE(s->openUrl("https://x.com/\n[error] forged line"));
  EXPECT_FALSE(game.log().contains("\n"));
}

TEST(PlatformServices, EveryEngineHasThemAndHeadlessRunsOpenNothing) {
  TestGame game;
  PlatformServices* s = game.engine().service<PlatformServices>();
  ASSERT_NE(s, nullptr);
  EXPECT_NE(dynamic_cast<SdlPlatformServices*>(s), nullptr);
  // The address itself is valid; false here means that nothing was opened.
  EXPECT_FALSE(s->openUrl("https://example.com"));  // no display: logged, no browser
  EXPECT_TRUE(game.log().contains("No display: address not opened: https://example.com"));
  s->vibrate();  // no pad, no motor: nothing, no error
  EXPECT_EQ(s->storageFolder(), game.dataDir());
  // quit() records a request and an exit code on the engine and returns, so both can be read
  // afterwards.
  s->quit(3);
  EXPECT_TRUE(game.engine().quitRequested());
  EXPECT_EQ(game.engine().exitCode(), 3);
}

TEST(PlatformServices, DoubleRecordsVibrationQuitAndItsFolder) {
  TestGame game;
  auto services = std::make_shared<RecordingPlatformServices>(game.engine(), "/tmp/elsewhere");
  game.engine().setService<PlatformServices>(services);
  services->vibrate();
  services->vibrate();
  EXPECT_EQ(services->vibrations, 2);
  EXPECT_EQ(services->storageFolder(), "/tmp/elsewhere");
  // The double passes quit on to the engine it was built with, so code under test still ends its
  // run.
  services->quit();
  EXPECT_TRUE(game.engine().quitRequested());
}
