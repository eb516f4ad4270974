/*
 * Builds advertising settings as text and feeds them to a handler, so that a test can state its
 * whole configuration inline. The string helpers nest: share makes the entries that go inside
 * event, and events, identifiers and other fragments are joined and wrapped by settingsDoc. The
 * result goes to readInto, which parses it and loads it into the handler. Separately, FillFor puts
 * one of the fill model texts in force for as long as the object lives. The helpers paste their
 * arguments in unescaped, so names and values must already be valid XML.
 */
#pragma once
// Shared set-up of the advertising tests: settings documents, a handler read from text, fill
// models that always or never fill.
#include <string>

#include "ads/advertisement_handler.h"
#include "platform/net/xml_document.h"
#include "platform/sdk/fill_model.h"

namespace zelk::test {

inline const char* kAlwaysFill = R"({ "seed": 5, "networks": {
  "DirectAds":    { "initSeconds": 0.1, "loadSeconds": 0.2, "fillRate": 1, "advertSeconds": 3 },
  "Mediation":    { "initSeconds": 0.1, "loadSeconds": 0.2, "fillRate": 1, "advertSeconds": 3 },
  "VideoAds":     { "initSeconds": 0.1, "loadSeconds": 0.2, "fillRate": 1, "advertSeconds": 3 },
  "PromoNetwork": { "initSeconds": 0.1, "loadSeconds": 0.2, "fillRate": 1, "advertSeconds": 3 } } })";
inline const char* kNeverFill = R"({ "networks": {
  "DirectAds": { "fillRate": 0 }, "Mediation": { "fillRate": 0 }, "VideoAds": { "fillRate": 0 }, "PromoNetwork": { "fillRate": 0 } } })";

// Ties the override to a scope, so it must be a named local; an unnamed temporary would end it at
// once. The destructor sets an empty text instead of the previous one, so an inner FillFor also
// ends the override of an outer one.
struct FillFor {
  explicit FillFor(const char* json) { FillModels::setOverride(json); }
  ~FillFor() { FillModels::setOverride(""); }
};

// Identifiers that are not placeholders, so every simulated SDK starts.
inline const char* kIds = R"(<AdvertisementIDs>
  <AdvertisementID Name="DirectAds"><AdvertisementIDName Name="DirectAdsGameID"><Value>3344556</Value></AdvertisementIDName></AdvertisementID>
  <AdvertisementID Name="Mediation">
    <AdvertisementIDName Name="MediationBannerAdUnitID"><Value>med-banner-1</Value></AdvertisementIDName>
    <AdvertisementIDName Name="MediationInterstitialAdUnitID"><Value>med-inter-1</Value></AdvertisementIDName>
    <AdvertisementIDName Name="MediationRewardedAdUnitID"><Value>med-reward-1</Value></AdvertisementIDName>
  </AdvertisementID>
  <AdvertisementID Name="VideoAds">
    <AdvertisementIDName Name="VideoAdsAppIDs"><Value>video-app-1</Value></AdvertisementIDName>
    <AdvertisementIDName Name="VideoAdsPlacementReferenceID"><Value>video-inter-1</Value></AdvertisementIDName>
    <AdvertisementIDName Name="VideoAdsPlacementReferenceIDBanner"><Value>video-banner-1</Value></AdvertisementIDName>
    <AdvertisementIDName Name="VideoAdsPlacementReferenceIDRewarded"><Value>video-reward-1</Value></AdvertisementIDName>
  </AdvertisementID>
  <AdvertisementID Name="PromoNetwork">
    <AdvertisementIDName Name="AppID"><Value>promo-app-1</Value></AdvertisementIDName>
    <AdvertisementIDName Name="AppSignature"><Value>sig-9f8e7d</Value></AdvertisementIDName>
  </AdvertisementID>
  <AdvertisementID Name="Analytics"><AdvertisementIDName Name="AnalyticsAPI"><Value>analytics-key-1</Value></AdvertisementIDName></AdvertisementID>
</AdvertisementIDs>)";

inline std::string settingsDoc(const std::string& inner) { return "<AdvertisementSettings>" + inner + "</AdvertisementSettings>"; }

// An empty skip leaves the SkipCount element out entirely, which is how a test gets an event
// without one.
inline std::string event(const std::string& name, const std::string& shares, const std::string& skip = "") {
  std::string s = "<Advertisement Name=\"" + name + "\">";
  if (!skip.empty()) s += "<SkipCount>" + skip + "</SkipCount>";
  return s + shares + "</Advertisement>";
}
inline std::string share(const std::string& kind, int percent) {
  return "<AdvertisementType Name=\"" + kind + "\"><Percentage>" + std::to_string(percent) + "</Percentage></AdvertisementType>";
}

// Returns false both for text that does not parse and for a document the handler refuses; in the
// first case the handler is never called.
inline bool readInto(AdvertisementHandler& h, const std::string& text) {
  XmlDocument d;
  return d.parse(text) && h.LoadAdsSettingsFromXMLDocument(d);
}

}  // namespace zelk::test
