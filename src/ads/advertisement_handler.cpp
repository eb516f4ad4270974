#include "ads/advertisement_handler.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/net/http_downloads.h"
#include "platform/net/xml_document.h"
#include "platform/store/preferences.h"

namespace zelk {

namespace {
std::unique_ptr<AdvertisementHandler>& slot() {
  static std::unique_ptr<AdvertisementHandler> s;
  return s;
}

// A redraw after an IconAd hit ends here: an event whose only share is the icon would otherwise
// draw for ever.
constexpr int kMaxIconRedraws = 16;
constexpr size_t kMaxSettingsBytes = 256 << 10;

// ASCII letters compared without regard to case, without building lower-case copies.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = x - 'A' + 'a';
    if (y >= 'A' && y <= 'Z') y = y - 'A' + 'a';
    if (x != y) return false;
  }
  return true;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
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

bool acceptedContentType(const std::string& t) {
  return t.empty() || t == "text/xml" || t == "application/xml" || t == "text/plain";
}

struct ReadError {
  std::string what;
};
[[noreturn]] void fail(std::string what) { throw ReadError{std::move(what)}; }

std::string_view requiredView(const XmlNode& n, const char* attribute, const char* where) {
  auto v = n.attributeView(attribute);
  if (!v) fail(std::string(where) + " without " + attribute);
  return *v;
}
std::string required(const XmlNode& n, const char* attribute, const char* where) {
  return std::string(requiredView(n, attribute, where));
}

// What a document sets, gathered before anything is applied.
struct ReadSettings {
  std::string brand;
  std::optional<std::string> adShowDelay;
  bool hasIcons = false;
  std::optional<float> delayPerAd;
  std::vector<IconAd> icons;
  std::vector<AdvertisementEvent> events;
  std::vector<AdvertisementType> failureStack;
  std::vector<std::pair<std::string*, std::string>> ids;  // destination, value
  std::string promoAppId, promoSignature;
  bool update = false;
  int updateSkip = 0;
  std::string updateText;
  float updateVersion = 0;
  bool information = false;
  std::string infoText, infoHeading;
  float infoVersion = 0;
  bool privacy = false;
  std::string privacyText, privacyUrl;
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

std::string urlJoin(const std::string& folder, const std::string& file) { return folder + file; }
}  // namespace

// ----- Names -----

AdvertisementEventType AdvertisementHandler::GetAdEventType(std::string_view name) {
  static constexpr auto names = zelkEnumNames(static_cast<AdvertisementEventType*>(nullptr));
  for (size_t i = 1; i < names.size(); ++i)
    if (sameIgnoringCase(names[i], name)) return AdvertisementEventType(i);
  return AdvertisementEventType::Default;
}

AdvertisementType AdvertisementHandler::GetAdType(std::string_view name) {
  static constexpr auto names = zelkEnumNames(static_cast<AdvertisementType*>(nullptr));
  for (size_t i = 0; i < names.size(); ++i)
    if (sameIgnoringCase(names[i], name)) return AdvertisementType(i);
  return AdvertisementType::AdUnitNetwork;
}

std::vector<AdvertisementType> AdvertisementHandler::defaultFailureStack() {
  return {AdvertisementType::VideoAds, AdvertisementType::DirectAds, AdvertisementType::Mediation,
          AdvertisementType::ZoneNetwork, AdvertisementType::AdUnitNetwork};
}

// ----- Creation -----

AdvertisementHandler& AdvertisementHandler::GetInstance() {
  if (!slot()) {
    logInfo("Creating Ads Handler Instance");
    slot().reset(new AdvertisementHandler());
  }
  logInfo("returning instance");
  return *slot();
}
bool AdvertisementHandler::exists() { return slot() != nullptr; }
void AdvertisementHandler::reset() { slot().reset(); }

std::string AdvertisementHandler::GetAdSettingsPersistanceSotorageLocalFilePath() const {
  return PersistanceStoragePath + "/" + ZELKSettings::getANDROID_PACKAGE() + ".xml";
}
std::string AdvertisementHandler::GetAdSettingsAssetsFilePath() const {
  return Files::resourcePath("ZELKAds/ManualXML/" + ZELKSettings::getANDROID_PACKAGE() + ".xml");
}

AdvertisementHandler::AdvertisementHandler() {
  logInfo("Advertisement Handler Constructor");
  PersistanceStoragePath = Files::dataDir();
  std::string local = GetAdSettingsPersistanceSotorageLocalFilePath();
  logInfo("Trying to Read Persistance Storage ", local);
  std::optional<std::string> text = Files::readFile(local);
  logInfo("Read File Done");
  if (!text) {
    // A first start has no copy yet: worth a warning, not an error.
    logWarning("No File Found At Persistance Storage... Trying To Save Assets File To Storage");
    std::string packaged = GetAdSettingsAssetsFilePath();
    logInfo("Trying to Read ", packaged);
    text = Files::readFile(packaged);
    if (text) ReplaceLocalXMLFileWithFileData(*text);
    logInfo("Read File Done");
  }
  if (!text) {
    logWarning("No File Found At Assets As Well... Trying To Save Hard Coded XML To Storage");
    ReplaceLocalXMLFileWithFileData(GetFileXMLData());
  }
  logInfo("Offline File With Data is :( Still Working");
  if (text) {
    XmlDocument doc;
    std::string error;
    if (doc.parse(*text, &error, kMaxSettingsBytes)) LoadAdsSettingsFromXMLDocument(doc);
    else logError("Local advertising settings unreadable: ", error);
  }
  logInfo("Loading Of All Files Done");
}

std::string AdvertisementHandler::GetFileXMLData() {
  return R"(<AdvertisementSettings>
  <Advertisement Name="GameComplete"><SkipCount>0</SkipCount>
    <AdvertisementType Name="DirectAds"><Percentage>50</Percentage></AdvertisementType>
    <AdvertisementType Name="AdUnitNetwork"><Percentage>50</Percentage></AdvertisementType>
  </Advertisement>
  <Advertisement Name="GameFail">
    <AdvertisementType Name="DirectAds"><Percentage>50</Percentage></AdvertisementType>
    <AdvertisementType Name="AdUnitNetwork"><Percentage>50</Percentage></AdvertisementType>
  </Advertisement>
  <Advertisement Name="PlayButtonPress">
    <AdvertisementType Name="PromoNetwork"><Percentage>100</Percentage></AdvertisementType>
  </Advertisement>
  <Advertisement Name="GameplayHome">
    <AdvertisementType Name="DirectAds"><Percentage>50</Percentage></AdvertisementType>
    <AdvertisementType Name="AdUnitNetwork"><Percentage>50</Percentage></AdvertisementType>
  </Advertisement>
</AdvertisementSettings>
)";
}

