/*
 * Decides which kind of advert serves each advert point and keeps the settings behind that choice.
 * Creation reads the stored settings text, or else the packaged one, which is then stored for
 * later starts; downloaded texts pass through the same parsing step before they replace the stored
 * copy. Selection finds the event's record, applies its skip count, which lives in the
 * preferences, and then matches a random number against the shares. Brand details come from a
 * document of their own and go into AdInitializer::SelectedBrand and ZELKSettings.
 */
#include "ads/advertisement_handler.h"

#include <algorithm>
#include <array>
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
#include "platform/xml/xml_flat_document.h"
#include "platform/store/preferences.h"

namespace zelk {

namespace {
// Owns the single handler. A function-local static is built on first use, so the order in which
// global objects are initialised does not matter.
std::unique_ptr<AdvertisementHandler>& slot() {
  static std::unique_ptr<AdvertisementHandler> s;
  return s;
}

// A redraw after an IconAd hit ends here: an event whose only share is the icon would otherwise
// draw for ever.
constexpr int kMaxIconRedraws = 16;
// 256 << 10 is 262144 bytes. The same limit is given to the downloads and to the parser, so a
// local file is held to it as well.
constexpr size_t kMaxSettingsBytes = 256 << 10;

// ASCII letters compared without regard to case, without building lower-case copies.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only A to Z are folded: 'G' (71) becomes 71 - 65 + 97 = 103, 'g'. Other bytes must match
    // exactly, whatever the locale.
    unsigned char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = x - 'A' + 'a';
    if (y >= 'A' && y <= 'Z') y = y - 'A' + 'a';
    if (x != y) return false;
  }
  return true;
}

// A missing content type is let through, and the parser then decides. The comparison is exact, so
// the type is expected bare and in lower case.
bool acceptedContentType(const std::string& t) {
  return t.empty() || t == "text/xml" || t == "application/xml" || t == "text/plain";
}

// Adds no separator: it relies on serverFolder() ending its result in "/".
std::string urlJoin(const std::string& folder, const std::string& file) { return folder + file; }
}  // namespace

// ----- Names -----

namespace {
// The names of an enum as views, measured once at compile time.
template <class E>
constexpr auto enumNameViews() {
  // The null pointer is never followed; its type alone picks the name list of the enum.
  constexpr auto names = zelkEnumNames(static_cast<E*>(nullptr));
  std::array<std::string_view, names.size()> views{};
  for (size_t i = 0; i < names.size(); ++i) views[i] = names[i];
  return views;
}

// The position of `name` among `names` from `first` on, without regard to case; none when it is
// not there. The names differ even without regard to case, so a name spelt exactly, as most
// documents spell them, is looked for first at the cost of a plain comparison.
template <size_t N>
std::optional<size_t> findName(const std::array<std::string_view, N>& names, size_t first, std::string_view name) {
  for (size_t i = first; i < N; ++i)
    if (names[i] == name) return i;
  // The result counts from the start of the array, not from `first`, so callers can cast it
  // straight to the enum. That needs the names listed in the order of the enum values, starting at
  // 0.
  for (size_t i = first; i < N; ++i)
    if (sameIgnoringCase(names[i], name)) return i;
  return std::nullopt;
}
}  // namespace

// The search starts at 1, so the name at position 0 is never matched; a name that is not found
// gives Default.
AdvertisementEventType AdvertisementHandler::GetAdEventType(std::string_view name) {
  static constexpr auto names = enumNameViews<AdvertisementEventType>();
  auto i = findName(names, 1, name);
  return i ? AdvertisementEventType(*i) : AdvertisementEventType::Default;
}

// An unknown name gives AdUnitNetwork rather than NONE, so a caller cannot tell a misspelt network
// from a real AdUnitNetwork entry.
AdvertisementType AdvertisementHandler::GetAdType(std::string_view name) {
  static constexpr auto names = enumNameViews<AdvertisementType>();
  auto i = findName(names, 0, name);
  return i ? AdvertisementType(*i) : AdvertisementType::AdUnitNetwork;
}

std::vector<AdvertisementType> AdvertisementHandler::defaultFailureStack() {
  return {AdvertisementType::VideoAds, AdvertisementType::DirectAds, AdvertisementType::Mediation,
          AdvertisementType::ZoneNetwork, AdvertisementType::AdUnitNetwork};
}

// ----- Creation -----

