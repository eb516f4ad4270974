// Reading the advertising settings document: names, shares, skip counts, failure order,
// identifiers, dialogs, and documents that must not be taken.
#include <gtest/gtest.h>

#include "ad_test_support.h"
#include "ads/ad_initializer.h"
#include "platform/core/files.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;
using T = AdvertisementType;
using E = AdvertisementEventType;

namespace {
std::string localCopy() { return AdvertisementHandler::GetInstance().GetAdSettingsPersistanceSotorageLocalFilePath(); }
}  // namespace

TEST(AdSettings, AFirstStartWithNothingStoresTheBuiltInSettingsForTheNextStart) {
  {
    TestGame game;
    AdvertisementHandler& h = AdvertisementHandler::GetInstance();
    // The built-in settings are only written to the local copy on this start and not applied, so
    // the handler has no events and answers NONE.
    EXPECT_TRUE(h.AdEvents.empty()) << "no advert this run";
    EXPECT_EQ(h.GetAdTypeToShowAtAdEvent(E::GameComplete), T::NONE);
    EXPECT_EQ(Files::readFile(localCopy()).value_or(""), AdvertisementHandler::GetFileXMLData());
    EXPECT_EQ(game.log().count("No File Found At Assets As Well... Trying To Save Hard Coded XML To Storage"), 1);

    // The next start (a new run over the same data folder) uses them.
    AdvertisementHandler::reset();
    // Dropping the handler while keeping the data folder stands for an app restart: the new
    // instance finds the copy stored above. Use next from here on, since h was taken before the
    // reset.
    AdvertisementHandler& next = AdvertisementHandler::GetInstance();
    ASSERT_EQ(next.AdEvents.size(), 4u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(next.GetAdTypeToShowAtAdEvent(E::PlayButtonPress), T::PromoNetwork);
    int direct = 0;
    for (int i = 0; i < 400; ++i) {
      T t = next.GetAdTypeToShowAtAdEvent(E::GameComplete);
      ASSERT_TRUE(t == T::DirectAds || t == T::AdUnitNetwork);
      direct += t == T::DirectAds;
    }
    // An even split expects about 200 DirectAds answers in 400. The tolerance accepts roughly 160
    // to 240, which is four standard deviations (0.025 each) to either side, so chance alone
    // rarely fails it.
    EXPECT_NEAR(direct / 400.0, 0.5, 0.1);
  }
}

TEST(AdSettings, NamesAreMatchedWithoutCaseAndUnknownKindsAreTheAdUnitNetwork) {
  TestGame game;
  AdvertisementHandler& h = AdvertisementHandler::GetInstance();
  // Three different mismatches in one document: known names in the wrong case, an unknown network
  // under a known event, and an unknown event. None of them makes the reading fail.
  ASSERT_TRUE(readInto(h, settingsDoc(event("gamefail", share("directads", 100)) + event("GamePause", share("NoSuchNetwork", 100)) +
                                      event("Whatever", share("DirectAds", 100)))));
  ASSERT_EQ(h.AdEvents.size(), 3u);
  EXPECT_EQ(h.AdEvents[0].DefinedName, E::GameFail);
  EXPECT_EQ(h.AdEvents[0].RawName, "gamefail");
  EXPECT_EQ(h.AdEvents[0].SkipCount, 0) << "no SkipCount reads as 0";
  EXPECT_EQ(h.AdEvents[1].Advertisements[0].Type, T::AdUnitNetwork);
  // An unknown event name is kept as an entry of kind Default rather than dropped, which is why
  // three events are counted above.
  EXPECT_EQ(h.AdEvents[2].DefinedName, E::Default);
  EXPECT_EQ(h.GetAdTypeToShowAtAdEvent(E::GameFail), T::DirectAds);
  // The document has no FailureStack element, so the default order applies.
  EXPECT_EQ(h.FailureStack, AdvertisementHandler::defaultFailureStack());
}

TEST(AdSettings, SharesAreLaidOutInListOrder) {
  TestGame game;
  AdvertisementHandler& h = AdvertisementHandler::GetInstance();
  ASSERT_TRUE(readInto(h, settingsDoc(event("GameComplete", share("DirectAds", 30) + share("Mediation", 0) + share("VideoAds", 70)))));
  const auto& a = h.AdEvents[0].Advertisements;
  EXPECT_EQ(h.AdEvents[0].MaximumPercentage, 100);
  // Each range starts where the previous one ended, so the shares 30, 0 and 70 become 0 to 30, 30
  // to 30 and 30 to 100. The zero share keeps its place in the list with a range of no width, and
  // the last end equals MaximumPercentage.
  EXPECT_EQ(a[0].RandomRangeStart, 0);
  EXPECT_EQ(a[0].RandomRangeEnd, 30);
  EXPECT_EQ(a[1].RandomRangeStart, 30);
  EXPECT_EQ(a[1].RandomRangeEnd, 30);
  EXPECT_EQ(a[2].RandomRangeStart, 30);
  EXPECT_EQ(a[2].RandomRangeEnd, 100);
}

TEST(AdSettings, FailureOrderIdentifiersAndDialogsAreTaken) {
  TestGame game;
  // Identifiers live in ZELKSettings rather than in the handler, so values left by an earlier test
  // are cleared before this document is read.
  ZELKSettings::ResetInstance();
  AdvertisementHandler& h = AdvertisementHandler::GetInstance();
  // One document carries every optional section at once, so the checks below also show that
  // reading one section does not stop the others from being taken.
  std::string doc = settingsDoc(std::string("<AdShowDelay Value=\"45.5\"/><ApplicationBrandName Value=\"ZELK\"/>") +
                                "<FailureStack><AdvertisementType Name=\"Mediation\"/><AdvertisementType Name=\"VideoAds\"/></FailureStack>" + kIds +
                                "<PrivacyDialogue><Text>We care</Text><PrivacyURL>https://example.com/privacy</PrivacyURL></PrivacyDialogue>"
                                "<AdvertisementIcons><DelayPerAd Value=\"10\"/><Icons><I><Icon Value=\"http://127.0.0.1/a.png\"/>"
                                "<PlayStoreURL Value=\"market://details?id=a\"/></I></Icons></AdvertisementIcons>");
  ASSERT_TRUE(readInto(h, doc));
  EXPECT_EQ(h.FailureStack, (std::vector<T>{T::Mediation, T::VideoAds}));
  EXPECT_EQ(h.ApplicationBrandNameSTR, "ZELK");
  EXPECT_FLOAT_EQ(ZELKSettings::getAD_SHOW_DELAY(), 45.5f);
  EXPECT_EQ(ZELKSettings::getDIRECT_ADS_GAME_ID_ANDROID(), "3344556");
  EXPECT_EQ(ZELKSettings::getMEDIATION_REWARDED_ADUNIT_ID_ANDROID(), "med-reward-1");
  EXPECT_EQ(AdInitializer::PromoAppSignature, "sig-9f8e7d");
  EXPECT_TRUE(AdInitializer::ShouldShowPrivacyDialogue);
  EXPECT_EQ(AdInitializer::PrivacyDialogueURL, "https://example.com/privacy");
  ASSERT_EQ(AdInitializer::Icons.size(), 1u);
  EXPECT_FLOAT_EQ(AdInitializer::DelayPerIconAd, 10);
  // The signature was seen to arrive in PromoAppSignature above, so its absence from every log
  // line means it was kept out of the log, not that it was never read.
  for (const auto& line : game.log().lines()) EXPECT_EQ(line.text.find("sig-9f8e7d"), std::string::npos) << line.text;

  // A later document without the privacy dialog leaves it switched on for this run, and an
  // empty identifier keeps the one in force.
  ASSERT_TRUE(readInto(h, settingsDoc("<AdvertisementIDs><AdvertisementID Name=\"DirectAds\"><AdvertisementIDName Name=\"DirectAdsGameID\">"
                                      "<Value></Value></AdvertisementIDName></AdvertisementID></AdvertisementIDs><FailureStack/>")));
  EXPECT_TRUE(AdInitializer::ShouldShowPrivacyDialogue);
  EXPECT_EQ(ZELKSettings::getDIRECT_ADS_GAME_ID_ANDROID(), "3344556");
  EXPECT_EQ(h.FailureStack, AdvertisementHandler::defaultFailureStack()) << "an empty failure order is the default";
  ZELKSettings::ResetInstance();
}

TEST(AdSettings, EveryMissingRequiredPartFailsTheReadingAndKeepsWhatWasInForce) {
  // Each fragment is well-formed XML with a required part left out or a number replaced by a word,
  // such as a Percentage of "many" or a LiveVersion of "two". A refusal therefore has to come from
  // reading the content, not from the parser. A new required part needs its own entry here.
  const char* broken[] = {
      "<Advertisement><AdvertisementType Name=\"DirectAds\"><Percentage>5</Percentage></AdvertisementType></Advertisement>",
      "<Advertisement Name=\"GameFail\"><AdvertisementType><Percentage>5</Percentage></AdvertisementType></Advertisement>",
      "<Advertisement Name=\"GameFail\"><AdvertisementType Name=\"DirectAds\"/></Advertisement>",
      "<Advertisement Name=\"GameFail\"><AdvertisementType Name=\"DirectAds\"><Percentage>many</Percentage></AdvertisementType></Advertisement>",
      "<AdvertisementIDs><AdvertisementID><AdvertisementIDName Name=\"DirectAdsGameID\"><Value>1</Value></AdvertisementIDName></AdvertisementID></AdvertisementIDs>",
      "<AdvertisementIDs><AdvertisementID Name=\"DirectAds\"><AdvertisementIDName><Value>1</Value></AdvertisementIDName></AdvertisementID></AdvertisementIDs>",
      "<UpdateVersionDialogue><Text>New</Text><LiveVersion Value=\"2\"/></UpdateVersionDialogue>",
      "<UpdateVersionDialogue><SkipCount>1</SkipCount><LiveVersion Value=\"2\"/></UpdateVersionDialogue>",
      "<UpdateVersionDialogue><SkipCount>1</SkipCount><Text>x</Text><LiveVersion Value=\"two\"/></UpdateVersionDialogue>",
      "<InformationDialogue><Text>t</Text><Heading>h</Heading></InformationDialogue>",
      "<InformationDialogue><Text>t</Text><InformationVersion>1</InformationVersion></InformationDialogue>",
      "<PrivacyDialogue><Text>t</Text></PrivacyDialogue>",
      "<PrivacyDialogue><PrivacyURL>u</PrivacyURL></PrivacyDialogue>",
      "<AdvertisementIcons><Icons><I><Icon/><PlayStoreURL Value=\"u\"/></I></Icons></AdvertisementIcons>",
      "<AdvertisementIcons><Icons><I><Icon Value=\"u\"/><PlayStoreURL/></I></Icons></AdvertisementIcons>",
      "<AdvertisementIcons><Icons><I><Icon Value=\"u\"/></I></Icons></AdvertisementIcons>",
      "<AdvertisementIcons><DelayPerAd Value=\"soon\"/></AdvertisementIcons>",
      "<AdShowDelay Value=\"never\"/>",
  };
  TestGame game;
  AdvertisementHandler& h = AdvertisementHandler::GetInstance();
  std::string good = settingsDoc(event("GameFail", share("Mediation", 100)));
  // This goes through ReadFileFromXMLData rather than readInto because the test also follows the
  // stored local copy, which must equal this text after every refusal.
  ASSERT_TRUE(h.ReadFileFromXMLData(good));
  for (const char* part : broken) {
    // The broken part comes after a valid GameComplete event. A reader that applied entries as it
    // met them would leave GameComplete in force, and the checks below would find it instead of
    // the single GameFail event.
    EXPECT_FALSE(h.ReadFileFromXMLData(settingsDoc(event("GameComplete", share("DirectAds", 100)) + part))) << part;
    ASSERT_EQ(h.AdEvents.size(), 1u) << part;
    EXPECT_EQ(h.AdEvents[0].DefinedName, E::GameFail) << part;
    EXPECT_EQ(Files::readFile(localCopy()).value_or(""), good) << part;
  }
  // Some of the fragments hold a privacy or update dialog with one piece missing; a refused
  // document must not switch either dialog on.
  EXPECT_FALSE(AdInitializer::ShouldShowPrivacyDialogue);
  EXPECT_FALSE(AdInitializer::ShouldShowUpdateDialogue);
  // Text that is not XML at all is refused in the same way and leaves the stored copy alone.
  EXPECT_FALSE(h.ReadFileFromXMLData("garbage"));
  EXPECT_EQ(Files::readFile(localCopy()).value_or(""), good);
}

TEST(AdSettings, BrandEntriesOverrideTheLinksOfTheirBrandOnly) {
  TestGame game;
  // The brand in force is filled with two known links first, so that a field kept from before can
  // be told apart from one that was emptied.
  AdInitializer::SelectedBrand = ZELKSettings::getBrand();
  AdInitializer::SelectedBrand.Instagram_URL = "https://example.com/shipped-insta";
  AdInitializer::SelectedBrand.FB_URL = "https://example.com/shipped-fb";
  XmlDocument d;
  // The entry for Other comes first and is the only one with an FB_URL. If entries were not
  // matched by brand name, its link would turn up in the check on FB_URL below.
  ASSERT_TRUE(d.parse(R"(<Root><Brands>
    <Brand Name="Other"><FB_URL Value="https://example.com/other"/></Brand>
    <Brand Name="ZELK"><MoreAppURL_Android Value="https://example.com/more"/><MediationAppID Value="brand-key"/></Brand>
  </Brands></Root>)"));
  AdvertisementHandler::GetInstance().LoadBrandSettingsFromXMLDocument(d, "ZELK");
  EXPECT_EQ(AdInitializer::SelectedBrand.MoreAppURL_Android, "https://example.com/more");
  EXPECT_EQ(AdInitializer::SelectedBrand.MediationAppID, "brand-key");
  EXPECT_EQ(AdInitializer::SelectedBrand.Instagram_URL, "https://example.com/shipped-insta") << "kept when absent";
  // A link missing from the brand's entry is not handled alike for all fields: Instagram_URL keeps
  // its earlier value, while FB_URL is cleared.
  EXPECT_EQ(AdInitializer::SelectedBrand.FB_URL, "") << "emptied when absent";
  ZELKSettings::ResetInstance();
}