std::string AdvertisementHandler::serverFolder() {
  std::string folder = settingsServerOverride();
  if (!folder.empty()) {
  } else if (const char* env = std::getenv("ZELK_AD_SERVER"); env && *env) {
    folder = env;
  } else if (auto text = Files::readResource("ads/server.json")) {
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_object() && j.contains("folder") && j["folder"].is_string()) folder = j["folder"].get<std::string>();
  }
  if (folder == "off") return "";
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string AdvertisementHandler::resolveAddress(const std::string& address) {
  if (address.find("://") != std::string::npos) return address;
  std::string folder = serverFolder();
  if (folder.empty()) return "";
  size_t start = address.find_first_not_of('/');
  return folder + (start == std::string::npos ? "" : address.substr(start));
}

// ----- Files -----

bool AdvertisementHandler::ReplaceLocalXMLFileWithFileData(const std::string& text) {
  logInfo("File write Start");
  // Written beside the old copy, flushed and renamed over it: a crash or a full disk leaves the
  // old copy or the new one, never half a file.
  bool ok = Files::writeFileAtomic(GetAdSettingsPersistanceSotorageLocalFilePath(), text);
  if (ok) logInfo("File written.");
  else logError("Local advertising settings could not be written; the previous copy stays");
  return ok;
}

bool AdvertisementHandler::ReadFileFromXMLData(const std::string& text) {
  XmlDocument doc;
  std::string error;
  if (!doc.parse(text, &error, kMaxSettingsBytes)) {
    logError("Advertising settings are not a readable document: ", error);
    return false;
  }
  if (!LoadAdsSettingsFromXMLDocument(doc)) return false;
  ReplaceLocalXMLFileWithFileData(text);
  return true;
}

// ----- Reading -----

