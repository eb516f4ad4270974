// A bounded mutation loop over the example server's files: every mutated settings or brand text
// is either read whole or refused whole, without a crash, and a refused one changes nothing.
#include <gtest/gtest.h>

#include "ad_test_support.h"
#include "ads/ad_initializer.h"
#include "platform/core/files.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// A file that can't be read gives an empty string instead of failing here, so the first test
// asserts that its texts aren't empty.
std::string exampleFile(const std::string& name) {
  return Files::readFile(std::string(ZELK_SOURCE_DIR) + "/tools/ad_server/advertisement_settings/" + name).value_or("");
}

// Seeded mutations: flip, delete, duplicate or cut spans of the text.
std::string mutate(std::string s, FillRandom& r) {
  // One to four steps: a draw of 0.5 gives 1 + int(2.0) = 3. The empty check in the loop matters
  // because an erase or a cut at 0 can leave no character for a later step to work on.
  int steps = 1 + int(r.uniform() * 4);
  for (int i = 0; i < steps && !s.empty(); ++i) {
    size_t at = size_t(r.uniform() * double(s.size()));
    // The span is clipped to what is left of the text: with 100 characters, at = 90 and a drawn
    // length of 21, len becomes 10.
    size_t len = std::min(s.size() - at, size_t(1 + r.uniform() * 40));
    switch (int(r.uniform() * 5)) {
      case 0: s[at] = char(static_cast<unsigned char>(int(r.uniform() * 256) & 0xFF)); break;
      case 1: s.erase(at, len); break;
      case 2: s.insert(at, s.substr(at, len)); break;
      case 3: s.resize(at); break;
      default: s.insert(at, "<Advertisement Name=\"GameFail\"><AdvertisementType Name=\"x\">"); break;
    }
  }
  return s;
}
}  // namespace

TEST(AdSettingsFuzz, TheExampleFilesAreReadAsTheyShip) {
  TestGame game;
  AdvertisementHandler& h = AdvertisementHandler::GetInstance();
  for (const char* f : {"com.zelk.drive.xml", "Default_ZELK.xml"}) {
    std::string text = exampleFile(f);
    ASSERT_FALSE(text.empty()) << f;
    EXPECT_TRUE(h.ReadFileFromXMLData(text)) << f;
  }
  // The loop ended on Default_ZELK.xml, so the drive file is read again before its events and
  // icons are counted.
  ASSERT_TRUE(h.ReadFileFromXMLData(exampleFile("com.zelk.drive.xml")));
  EXPECT_EQ(h.AdEvents.size(), 10u);
  EXPECT_EQ(AdInitializer::Icons.size(), 3u);
  XmlDocument brands;
  ASSERT_TRUE(brands.parse(exampleFile("ApplicationBrands.xml")));
  h.LoadBrandSettingsFromXMLDocument(brands, "ZELK");
  EXPECT_EQ(AdInitializer::SelectedBrand.MediationAppID, "example-mediation-key");
  ZELKSettings::ResetInstance();
}

TEST(AdSettingsFuzz, MutatedDocumentsAreReadWholeOrRefusedWhole) {
  TestGame game;
  AdvertisementHandler& h = AdvertisementHandler::GetInstance();
  const std::string seeds[] = {exampleFile("com.zelk.drive.xml"), exampleFile("Default_ZELK.xml"), exampleFile("ApplicationBrands.xml")};
  // The seed is fixed, so a failing round comes back with the same text on the next run.
  FillRandom r(20261225);
  int read = 0, refused = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string text = mutate(seeds[i % 3], r);
    // The handler is not reset between rounds, so a refused text is compared with whatever the
    // last accepted one left in force.
    size_t eventsBefore = h.AdEvents.size();
    auto stackBefore = h.FailureStack;
    if (h.ReadFileFromXMLData(text)) {
      ++read;
      for (const auto& e : h.AdEvents) {
        EXPECT_GE(e.MaximumPercentage, 0);
        EXPECT_GE(e.SkipCount, 0);
      }
    } else {
      ++refused;
      EXPECT_EQ(h.AdEvents.size(), eventsBefore);
      EXPECT_EQ(h.FailureStack, stackBefore);
    }
    XmlDocument d;
    if (d.parse(text)) h.LoadBrandSettingsFromXMLDocument(d, "ZELK");
    // Answering an advert point never fails, whatever was read.
    h.GetAdTypeToShowAtAdEvent(AdvertisementEventType::GameFail);
  }
  // Both outcomes must occur, or one branch of the loop would have checked nothing.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
  ZELKSettings::ResetInstance();
}
