#pragma once
// The advertising settings: which networks to use at each advert point with which shares and
// skip counts, the failure order, the cross-promotion icons, the network identifiers, the
// minimum time between interstitials and the start-up dialogs. Read from the local copy at
// creation (else the packaged copy, else the built-in text), refreshed from the settings
// server; a download becomes the local copy only after it has been read successfully, and the
// copy is replaced atomically.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_initializer.h"

namespace zelk {

class XmlDocument;
class XmlFlatDocument;

struct AdvertisementInfo {
  AdvertisementType Type = AdvertisementType::NONE;
  std::string RawType;
  int Percentage = 0;
  int RandomRangeStart = 0;
  int RandomRangeEnd = 0;
};

struct AdvertisementEvent {
  std::string RawName;
  AdvertisementEventType DefinedName = AdvertisementEventType::Default;
  std::vector<AdvertisementInfo> Advertisements;
  int MaximumPercentage = 0;
  int SkipCount = 0;
};

class AdvertisementHandler {
 public:
  static AdvertisementHandler& GetInstance();
  static bool exists();
  static void reset();  // a new run

  static AdvertisementEventType GetAdEventType(std::string_view name);
  static AdvertisementType GetAdType(std::string_view name);
  static std::vector<AdvertisementType> defaultFailureStack();

  AdvertisementType GetAdTypeToShowAtAdEvent(AdvertisementEventType event);
  const AdvertisementEvent* GetAdvertisementEventWithType(AdvertisementEventType event) const;
  bool TestExistanceIconAdAtAdEvent(AdvertisementEventType event) const;

  // Reads a settings document into the handler. False (logged, nothing changed) when a required
  // part is missing or a number does not parse.
  bool LoadAdsSettingsFromXMLDocument(const XmlFlatDocument& doc);
  bool LoadAdsSettingsFromXMLDocument(const XmlDocument& doc);
  // Parses `text` (within the size and depth limits of a settings document) and reads it.
  bool LoadAdsSettingsFromText(std::string_view text);
  void LoadBrandSettingsFromXMLDocument(const XmlDocument& doc, const std::string& brandName);
  // Parses and reads `text`; only then stores it as the local copy.
  bool ReadFileFromXMLData(const std::string& text);
  bool ReplaceLocalXMLFileWithFileData(const std::string& text);

  // Online refresh: game file, else the brand default file; `done` runs when it has ended
  // (always, also when nothing could be fetched). Without a configured server it ends at once.
  void LoadAdvertisementSettingsOnline(std::function<void()> done);
  void GetBrandDetailOnline(const std::string& brandName, std::function<void()> done);

  std::string GetAdSettingsPersistanceSotorageLocalFilePath() const;
  std::string GetAdSettingsAssetsFilePath() const;
  static std::string GetFileXMLData();  // the built-in settings text
  // The settings server's folder (ending in "/"): the run's --ad-server, else $ZELK_AD_SERVER
  // ("off" for none), else the "folder" of resources/ads/server.json; "" when none is configured.
  static std::string serverFolder();
  // An address as the settings give it: absolute ones ("scheme://...") as they are, others
  // relative to the settings server's folder ("icons/a.png"); "" when relative without a server.
  static std::string resolveAddress(const std::string& address);

  std::vector<AdvertisementEvent> AdEvents;
  std::vector<AdvertisementType> FailureStack = defaultFailureStack();
  std::string ApplicationBrandNameSTR;
  std::string PersistanceStoragePath;

 private:
  AdvertisementHandler();
  AdvertisementType select(AdvertisementEventType event, int depth);
  bool readText(std::string_view text, const char* unreadable);
  // The records of the document read before the last one: the next reading fills them, reusing
  // their memory, and is swapped into AdEvents once it has been read whole.
  std::vector<AdvertisementEvent> spareEvents_;
};

}  // namespace zelk