bool AdvertisementHandler::LoadAdsSettingsFromXMLDocument(const XmlDocument& doc) {
  ReadSettings r;
  ZELKSettings& s = ZELKSettings::Instance();
  try {
    if (auto b = doc.descendants("ApplicationBrandName"); !b.empty()) r.brand = b[0].attribute("Value").value_or("");
    if (auto d = doc.descendants("AdShowDelay"); !d.empty()) r.adShowDelay = d[0].attribute("Value").value_or("");
    logWarning("Brand Name ", r.brand);

    if (auto icons = doc.descendants("AdvertisementIcons"); !icons.empty()) {
      r.hasIcons = true;
      for (const XmlNode& c : icons[0].children()) {
        if (c.name() == "DelayPerAd") {
          std::string v = required(c, "Value", "DelayPerAd");
          r.delayPerAd = parseFloat(v);
          if (!r.delayPerAd || *r.delayPerAd < 0) fail("DelayPerAd is not a number: " + v);
        } else if (c.name() == "Icons") {
          for (const XmlNode& icon : c.children()) {
            XmlNode pic = icon.child("Icon"), store = icon.child("PlayStoreURL");
            if (!pic.valid() || !store.valid()) fail("an icon without Icon or PlayStoreURL");
            r.icons.push_back({required(pic, "Value", "Icon"), required(store, "Value", "PlayStoreURL")});
          }
        }
      }
    }

    auto adverts = doc.descendants("Advertisement");
    r.events.reserve(adverts.size());
    for (const XmlNode& a : adverts) {
      AdvertisementEvent e;
      e.Advertisements.reserve(4);
      e.RawName = required(a, "Name", "Advertisement");
      e.DefinedName = GetAdEventType(e.RawName);
      // One pass over the record's children: the first SkipCount, every AdvertisementType.
      XmlNode skip;
      for (const XmlNode& c : a.children()) {
        const std::string_view tag = c.nameView();
        if (tag == "SkipCount") {
          if (!skip.valid()) skip = c;
          continue;
        }
        if (tag != "AdvertisementType") continue;
        AdvertisementInfo info;
        info.RawType = required(c, "Name", "AdvertisementType");
        info.Type = GetAdType(info.RawType);
        XmlNode p;
        for (const XmlNode& pc : c.children())
          if (pc.nameView() == "Percentage") {
            p = pc;
            break;
          }
        auto share = p.valid() ? parseInt(p.textView()) : std::nullopt;
        if (!share || *share < 0) fail("Percentage missing or not a whole number in " + e.RawName);
        info.Percentage = *share;
        e.Advertisements.push_back(std::move(info));
      }
      if (auto v = skip.valid() ? parseInt(skip.textView()) : std::nullopt; v && *v >= 0) e.SkipCount = *v;
      else if (skip.valid()) logInfo("SkipCount is not a whole number: ", skip.textView());
      else logInfo("No SkipCount for ", e.RawName);
      r.events.push_back(std::move(e));
    }

    for (const XmlNode& f : doc.descendants("FailureStack"))
      for (const XmlNode& t : f.children("AdvertisementType")) r.failureStack.push_back(GetAdType(requiredView(t, "Name", "AdvertisementType")));

    struct Key {
      std::string_view network;
      std::string_view key;
      std::string* to;
    };
    std::string promoId, promoSignature, unused;
    const Key keys[] = {
        {"Mediation", "MediationBannerAdUnitID", &s.MEDIATION_BANNER_ADUNIT_ID_ANDROID},
        {"Mediation", "MediationInterstitialAdUnitID", &s.MEDIATION_INTERSTETIAL_ADUNIT_ID_ANDROID},
        {"Mediation", "MediationRewardedAdUnitID", &s.MEDIATION_REWARDED_ADUNIT_ID_ANDROID},
        {"DirectAds", "DirectAdsGameID", &s.DIRECT_ADS_GAME_ID_ANDROID},
        {"PromoNetwork", "AppID", &r.promoAppId},
        {"PromoNetwork", "AppSignature", &r.promoSignature},
        {"AdUnitNetwork", "AdUnitNetworkBannerID", &s.AD_UNIT_ID_ANDROID},
        {"AdUnitNetwork", "AdUnitNetworkInterstetialID", &s.AD_UNIT_ID_INTERSTETIAL_ANDROID},
        {"AdUnitNetwork", "AdUnitNetworkAppID", &unused},
        {"ZoneNetwork", "ZoneNetworkAppID", &s.ZONE_NETWORK_APP_ID_ANDROID},
        {"ZoneNetwork", "ZoneNetworkAppZoneID", &s.ZONE_NETWORK_ZONE_ID_ANDROID},
        {"VideoAds", "VideoAdsAppIDs", &s.VIDEO_ADS_APP_ID_ANDROID},
        {"VideoAds", "VideoAdsPlacementReferenceID", &s.VIDEO_ADS_PLACEMENT_ID_ANDROID},
        {"VideoAds", "VideoAdsPlacementReferenceIDBanner", &s.VIDEO_ADS_BANNER_PLACEMENT_ID_ANDROID},
        {"VideoAds", "VideoAdsPlacementReferenceIDRewarded", &s.VIDEO_ADS_REWARDED_PLACEMENT_ID_ANDROID},
        {"Analytics", "AnalyticsAPI", &s.ANALYTICS_API_ANDROID},
    };
    logInfo("Trying To Read Ad Ids");
    auto idLists = doc.descendants("AdvertisementIDs");
    if (idLists.empty()) logInfo("Using Hard Coded Ads 0");
    for (const XmlNode& list : idLists)
      for (const XmlNode& id : list.children("AdvertisementID")) {
        std::string_view network = requiredView(id, "Name", "AdvertisementID");
        bool known = std::any_of(std::begin(keys), std::end(keys), [&](const Key& k) { return k.network == network; });
        for (const XmlNode& entry : id.children("AdvertisementIDName")) {
          std::string_view key = requiredView(entry, "Name", "AdvertisementIDName");
          if (!known) continue;
          for (const Key& k : keys)
            if (k.key == key && k.network == network) {
              std::string_view value = entry.child("Value").textView();
              if (network == "VideoAds") logInfo(key, " ", value);
              if (!value.empty()) r.ids.emplace_back(k.to, std::string(value));
            }
        }
      }

    for (const XmlNode& u : doc.descendants("UpdateVersionDialogue")) {
      XmlNode skip = u.child("SkipCount"), text = u.child("Text"), live = u.child("LiveVersion");
      if (!skip.valid() || !text.valid()) fail("UpdateVersionDialogue without SkipCount or Text");
      auto n = parseInt(skip.text());
      if (!n || *n < 0) fail("UpdateVersionDialogue SkipCount is not a whole number");
      r.updateSkip = *n;
      r.updateText = text.text();
      if (live.valid()) {
        auto v = parseFloat(live.attribute("Value").value_or(""));
        if (!v) fail("LiveVersion is not a number");
        r.update = true;
        r.updateVersion = *v;
      }
    }
    for (const XmlNode& i : doc.descendants("InformationDialogue")) {
      XmlNode text = i.child("Text"), heading = i.child("Heading"), version = i.child("InformationVersion");
      if (!text.valid() || !heading.valid() || !version.valid()) fail("InformationDialogue without Text, Heading or InformationVersion");
      auto v = parseFloat(version.text());
      if (!v) fail("InformationVersion is not a number");
      r.information = true;
      r.infoText = text.text();
      r.infoHeading = heading.text();
      r.infoVersion = *v;
    }
    for (const XmlNode& p : doc.descendants("PrivacyDialogue")) {
      XmlNode text = p.child("Text"), url = p.child("PrivacyURL");
      if (!text.valid() || !url.valid()) fail("PrivacyDialogue without Text or PrivacyURL");
      r.privacy = true;
      r.privacyText = text.text();
      r.privacyUrl = url.text();
    }
    if (r.adShowDelay && !r.adShowDelay->empty()) {
      auto v = parseFloat(*r.adShowDelay);
      if (!v || *v < 0) fail("AdShowDelay is not a number: " + *r.adShowDelay);
    }
  } catch (const ReadError& e) {
    logError("Advertising settings not read: ", e.what);
    return false;
  }

  // Everything read: apply.
  ApplicationBrandNameSTR = r.brand;
  if (r.hasIcons) {
    logInfo("Using Ads From XML");
    if (r.delayPerAd) {
      logInfo("Delay ", *r.delayPerAd);
      AdInitializer::DelayPerIconAd = *r.delayPerAd;
    }
    for (const IconAd& i : r.icons) logInfo("Icon ", i.IconURL, " URL ", i.PlayStoreURL);
    AdInitializer::Icons = r.icons;
  }
  for (auto& e : r.events) {
    logInfo("I Am Event Of Name ", e.RawName, " Skip Count ", e.SkipCount);
    layOut(e);
  }
  AdEvents = std::move(r.events);
  if (!r.failureStack.empty()) {
    logInfo("Reading Failure Stack From Online File");
    FailureStack = r.failureStack;
  } else {
    FailureStack = defaultFailureStack();
  }
  for (auto& [to, value] : r.ids) *to = value;
  if (!r.promoAppId.empty()) AdInitializer::PromoAppID = r.promoAppId;
  if (!r.promoSignature.empty()) AdInitializer::PromoAppSignature = r.promoSignature;
  if (r.adShowDelay && !r.adShowDelay->empty()) ZELKSettings::SetAD_SHOW_DELAY(*parseFloat(*r.adShowDelay));
  if (r.update) {
    logInfo("Setting Ad Initializer ");
    AdInitializer::ShouldShowUpdateDialogue = true;
    AdInitializer::UpdateDialogueSkipCount = r.updateSkip;
    AdInitializer::UpdateDialogueText = r.updateText;
    AdInitializer::UpdateDialogueVersion = r.updateVersion;
  }
  if (r.information) {
    logInfo("Using Information Dialogue From XML");
    AdInitializer::ShouldShowInformationDialogue = true;
    AdInitializer::InformationDialogueHeading = r.infoHeading;
    AdInitializer::InformationDialogueText = r.infoText;
    AdInitializer::InformationDialogueVersion = r.infoVersion;
  }
  if (r.privacy) {
    logInfo("Privacy Dialue Values Are ", r.privacyText, " | ", r.privacyUrl);
    AdInitializer::ShouldShowPrivacyDialogue = true;
    AdInitializer::PrivacyDialogueText = r.privacyText;
    AdInitializer::PrivacyDialogueURL = r.privacyUrl;
  }
  logInfo("Failure Stack Will Be");
  for (AdvertisementType t : FailureStack) logInfo(advertisementTypeName(t));
  // Identifiers without the promotion SDK's signature.
  logInfo(s.DIRECT_ADS_GAME_ID_ANDROID, " | ", s.MEDIATION_BANNER_ADUNIT_ID_ANDROID, " | ",
          s.MEDIATION_INTERSTETIAL_ADUNIT_ID_ANDROID, " | ", s.MEDIATION_REWARDED_ADUNIT_ID_ANDROID, " | ",
          s.VIDEO_ADS_APP_ID_ANDROID, " | ", s.ANALYTICS_API_ANDROID, " | ", AdInitializer::PromoAppID);
  return true;
}

