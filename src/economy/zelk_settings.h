#pragma once
// The framework's identity and advertising settings, the asset "ZELK Ids". One static instance,
// loaded by name on first use; without the asset every identifier reads as its placeholder (its
// own field name, meaning "not configured") and AD_SHOW_DELAY as 60 s. The online ad settings
// overwrite some fields through the setters for the current run; nothing is written back.
//
// Account identifiers live only in the asset (configured per build), never in code.
#include <memory>
#include <string>

#include "platform/core/field_codec.h"

namespace zelk {

// The brand the app belongs to: its name selects the brand entry of the online brand file; the
// addresses are opened by the menu's social buttons.
struct ApplicationBrand {
  std::string BrandName;
  std::string MoreAppURL_Android;
  std::string MoreAppsURL_iOS;
  std::string FB_URL;
  std::string Twitter_URL;
  std::string Instagram_URL;
  std::string GPlus_URL;
  std::string Youtube_URL;
  std::string MediationAppID;

  static void bind(RecordBuilder<ApplicationBrand>& b);
};

// Every text identifier of the asset, in file order. Each gets a member, a getter `getNAME()` and
// a setter `SetNAME(value)`; its default is its own name.
#define ZELK_SETTINGS_TEXT_FIELDS(X)                                                             \
  X(ANDROID_PACKAGE) X(NAME) X(BUNDLE_VERSION) X(ANALYTICS_API_ANDROID)                          \
  X(DIRECT_ADS_GAME_ID_ANDROID) X(DIRECT_ADS_PROJECT_ID_ANDROID) X(AD_UNIT_ID_ANDROID)           \
  X(AD_UNIT_ID_INTERSTETIAL_ANDROID) X(VIDEO_ADS_APP_ID_ANDROID) X(VIDEO_ADS_PLACEMENT_ID_ANDROID) \
  X(VIDEO_ADS_BANNER_PLACEMENT_ID_ANDROID) X(VIDEO_ADS_REWARDED_PLACEMENT_ID_ANDROID)            \
  X(VIDEO_ADS_APP_ID_IOS) X(VIDEO_ADS_PLACEMENT_ID_IOS) X(VIDEO_ADS_BANNER_PLACEMENT_ID_IOS)     \
  X(VIDEO_ADS_REWARDED_PLACEMENT_ID_IOS) X(ZONE_NETWORK_APP_ID_ANDROID) X(ZONE_NETWORK_APP_ID_IOS) \
  X(ZONE_NETWORK_ZONE_ID_ANDROID) X(ZONE_NETWORK_ZONE_ID_IOS)                                    \
  X(MEDIATION_BANNER_ADUNIT_ID_ANDROID) X(MEDIATION_INTERSTETIAL_ADUNIT_ID_ANDROID)              \
  X(MEDIATION_REWARDED_ADUNIT_ID_ANDROID) X(MEDIATION_BANNER_ADUNIT_ID_IOS)                      \
  X(MEDIATION_INTERSTETIAL_ADUNIT_ID_IOS) X(MEDIATION_REWARDED_ADUNIT_ID_IOS) X(IOS_APP_ID)      \
  X(ANALYTICS_API_IOS) X(DIRECT_ADS_GAME_ID_IOS) X(AD_UNIT_ID_IOS) X(AD_UNIT_ID_INTERSTETIAL_IOS) \
  X(DIRECT_ADS_PROJECT_ID_IOS) X(WEB_TRACKER_ID_IOS) X(WEB_TRACKER_ID_ANDROID)

class ZELKSettings {
 public:
  static constexpr const char* kResourceName = "ZELK Ids";

  ApplicationBrand Brand;
  float AD_SHOW_DELAY = 60.0f;  // seconds of game time between two interstitial adverts
#define ZELK_SETTINGS_MEMBER(N) std::string N = #N;
  ZELK_SETTINGS_TEXT_FIELDS(ZELK_SETTINGS_MEMBER)
#undef ZELK_SETTINGS_MEMBER

  // The static instance: loaded from the asset "ZELK Ids" on first use, blank when it is absent.
  static ZELKSettings& Instance();
  // Forgets the instance so the next use loads the asset again (tests, resource reloads).
  static void ResetInstance();
  // Replaces the instance with one read from `text` (as if it were the asset's contents).
  static ZELKSettings& LoadFromText(const std::string& text);

#define ZELK_SETTINGS_ACCESSORS(N)                                  \
  static const std::string& get##N() { return Instance().N; }      \
  static void Set##N(const std::string& v) { Instance().N = v; }
  ZELK_SETTINGS_TEXT_FIELDS(ZELK_SETTINGS_ACCESSORS)
#undef ZELK_SETTINGS_ACCESSORS

  static float getAD_SHOW_DELAY() { return Instance().AD_SHOW_DELAY; }
  static void SetAD_SHOW_DELAY(float seconds) { Instance().AD_SHOW_DELAY = seconds; }
  static const ApplicationBrand& getBrand() { return Instance().Brand; }
  // Copies the brand's name, social and store addresses and mediation key (not Youtube_URL).
  static void SetApplicationBrand(const ApplicationBrand& b);

  static void bind(RecordBuilder<ZELKSettings>& b);

 private:
  static std::unique_ptr<ZELKSettings>& slot();
};

// Zone network identifiers shared by the ad adapters. AppID and InterstitialZoneID are copied
// from the zone network's Android ids of ZELKSettings at ad start-up; all are per-build values
// and stay empty until then.
struct Constants {
  static inline std::string AppID;
  static inline std::string InterstitialZoneID;
  static inline std::string CurrencyZoneID;
  static inline std::string BannerZoneID;
};

}  // namespace zelk
