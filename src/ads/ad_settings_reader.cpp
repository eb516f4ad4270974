// Reading an advertising settings document into the handler: one pass over the document's
// elements in document order, each dispatched on its name. Everything is gathered as views into
// the document first and applied only when the whole document has been read, so a document
// that cannot be read changes nothing.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "ads/advertisement_handler.h"
#include "platform/core/log.h"
#include "platform/net/xml_document.h"
#include "platform/xml/xml_flat_document.h"

namespace zelk {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<int> parseInt(std::string_view text) {
  std::string_view s = trimmed(text);
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// Decimal numbers with a point, whatever the machine's locale.
std::optional<float> parseFloat(std::string_view text) {
  std::string_view s = trimmed(text);
  float v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || s.empty() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The parts of a document, in the order their problems are reported: of a document with several
// problems, the one in the earliest part is logged, and within a part the first one met when
// its records are taken in document order, each with its own children first.
enum Part : uint32_t { Brand, Icons, Records, Failures, Ids, Update, Information, Privacy, Delay };
using Position = std::array<uint32_t, 4>;  // part, then element indexes inside it
constexpr uint32_t kAfterChildren = UINT32_MAX;

// The identifiers the document can set, grouped by network; a slot per key.
struct IdKey {
  std::string_view network;
  std::string_view key;
};
constexpr IdKey kIdKeys[] = {
    {"Mediation", "MediationBannerAdUnitID"},
    {"Mediation", "MediationInterstitialAdUnitID"},
    {"Mediation", "MediationRewardedAdUnitID"},
    {"DirectAds", "DirectAdsGameID"},
    {"PromoNetwork", "AppID"},
    {"PromoNetwork", "AppSignature"},
    {"AdUnitNetwork", "AdUnitNetworkBannerID"},
    {"AdUnitNetwork", "AdUnitNetworkInterstetialID"},
    {"AdUnitNetwork", "AdUnitNetworkAppID"},
    {"ZoneNetwork", "ZoneNetworkAppID"},
    {"ZoneNetwork", "ZoneNetworkAppZoneID"},
    {"VideoAds", "VideoAdsAppIDs"},
    {"VideoAds", "VideoAdsPlacementReferenceID"},
    {"VideoAds", "VideoAdsPlacementReferenceIDBanner"},
    {"VideoAds", "VideoAdsPlacementReferenceIDRewarded"},
    {"Analytics", "AnalyticsAPI"},
};
constexpr size_t kIdCount = std::size(kIdKeys);

// Where each slot's value goes, in the order of kIdKeys. The ad-unit network's app id is read
// and not used.
std::array<std::string*, kIdCount> idDestinations(ZELKSettings& s, std::string& unused) {
  return {&s.MEDIATION_BANNER_ADUNIT_ID_ANDROID, &s.MEDIATION_INTERSTETIAL_ADUNIT_ID_ANDROID,
          &s.MEDIATION_REWARDED_ADUNIT_ID_ANDROID, &s.DIRECT_ADS_GAME_ID_ANDROID, &AdInitializer::PromoAppID,
          &AdInitializer::PromoAppSignature, &s.AD_UNIT_ID_ANDROID, &s.AD_UNIT_ID_INTERSTETIAL_ANDROID, &unused,
          &s.ZONE_NETWORK_APP_ID_ANDROID, &s.ZONE_NETWORK_ZONE_ID_ANDROID, &s.VIDEO_ADS_APP_ID_ANDROID,
          &s.VIDEO_ADS_PLACEMENT_ID_ANDROID, &s.VIDEO_ADS_BANNER_PLACEMENT_ID_ANDROID,
          &s.VIDEO_ADS_REWARDED_PLACEMENT_ID_ANDROID, &s.ANALYTICS_API_ANDROID};
}

// The keys of one network: [first, last) of kIdKeys; empty when the name is no network's.
std::pair<size_t, size_t> keysOfNetwork(std::string_view network) {
  size_t first = 0;
  while (first < kIdCount && kIdKeys[first].network != network) ++first;
  size_t last = first;
  while (last < kIdCount && kIdKeys[last].network == network) ++last;
  return {first, last};
}

// The elements the reader acts on, wherever they are in the document.
enum class Kind { Other, BrandName, AdShowDelay, AdvertisementIcons, Advertisement, FailureStack, AdvertisementIDs, UpdateVersionDialogue, InformationDialogue, PrivacyDialogue };

Kind kindOf(std::string_view name) {
  // The names differ in length, so the length picks the one candidate; its first letter rules
  // out most other names of that length before the whole name is compared.
  auto is = [&](std::string_view candidate, Kind kind) {
    return name[0] == candidate[0] && name == candidate ? kind : Kind::Other;
  };
  switch (name.size()) {
    case 20: return is("ApplicationBrandName", Kind::BrandName);
    case 11: return is("AdShowDelay", Kind::AdShowDelay);
    case 18: return is("AdvertisementIcons", Kind::AdvertisementIcons);
    case 13: return is("Advertisement", Kind::Advertisement);
    case 12: return is("FailureStack", Kind::FailureStack);
    case 16: return is("AdvertisementIDs", Kind::AdvertisementIDs);
    case 21: return is("UpdateVersionDialogue", Kind::UpdateVersionDialogue);
    case 19: return is("InformationDialogue", Kind::InformationDialogue);
    case 15: return is("PrivacyDialogue", Kind::PrivacyDialogue);
    default: return Kind::Other;
  }
}

struct IconView {
  std::string_view picture, store;
};

// A log line of the reading itself, written only once the document has been read as far as it
// is written: after a problem only the lines placed before it are written.
struct VideoIdLine {
  Position at;
  std::string_view key, value;
};

// What a document sets, gathered before anything is applied. Views into the document.
struct Gathered {
  bool brandSeen = false, delaySeen = false, iconsSeen = false;
  std::string_view brand;
  std::optional<std::string_view> adShowDelay;
  std::optional<float> delayPerAd;
  std::vector<IconView> icons;
  std::vector<AdvertisementType> failureStack;
  bool anyIdLists = false;
  std::array<std::string_view, kIdCount> ids{};
  std::vector<VideoIdLine> videoIdLines;  // only while the log is wanted
  bool update = false;
  int updateSkip = 0;
  std::string_view updateText;
  float updateVersion = 0;
  bool information = false;
  std::string_view infoText, infoHeading;
  float infoVersion = 0;
  bool privacy = false;
  std::string_view privacyText, privacyUrl;
  float adShowDelaySeconds = 0;

  std::optional<Position> problemAt;
  std::string problem;
  void fail(const Position& at, std::string_view a, std::string_view b = {}) {
    if (problemAt && *problemAt <= at) return;
    problemAt = at;
    problem.assign(a).append(b);
  }
};

class Reader {
 public:
  Reader(const XmlFlatDocument& doc, std::vector<AdvertisementEvent>& events) : doc_(doc), events_(events) {}

  void readAll() {
    g.icons.reserve(8);
    g.failureStack.reserve(8);
    records_.reserve(16);
    usedEvents_ = 0;
    const uint32_t n = doc_.size();
    for (uint32_t i = 0; i < n; ++i) {
      const XmlFlatElement e = doc_.at(i);
      switch (kindOf(e.name())) {
        case Kind::BrandName:
          if (!g.brandSeen) g.brand = e.attribute("Value").value_or("");
          g.brandSeen = true;
          break;
        case Kind::AdShowDelay:
          if (!g.delaySeen) g.adShowDelay = e.attribute("Value").value_or("");
          g.delaySeen = true;
          break;
        case Kind::AdvertisementIcons:
          if (!g.iconsSeen) readIcons(e);
          g.iconsSeen = true;
          break;
        case Kind::Advertisement: readRecord(e); break;
        case Kind::FailureStack: readFailureStack(e); break;
        case Kind::AdvertisementIDs: readIds(e); break;
        case Kind::UpdateVersionDialogue: readUpdate(e); break;
        case Kind::InformationDialogue: readInformation(e); break;
        case Kind::PrivacyDialogue: readPrivacy(e); break;
        case Kind::Other: break;
      }
    }
    events_.resize(usedEvents_);
    if (g.adShowDelay && !g.adShowDelay->empty()) {
      auto v = parseFloat(*g.adShowDelay);
      if (!v || *v < 0) g.fail({Delay, 0, 0, 0}, "AdShowDelay is not a number: ", *g.adShowDelay);
      else g.adShowDelaySeconds = *v;
    }
  }

  // The reading's own log lines, in the order of the parts, up to the problem if there is one.
  void logReading() const {
    auto before = [&](const Position& at) { return !g.problemAt || at < *g.problemAt; };
    logWarning("Brand Name ", g.brand);
    for (const AdvertisementEvent& e : events_) {
      const Record& r = records_[size_t(&e - events_.data())];
      if (!before({Records, r.index, kAfterChildren, 0})) break;
      if (r.skip == Skip::Missing) logInfo("No SkipCount for ", e.RawName);
      else if (r.skip == Skip::NotANumber) logInfo("SkipCount is not a whole number: ", r.skipText);
    }
    if (!before({Ids, 0, 0, 0})) return;
    logInfo("Trying To Read Ad Ids");
    if (!g.anyIdLists) logInfo("Using Hard Coded Ads 0");
    for (const VideoIdLine& l : g.videoIdLines)
      if (before(l.at)) logInfo(l.key, " ", l.value);
  }

  Gathered g;

 private:
  enum class Skip { Read, Missing, NotANumber };
  struct Record {
    uint32_t index = 0;
    Skip skip = Skip::Read;
    std::string_view skipText;
  };

  std::optional<std::string_view> required(const XmlFlatElement& e, std::string_view attribute, std::string_view where,
                                           const Position& at) {
    auto v = e.attribute(attribute);
    if (!v) g.fail(at, where, attribute == "Name" ? " without Name" : " without Value");
    return v;
  }

  void readIcons(const XmlFlatElement& icons) {
    for (const XmlFlatElement c : icons.children()) {
      const std::string_view tag = c.name();
      if (tag == "DelayPerAd") {
        auto v = required(c, "Value", "DelayPerAd", {Icons, c.index(), 0, 0});
        if (!v) return;
        g.delayPerAd = parseFloat(*v);
        if (!g.delayPerAd || *g.delayPerAd < 0) return g.fail({Icons, c.index(), 0, 0}, "DelayPerAd is not a number: ", *v);
      } else if (tag == "Icons") {
        for (const XmlFlatElement icon : c.children()) {
          const Position at{Icons, c.index(), icon.index(), 0};
          const XmlFlatElement pic = icon.child("Icon"), store = icon.child("PlayStoreURL");
          if (!pic.valid() || !store.valid()) return g.fail(at, "an icon without Icon or PlayStoreURL");
          auto picture = required(pic, "Value", "Icon", at);
          if (!picture) return;
          auto page = required(store, "Value", "PlayStoreURL", at);
          if (!page) return;
          g.icons.push_back({*picture, *page});
        }
      }
    }
  }

  AdvertisementEvent& nextEvent() {
    if (usedEvents_ == events_.size()) events_.emplace_back();
    if (usedEvents_ == records_.size()) records_.emplace_back();
    return events_[usedEvents_++];
  }

  void readRecord(const XmlFlatElement& a) {
    auto name = required(a, "Name", "Advertisement", {Records, a.index(), 0, 0});
    if (!name) return;
    // Reuses the record a previous document left in this slot, with its memory.
    AdvertisementEvent& e = nextEvent();
    Record& r = records_[usedEvents_ - 1];
    e.RawName.assign(*name);
    e.DefinedName = AdvertisementHandler::GetAdEventType(*name);
    e.Advertisements.clear();
    e.MaximumPercentage = 0;
    e.SkipCount = 0;
    r = Record{a.index(), Skip::Missing, {}};
    bool skipSeen = false;
    for (const XmlFlatElement c : a.children()) {
      const std::string_view tag = c.name();
      if (tag == "SkipCount") {
        if (skipSeen) continue;
        skipSeen = true;
        auto v = parseInt(c.text());
        if (v && *v >= 0) {
          e.SkipCount = *v;
          r.skip = Skip::Read;
        } else {
          r.skip = Skip::NotANumber;
          r.skipText = c.text();
        }
        continue;
      }
      if (tag != "AdvertisementType") continue;
      auto type = required(c, "Name", "AdvertisementType", {Records, a.index(), c.index(), 0});
      if (!type) return;
      const XmlFlatElement p = c.child("Percentage");
      auto share = p.valid() ? parseInt(p.text()) : std::nullopt;
      if (!share || *share < 0)
        return g.fail({Records, a.index(), c.index(), 1}, "Percentage missing or not a whole number in ", e.RawName);
      AdvertisementInfo& info = e.Advertisements.emplace_back();
      info.RawType.assign(*type);
      info.Type = AdvertisementHandler::GetAdType(*type);
      info.Percentage = *share;
    }
  }

  void readFailureStack(const XmlFlatElement& f) {
    for (const XmlFlatElement t : f.children()) {
      if (t.name() != "AdvertisementType") continue;
      auto name = required(t, "Name", "AdvertisementType", {Failures, f.index(), t.index(), 0});
      if (!name) return;
      g.failureStack.push_back(AdvertisementHandler::GetAdType(*name));
    }
  }

  void readIds(const XmlFlatElement& list) {
    g.anyIdLists = true;
    const bool logging = Log::wanted();
    for (const XmlFlatElement id : list.children()) {
      if (id.name() != "AdvertisementID") continue;
      auto network = required(id, "Name", "AdvertisementID", {Ids, list.index(), id.index(), 0});
      if (!network) return;
      const auto [first, last] = keysOfNetwork(*network);
      const bool video = *network == "VideoAds";
      for (const XmlFlatElement entry : id.children()) {
        if (entry.name() != "AdvertisementIDName") continue;
        const Position at{Ids, list.index(), id.index(), entry.index()};
        auto key = required(entry, "Name", "AdvertisementIDName", at);
        if (!key) return;
        for (size_t k = first; k < last; ++k) {
          if (kIdKeys[k].key != *key) continue;
          const std::string_view value = entry.child("Value").text();
          if (video && logging) g.videoIdLines.push_back({at, *key, value});
          // An empty value leaves the identifier in force; of two, the later one wins.
          if (!value.empty()) g.ids[k] = value;
        }
      }
    }
  }

  void readUpdate(const XmlFlatElement& u) {
    const XmlFlatElement skip = u.child("SkipCount"), text = u.child("Text"), live = u.child("LiveVersion");
    if (!skip.valid() || !text.valid()) return g.fail({Update, u.index(), 0, 0}, "UpdateVersionDialogue without SkipCount or Text");
    auto n = parseInt(skip.text());
    if (!n || *n < 0) return g.fail({Update, u.index(), 1, 0}, "UpdateVersionDialogue SkipCount is not a whole number");
    g.updateSkip = *n;
    g.updateText = text.text();
    if (live.valid()) {
      auto v = parseFloat(live.attribute("Value").value_or(""));
      if (!v) return g.fail({Update, u.index(), 2, 0}, "LiveVersion is not a number");
      g.update = true;
      g.updateVersion = *v;
    }
  }

  void readInformation(const XmlFlatElement& i) {
    const XmlFlatElement text = i.child("Text"), heading = i.child("Heading"), version = i.child("InformationVersion");
    if (!text.valid() || !heading.valid() || !version.valid())
      return g.fail({Information, i.index(), 0, 0}, "InformationDialogue without Text, Heading or InformationVersion");
    auto v = parseFloat(version.text());
    if (!v) return g.fail({Information, i.index(), 1, 0}, "InformationVersion is not a number");
    g.information = true;
    g.infoText = text.text();
    g.infoHeading = heading.text();
    g.infoVersion = *v;
  }

  void readPrivacy(const XmlFlatElement& p) {
    const XmlFlatElement text = p.child("Text"), url = p.child("PrivacyURL");
    if (!text.valid() || !url.valid()) return g.fail({Privacy, p.index(), 0, 0}, "PrivacyDialogue without Text or PrivacyURL");
    g.privacy = true;
    g.privacyText = text.text();
    g.privacyUrl = url.text();
  }

  const XmlFlatDocument& doc_;
  std::vector<AdvertisementEvent>& events_;
  size_t usedEvents_ = 0;
  std::vector<Record> records_;
};

void layOut(AdvertisementEvent& e) {
  int start = 0;
  for (auto& a : e.Advertisements) {
    a.RandomRangeStart = start;
    a.RandomRangeEnd = start + std::max(0, a.Percentage);
    start = a.RandomRangeEnd;
  }
  e.MaximumPercentage = start;
}

// The document with the parts the reader looks at: every element, its first text, and its
// Name and Value attributes.
void copyInto(XmlFlatDocument& flat, const XmlNode& n) {
  flat.open(n.nameView(), n.textView());
  for (const char* attribute : {"Name", "Value"})
    if (auto v = n.attributeView(attribute)) flat.attribute(attribute, *v);
  for (const XmlNode& c : n.children()) copyInto(flat, c);
  flat.close();
}

}  // namespace

bool AdvertisementHandler::LoadAdsSettingsFromXMLDocument(const XmlDocument& doc) {
  XmlFlatDocument flat;
  if (doc.root().valid()) copyInto(flat, doc.root());
  return LoadAdsSettingsFromXMLDocument(flat);
}

bool AdvertisementHandler::LoadAdsSettingsFromXMLDocument(const XmlFlatDocument& doc) {
  ZELKSettings& s = ZELKSettings::Instance();
  // The records are read into the spare list (the one the previous document was read into)
  // and swapped in whole: a failed reading leaves AdEvents as they were.
  Reader reader(doc, spareEvents_);
  reader.readAll();
  reader.logReading();
  Gathered& g = reader.g;
  if (g.problemAt) {
    logError("Advertising settings not read: ", g.problem);
    return false;
  }

  // Everything read: apply.
  ApplicationBrandNameSTR.assign(g.brand);
  if (g.iconsSeen) {
    logInfo("Using Ads From XML");
    if (g.delayPerAd) {
      logInfo("Delay ", *g.delayPerAd);
      AdInitializer::DelayPerIconAd = *g.delayPerAd;
    }
    std::vector<IconAd>& icons = AdInitializer::Icons;
    icons.resize(g.icons.size());
    for (size_t i = 0; i < g.icons.size(); ++i) {
      logInfo("Icon ", g.icons[i].picture, " URL ", g.icons[i].store);
      icons[i].IconURL.assign(g.icons[i].picture);
      icons[i].PlayStoreURL.assign(g.icons[i].store);
    }
  }
  for (auto& e : spareEvents_) {
    logInfo("I Am Event Of Name ", e.RawName, " Skip Count ", e.SkipCount);
    layOut(e);
  }
  AdEvents.swap(spareEvents_);
  if (!g.failureStack.empty()) {
    logInfo("Reading Failure Stack From Online File");
    FailureStack.assign(g.failureStack.begin(), g.failureStack.end());
  } else {
    FailureStack = defaultFailureStack();
  }
  std::string unused;
  const auto to = idDestinations(s, unused);
  for (size_t k = 0; k < kIdCount; ++k)
    if (!g.ids[k].empty()) to[k]->assign(g.ids[k]);
  if (g.adShowDelay && !g.adShowDelay->empty()) ZELKSettings::SetAD_SHOW_DELAY(g.adShowDelaySeconds);
  if (g.update) {
    logInfo("Setting Ad Initializer ");
    AdInitializer::ShouldShowUpdateDialogue = true;
    AdInitializer::UpdateDialogueSkipCount = g.updateSkip;
    AdInitializer::UpdateDialogueText.assign(g.updateText);
    AdInitializer::UpdateDialogueVersion = g.updateVersion;
  }
  if (g.information) {
    logInfo("Using Information Dialogue From XML");
    AdInitializer::ShouldShowInformationDialogue = true;
    AdInitializer::InformationDialogueHeading.assign(g.infoHeading);
    AdInitializer::InformationDialogueText.assign(g.infoText);
    AdInitializer::InformationDialogueVersion = g.infoVersion;
  }
  if (g.privacy) {
    logInfo("Privacy Dialue Values Are ", g.privacyText, " | ", g.privacyUrl);
    AdInitializer::ShouldShowPrivacyDialogue = true;
    AdInitializer::PrivacyDialogueText.assign(g.privacyText);
    AdInitializer::PrivacyDialogueURL.assign(g.privacyUrl);
  }
  logInfo("Failure Stack Will Be");
  for (AdvertisementType t : FailureStack) logInfo(advertisementTypeName(t));
  // Identifiers without the promotion SDK's signature.
  logInfo(s.DIRECT_ADS_GAME_ID_ANDROID, " | ", s.MEDIATION_BANNER_ADUNIT_ID_ANDROID, " | ",
          s.MEDIATION_INTERSTETIAL_ADUNIT_ID_ANDROID, " | ", s.MEDIATION_REWARDED_ADUNIT_ID_ANDROID, " | ",
          s.VIDEO_ADS_APP_ID_ANDROID, " | ", s.ANALYTICS_API_ANDROID, " | ", AdInitializer::PromoAppID);
  return true;
}

}  // namespace zelk