void AdvertisementHandler::LoadBrandSettingsFromXMLDocument(const XmlDocument& doc, const std::string& brandName) {
  auto lists = doc.descendants("Brands");
  if (lists.empty()) return;
  for (const XmlNode& b : lists[0].children("Brand")) {
    if (b.attribute("Name").value_or("") != brandName) continue;
    logInfo("Found Brand");
    auto value = [&](const char* name) {
      auto found = b.descendants(name);
      return found.empty() ? std::string() : found[0].attribute("Value").value_or("");
    };
    ApplicationBrand& br = AdInitializer::SelectedBrand;
    br.MoreAppURL_Android = value("MoreAppURL_Android");
    br.MoreAppsURL_iOS = value("MoreAppsURL_iOS");
    br.FB_URL = value("FB_URL");
    br.Twitter_URL = value("Twitter_URL");
    br.GPlus_URL = value("GPlus_URL");
    br.MediationAppID = value("MediationAppID");
    if (auto v = value("Instagram_URL"); !v.empty()) br.Instagram_URL = v;
    if (auto v = value("Youtube_URL"); !v.empty()) br.Youtube_URL = v;
    logInfo("Youtube Link is ", br.Youtube_URL);
    ZELKSettings::SetApplicationBrand(br);
    logInfo("Brand Settings From Server | ", br.MoreAppURL_Android, " | ", br.FB_URL, " | ", br.Twitter_URL, " | ",
            br.GPlus_URL, " | ", br.Instagram_URL, " | ", br.Youtube_URL);
  }
}