AdvertisementHandler& AdvertisementHandler::GetInstance() {
  if (!slot()) {
    logInfo("Creating Ads Handler Instance");
    // The constructor is private, so std::make_unique could not call it; the member function uses
    // new itself.
    slot().reset(new AdvertisementHandler());
  }
  logInfo("returning instance");
  return *slot();
}
bool AdvertisementHandler::exists() { return slot() != nullptr; }
// References handed out by GetInstance() are invalid after this. The next GetInstance() call
// builds a new handler, which reads the files again.
void AdvertisementHandler::reset() { slot().reset(); }

// With the data folder "/data" and the package "com.example.game" this gives
// "/data/com.example.game.xml".
std::string AdvertisementHandler::GetAdSettingsPersistanceSotorageLocalFilePath() const {
  return PersistanceStoragePath + "/" + ZELKSettings::getANDROID_PACKAGE() + ".xml";
}
std::string AdvertisementHandler::GetAdSettingsAssetsFilePath() const {
  return Files::resourcePath("ZELKAds/ManualXML/" + ZELKSettings::getANDROID_PACKAGE() + ".xml");
}

AdvertisementHandler::AdvertisementHandler() {
  logInfo("Advertisement Handler Constructor");
  // Must come first: the path of the local copy is built from this member, here and in each later
  // write.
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
    // Stored unparsed, so that the next start finds a local copy and no longer needs the packaged
    // one.
    if (text) ReplaceLocalXMLFileWithFileData(*text);
    logInfo("Read File Done");
  }
  if (!text) {
    logWarning("No File Found At Assets As Well... Trying To Save Hard Coded XML To Storage");
    ReplaceLocalXMLFileWithFileData(GetFileXMLData());
  }
  logInfo("Offline File With Data is :( Still Working");
  // The result is not used: a text that does not parse is logged and leaves the members at their
  // initial values, so construction still completes.
  if (text) readText(*text, "Local advertising settings unreadable: ");
  logInfo("Loading Of All Files Done");
}

// The percentages within each event add up to 100. Event and network names must be spelt as the
// enum names are, apart from case, or GetAdEventType() and GetAdType() fall back to their
// defaults.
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