// ----- Selection -----

const AdvertisementEvent* AdvertisementHandler::GetAdvertisementEventWithType(AdvertisementEventType event) const {
  for (const auto& e : AdEvents)
    if (e.DefinedName == event) return &e;
  return nullptr;
}

bool AdvertisementHandler::TestExistanceIconAdAtAdEvent(AdvertisementEventType event) const {
  const AdvertisementEvent* e = GetAdvertisementEventWithType(event);
  if (!e) return false;
  return std::any_of(e->Advertisements.begin(), e->Advertisements.end(),
                     [](const AdvertisementInfo& a) { return a.Type == AdvertisementType::IconAd; });
}

AdvertisementType AdvertisementHandler::GetAdTypeToShowAtAdEvent(AdvertisementEventType event) { return select(event, 0); }

AdvertisementType AdvertisementHandler::select(AdvertisementEventType event, int depth) {
  const char* name = advertisementEventName(event);
  logInfo("Get Ad Type ", name);
  const AdvertisementEvent* e = GetAdvertisementEventWithType(event);
  if (!e) {
    logInfo("No Ad Event With Type ", name, " Added. Please Ad One(If Required)");
    return AdvertisementType::NONE;
  }
  if (e->SkipCount != 0) {
    std::string key = std::string(name) + "SkipCount";
    int count = prefs().getInt(key) + 1;
    if (count > e->SkipCount) {
      logInfo("Have To Skip Ad ", e->SkipCount, " Times");
      prefs().setInt(key, 0);
    } else {
      prefs().setInt(key, count);
      return AdvertisementType::NONE;
    }
  }
  int r = Random::range(0, e->MaximumPercentage);
  if (e->Advertisements.size() == 1 && e->Advertisements[0].Type == AdvertisementType::IconAd) {
    logInfo("Selection Screen None");
    return AdvertisementType::NONE;
  }
  for (const auto& a : e->Advertisements) {
    logInfo("Advertisement ", advertisementTypeName(a.Type));
    if (a.RandomRangeStart <= r && r < a.RandomRangeEnd) {
      if (a.Type == AdvertisementType::IconAd) {
        logInfo("Was Selection Icon Ad, Looping Again");
        if (depth >= kMaxIconRedraws) return AdvertisementType::NONE;
        return select(event, depth + 1);
      }
      logInfo("Random Number Was ", r, " And Generating Ad ", advertisementTypeName(a.Type));
      return a.Type;
    }
  }
  return AdvertisementType::NONE;
}

// ----- Online -----

void AdvertisementHandler::LoadAdvertisementSettingsOnline(std::function<void()> done) {
  logInfo("Requesting For Online File");
  std::string folder = serverFolder();
  Engine* e = Engine::current();
  HttpDownloads* downloads = e ? HttpDownloads::of(*e) : nullptr;
  if (folder.empty() || !downloads) {
    logError("Error Retrieving Server Ads File");
    if (done) done();
    return;
  }
  std::string game = urlJoin(folder, ZELKSettings::getANDROID_PACKAGE() + ".xml");
  std::string brandDefault = urlJoin(folder, "Default_" + ZELKSettings::getBrand().BrandName + ".xml");
  DownloadLimits limits;
  limits.maxBytes = kMaxSettingsBytes;
  auto usable = [](const DownloadResult& r) {
    if (!r.ok) return false;
    if (!acceptedContentType(r.contentType)) {
      logError("Advertising settings refused: content type ", r.contentType);
      return false;
    }
    return true;
  };
  downloads->get(game, [this, game, brandDefault, limits, usable, downloads, done](const DownloadResult& r) {
    if (usable(r)) {
      logInfo("Tring To Read From", game);
      ReadFileFromXMLData(r.body);
      if (done) done();
      return;
    }
    logInfo("No Ads File With Package Name Found  Trying To Read Default XML File With Path ", brandDefault);
    downloads->get(brandDefault, [this, usable, done](const DownloadResult& r2) {
      if (usable(r2)) ReadFileFromXMLData(r2.body);
      else logError("Error Retrieving Server Ads File");
      if (done) done();
    }, limits);
  }, limits);
}

void AdvertisementHandler::GetBrandDetailOnline(const std::string& brandName, std::function<void()> done) {
  logWarning("Reading Brand Values Online with brand name ", brandName);
  std::string folder = serverFolder();
  Engine* e = Engine::current();
  HttpDownloads* downloads = e ? HttpDownloads::of(*e) : nullptr;
  if (folder.empty() || !downloads) {
    logWarning("Error Reading Brand File Online");
    if (done) done();
    return;
  }
  DownloadLimits limits;
  limits.maxBytes = kMaxSettingsBytes;
  downloads->get(urlJoin(folder, "ApplicationBrands.xml"), [this, brandName, done](const DownloadResult& r) {
    XmlDocument doc;
    std::string error;
    if (!r.ok || !acceptedContentType(r.contentType)) {
      logWarning("Error Reading Brand File Online");
    } else if (!doc.parse(r.body, &error, kMaxSettingsBytes)) {
      logWarning("Brand file unreadable: ", error);
    } else {
      logInfo("Reading Brand Online 4");
      LoadBrandSettingsFromXMLDocument(doc, brandName);
    }
    if (done) done();
  }, limits);
}

}  // namespace zelk