// The first source that gives a value wins, and an empty environment variable counts as unset. The
// sources are read again on each call, so a changed override applies from the next request.
std::string AdvertisementHandler::serverFolder() {
  std::string folder = settingsServerOverride();
  if (!folder.empty()) {
  } else if (const char* env = std::getenv("ZELK_AD_SERVER"); env && *env) {
    folder = env;
  } else if (auto text = Files::readResource("ads/server.json")) {
    // Parsing with exceptions off gives a discarded value for malformed text; is_object() is then
    // false and the folder stays empty, as if none were configured.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_object() && j.contains("folder") && j["folder"].is_string()) folder = j["folder"].get<std::string>();
  }
  // Checked after all the sources, so "off" works from any of them. It must precede the slash
  // step, which would turn it into "off/".
  if (folder == "off") return "";
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string AdvertisementHandler::resolveAddress(const std::string& address) {
  if (address.find("://") != std::string::npos) return address;
  std::string folder = serverFolder();
  if (folder.empty()) return "";
  // Leading slashes are dropped because the folder already ends in one: "/icons/a.png" in "ads/"
  // becomes "ads/icons/a.png". An empty address or one of slashes alone gives the folder itself.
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

// `unreadable` is the start of the log message, so each caller can say which text failed. A parse
// failure returns before any setting is touched.
bool AdvertisementHandler::readText(std::string_view text, const char* unreadable) {
  XmlFlatDocument doc;
  std::string error;
  if (!doc.parse(text, &error, kMaxSettingsBytes)) {
    logError(unreadable, error);
    return false;
  }
  return LoadAdsSettingsFromXMLDocument(doc);
}

bool AdvertisementHandler::LoadAdsSettingsFromText(std::string_view text) {
  return readText(text, "Advertising settings are not a readable document: ");
}

bool AdvertisementHandler::ReadFileFromXMLData(const std::string& text) {
  // Reading comes before storing, so a bad download cannot replace a usable local copy. A failed
  // write does not change the result: the new settings are already in use and the older copy stays
  // on disk.
  if (!LoadAdsSettingsFromText(text)) return false;
  ReplaceLocalXMLFileWithFileData(text);
  return true;
}

// ----- Brand file -----

void AdvertisementHandler::LoadBrandSettingsFromXMLDocument(const XmlDocument& doc, const std::string& brandName) {
  // Only the first Brands element counts; without one the current brand stays as it is.
  auto lists = doc.descendants("Brands");
  if (lists.empty()) return;
  for (const XmlNode& b : lists[0].children("Brand")) {
    // The brand name must match exactly, including case. The loop does not stop at a match, so of
    // two entries with the same name the later one has the last word.
    if (b.attribute("Name").value_or("") != brandName) continue;
    logInfo("Found Brand");
    auto value = [&](const char* name) {
      auto found = b.descendants(name);
      return found.empty() ? std::string() : found[0].attribute("Value").value_or("");
    };
    // A reference to the shared brand, so the assignments below take effect at once;
    // SetApplicationBrand() then passes the finished record on.
    ApplicationBrand& br = AdInitializer::SelectedBrand;
    // This and the next five values are overwritten even when the document lacks them, which
    // leaves them empty. The Instagram and Youtube addresses keep their earlier value in that
    // case.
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

namespace {
// The preference key counting an event's skipped points ("GamePauseSkipCount"), made once.
const std::string& skipCountKey(AdvertisementEventType event) {
  static constexpr auto names = zelkEnumNames(static_cast<AdvertisementEventType*>(nullptr));
  static const auto keys = [] {
    std::array<std::string, names.size()> k;
    for (size_t i = 0; i < names.size(); ++i) k[i] = std::string(names[i]) + "SkipCount";
    return k;
  }();
  // The unsigned cast turns a negative value into a huge one, so a single comparison catches both
  // ends; an out-of-range event shares the first key.
  const size_t i = size_t(event);
  return keys[i < keys.size() ? i : 0];
}
}  // namespace

// Returns the first matching record, or null when the settings do not mention the event. The
// pointer leads into AdEvents, so do not keep it across a reload of the settings.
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

// NONE means that no advert is to be shown: the event is unknown, its point is being skipped, its
// only entry is the icon, the number fell in no range, or the redraws ran out.
AdvertisementType AdvertisementHandler::select(AdvertisementEventType event, int depth) {
  const char* name = advertisementEventName(event);
  logInfo("Get Ad Type ", name);
  const AdvertisementEvent* e = GetAdvertisementEventWithType(event);
  if (!e) {
    logInfo("No Ad Event With Type ", name, " Added. Please Ad One(If Required)");
    return AdvertisementType::NONE;
  }
  // With SkipCount 2 and a stored 0, the first two points store 1 and 2 and return NONE; the third
  // reaches 3 > 2, stores 0 and goes on to the draw. A SkipCount of 0 leaves the preferences
  // alone.
  if (e->SkipCount != 0) {
    const std::string& key = skipCountKey(event);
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
  // An event holding nothing but the icon has no other entry to draw, so it ends here instead of
  // redrawing up to the limit.
  if (e->Advertisements.size() == 1 && e->Advertisements[0].Type == AdvertisementType::IconAd) {
    logInfo("Selection Screen None");
    return AdvertisementType::NONE;
  }
  for (const auto& a : e->Advertisements) {
    logInfo("Advertisement ", advertisementTypeName(a.Type));
    // The start belongs to the range and the end does not, so neighbours never overlap: with 0 to
    // 50 and 50 to 100, a 50 goes to the second.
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
  // Here `done` runs before this method returns, so callers must be ready for it at once and not
  // only later.
  if (folder.empty() || !downloads) {
    logError("Error Retrieving Server Ads File");
    if (done) done();
    return;
  }
  std::string game = urlJoin(folder, ZELKSettings::getANDROID_PACKAGE() + ".xml");
  std::string brandDefault = urlJoin(folder, "Default_" + ZELKSettings::getBrand().BrandName + ".xml");
  DownloadLimits limits;
  limits.maxBytes = kMaxSettingsBytes;
  // Judges the transfer alone, not the document. It captures nothing, so the callbacks can hold
  // copies of it.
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
      // A game file that arrives but cannot be read does not lead to the brand default; the
      // earlier settings stay and `done` still runs.
      ReadFileFromXMLData(r.body);
      if (done) done();
      return;
    }
    logInfo("No Ads File With Package Name Found  Trying To Read Default XML File With Path ", brandDefault);
    // Requested only from inside the first callback, so the two files are never fetched side by
    // side. `limits` was captured by value because the outer method has returned by then.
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
  // The brand name is copied into the callback, since the caller's string may be gone when the
  // answer comes.
  downloads->get(urlJoin(folder, "ApplicationBrands.xml"), [this, brandName, done](const DownloadResult& r) {
    XmlDocument doc;
    std::string error;
    // The transfer and its type are checked before the body is parsed. Each branch falls through
    // to `done`, so the caller is told of the end on failure too.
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
