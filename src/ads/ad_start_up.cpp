// The start-up half of AdInitializer: frame rate and level count, then the advertising settings
// (local copy at once, then the online refresh and the brand file), then every SDK in a fixed
// order; only then is the orchestration initialised. Also the start-up dialog flags and the
// analytics events.
#include <array>
#include <exception>
#include <sstream>

#include "ads/ad_adapters.h"
#include "ads/ad_initializer.h"

#include <array>
#include "ads/ad_reporting.h"
#include "ads/advertisement_handler.h"
#include "ads/banner_display_manager.h"
#include "economy/zelk_gameplay_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/fill_model.h"
#include "platform/sdk/promo_sdk.h"
#include "platform/store/preferences.h"

namespace zelk {

namespace {
// Set while the online part of this run's start-up is under way: a second creation waits for it.
bool startUpRunning = false;
}  // namespace

// Puts the statics back to their values before any start-up, so that a later run neither sees
// itself as initialised nor inherits dialogs, icons or identifiers from this one.
void AdInitializer::ResetRunState() {
  initialized = false;
  intance.reset();
  SelectedBrand = {};
  DailyRewardCheck = false;
  StartUpSecondsForTests = 0;
  ShouldShowUpdateDialogue = ShouldShowPrivacyDialogue = ShouldShowInformationDialogue = false;
  WillShowUpdateDialogueOnMainMenu = WillShowPrivacyDialogue = WillShowInformationDialogue = false;
  UpdateDialogueVersion = InformationDialogueVersion = 0;
  UpdateDialogueSkipCount = 0;
  UpdateDialogueText.clear();
  PrivacyDialogueText.clear();
  PrivacyDialogueURL.clear();
  InformationDialogueText.clear();
  InformationDialogueHeading.clear();
  PromoAppID.clear();
  PromoAppSignature.clear();
  LastTime = -1;
  AD_SHOW_DELAY = 0;
  CurrentFailureIndex = CurrentBannerFailureIndex = 0;
  Icons.clear();
  // Five is the value used when a settings document has no DelayPerAd; a document that has one
  // overwrites it.
  DelayPerIconAd = 5;
  startUpRunning = false;
  AdvertisementHandler::reset();
  DirectAdsHandler::reset();
  MediationAdHandler::reset();
  VideoAdHandler::reset();
}

// Makes this component the current instance, then begins the start-up unless one is done or under
// way. The instance is replaced even when the method returns early, so the identifiers later go to
// the newest component.
void AdInitializer::awake() {
  logInfo("****************** Advertisement Start ******************");
  intance = Ref<AdInitializer>(this);
  if (initialized || startUpRunning) return;
  try {
    FillModels::requireSdkLayer();
    SelectedBrand = ZELKSettings::getBrand();
    InitializeSettings();
    // Set before FinishStartUp because the whole chain may complete inside that call, and
    // InitializeAndLoadAllAds clears the flag at its end. Set afterwards, it would stay true.
    startUpRunning = true;
    if (StartUpSecondsForTests > 0) {
      invoke("FinishStartUp", StartUpSecondsForTests);
      return;
    }
    FinishStartUp();
  } catch (const std::exception& e) {
    // Clearing the flag lets a component created later try the start-up again.
    startUpRunning = false;
    logError("Error Initializing Ads");
    logError(e.what());
  }
}

// Creates the banner manager only when the search finds none, so a second AdInitializer does not
// add another.
void AdInitializer::start() {
  if (!engine().findObjectOfType<BannerDisplayManager>(true)) {
    SceneObject* o = engine().createObject("BannerDisplayManager");
    o->addComponent<BannerDisplayManager>()->Display = BannerDisplayManager::BannerDisplay::Show;
  }
}

void AdInitializer::InitializeSettings() {
  logInfo("Initializing Frame Rate");
  GameTime& time = engine().time();
  time.setVSyncCount(int(ZELKGameplaySettings::getvSyncType()));
  time.setTargetFrameRate(ZELKGameplaySettings::getTargetFrameRate());
  prefs().setInt("TotalLevels", ZELKGameplaySettings::getTotalNoOfLevels());
}

// Has its own try block because awake may have scheduled it through invoke, in which case awake's
// handler is no longer on the stack.
void AdInitializer::FinishStartUp() {
  try {
    AdvertisementHandler::GetInstance();
    logInfo("Tryng Onlien File Read");
    logInfo("Ads Are Initialized ", initialized ? "True" : "False");
    // The callback captures nothing and calls a static method, so it does not depend on this
    // component still existing when the fetch ends.
    AdvertisementHandler::GetInstance().LoadAdvertisementSettingsOnline([] { AdFileDidLoaded(); });
  } catch (const std::exception& e) {
    startUpRunning = false;
    logError("Error Initializing Ads");
    logError(e.what());
  }
}

// Runs after the settings load because applying a document sets ApplicationBrandNameSTR, which
// selects the brand details to fetch.
void AdInitializer::AdFileDidLoaded() {
  AdvertisementHandler& h = AdvertisementHandler::GetInstance();
  h.GetBrandDetailOnline(h.ApplicationBrandNameSTR, [] { InitializeAndLoadAllAds(); });
}

// The last step of the start-up chain. A repeated callback ends at the first test, so the SDKs are
// not started twice. A component created here finds startUpRunning still set, so its awake only
// registers it as the instance.
void AdInitializer::InitializeAndLoadAllAds() {
  if (initialized) return;
  logInfo("Will Initialize ads now");
  if (!intance) {
    // The menu closed while the settings were being fetched: a component of its own holds the
    // identifiers for the rest of the run's scene.
    if (Engine* e = Engine::current()) e->createObject("AdInitializer")->addComponent<AdInitializer>();
  }
  AdInitializer* self = intance.get();
  if (!self) return;
  // Read only now, since the settings document may have changed the delay.
  AD_SHOW_DELAY = ZELKSettings::getAD_SHOW_DELAY();
  self->InitializeIds();
  logInfo("All Ad Ids Are Initialized");
  self->LoadAds();
  // LoadAds has already set initialized, so there is no moment between the two flags in which
  // awake could begin a second start-up.
  startUpRunning = false;
  logInfo("All Ads Are Loaded");
}

// Copies the identifiers out of ZELKSettings once the document has been applied; LoadAds depends
// on these copies. PromoAppID and PromoAppSignature are absent because the settings reader writes
// them straight into AdInitializer.
void AdInitializer::InitializeIds() {
  AnalyticsKey = ZELKSettings::getANALYTICS_API_ANDROID();
  DirectAdsGameId = ZELKSettings::getDIRECT_ADS_GAME_ID_ANDROID();
  DirectAdsProjectId = ZELKSettings::getDIRECT_ADS_PROJECT_ID_ANDROID();
  AdUnitBannerUnit = ZELKSettings::getAD_UNIT_ID_ANDROID();
  AdUnitInterstitialUnit = ZELKSettings::getAD_UNIT_ID_INTERSTETIAL_ANDROID();
  MediationBannerUnit = ZELKSettings::getMEDIATION_BANNER_ADUNIT_ID_ANDROID();
  MediationInterstitialUnit = ZELKSettings::getMEDIATION_INTERSTETIAL_ADUNIT_ID_ANDROID();
  MediationRewardedUnit = ZELKSettings::getMEDIATION_REWARDED_ADUNIT_ID_ANDROID();
  logInfo("Delay in Ads", AD_SHOW_DELAY);
  Constants::AppID = ZELKSettings::getZONE_NETWORK_APP_ID_ANDROID();
  Constants::InterstitialZoneID = ZELKSettings::getZONE_NETWORK_ZONE_ID_ANDROID();
  logInfo("InterstitialZoneID ID ", Constants::InterstitialZoneID);
}

void AdInitializer::LoadAds() {
  logInfo("Analytics key ", AnalyticsKey);
  logInfo("Direct ads game id ", DirectAdsGameId);
  logInfo("Ad unit network banner ", AdUnitBannerUnit);
  logInfo("Ad unit network interstitial ", AdUnitInterstitialUnit);
  logInfo("Video ads app id ", ZELKSettings::getVIDEO_ADS_APP_ID_ANDROID());
  logInfo("Zone network app id ", Constants::AppID, " zone id ", Constants::InterstitialZoneID);
  logInfo("Promotion app id ", PromoAppID);
  // Set before the first SDK is started, so a call to InitializeAndLoadAllAds arriving during the
  // steps below returns at once.
  initialized = true;
  ComputeStartUpDialogueFlags();

  logInfo("Initializing Ads");
  DirectAdsHandler::Instance().Initialize(DirectAdsGameId);

  // Any existing SDK object is reset before instance() is taken, so Start and the callbacks below
  // apply to the object in use from here on.
  if (PromoSdk::exists()) PromoSdk::reset();
  PromoSdk& promo = PromoSdk::instance();
  promo.Start(PromoAppID, PromoAppSignature);
  logInfo("Caching promotion more apps and interstitial");
  promo.CacheMoreApps(PromoSdk::kDefaultLocation);
  promo.CacheInterstitial(PromoSdk::kDefaultLocation);
  // Looks the SDK up again on each call instead of capturing promo, a reference that a later reset
  // could leave dangling.
  auto cacheAgain = [](const std::string& location) {
    logInfo("Caching promotion interstitial for ", location);
    PromoSdk::instance().CacheInterstitial(location);
  };
  // Dismissing or clicking an interstitial requests another for the same location, so that the
  // next advert point can have one ready.
  promo.didDismissInterstitial = cacheAgain;
  promo.didClickInterstitial = cacheAgain;

  logInfo("Starting mediation set-up");
  MediationAdHandler::Instance().Initialize(SelectedBrand.MediationAppID, MediationBannerUnit, MediationInterstitialUnit,
                                            MediationRewardedUnit);
  VideoAdHandler::Initialize();
  InitAnalytics();
  logInfo("Adinitializer Initialized ", initialized ? "True" : "False");
  logInfo("Direct ads project id ", DirectAdsProjectId);
  logInfo("Return From Here");
}

// Narrows what the document offered to what this start will show. It changes stored preferences as
// it goes, so it must run once per start and after the settings are applied.
void AdInitializer::ComputeStartUpDialogueFlags() {
  int skip = prefs().getInt("UpdateDialogueSkip");
  if (ShouldShowUpdateDialogue && UpdateDialogueSkipCount != 0) {
    // With a skip count of 2 and a stored 0, the first start stores 1 and the second stores 2,
    // both without the dialog; the third stores 0 and lets it through to the version test. The
    // counter moves before versions are compared, so it advances even when the live version is not
    // newer.
    if (skip < UpdateDialogueSkipCount) {
      ShouldShowUpdateDialogue = false;
      prefs().setInt("UpdateDialogueSkip", skip + 1);
    } else {
      prefs().setInt("UpdateDialogueSkip", 0);
    }
  }
  // A version that is not a number counts as 0: any offered version is newer.
  float version = 0;
  try {
    // std::stof reads the leading number and ignores the rest, so "1.2.3" becomes 1.2 and only
    // text without a leading number throws.
    version = std::stof(ZELKSettings::getBUNDLE_VERSION());
  } catch (const std::exception&) {
    logWarning("BUNDLE_VERSION is not a number: ", ZELKSettings::getBUNDLE_VERSION());
  }
  // Strictly greater: a live version equal to the installed one shows nothing.
  if (ShouldShowUpdateDialogue) ShouldShowUpdateDialogue = UpdateDialogueVersion > version;
  if (ShouldShowPrivacyDialogue) {
    logInfo("Show Privacy Policy");
    if (prefs().getInt("PrivacyPolicy") == 0) {
      WillShowPrivacyDialogue = true;
      // Marked as shown when the flag is computed, not when the dialog appears, so later starts
      // leave it out.
      prefs().setInt("PrivacyPolicy", 1);
    }
  }
  if (ShouldShowInformationDialogue) {
    std::ostringstream v;
    // The stream drops trailing zeros: 1.5 gives "InformationVersion1.5" and 2 gives
    // "InformationVersion2". Each version has its own key and is offered once; another number
    // format would miss the marks already stored.
    v << InformationDialogueVersion;
    std::string key = "InformationVersion" + v.str();
    logError("Getting ", key);
    if (prefs().getInt(key) == 0) {
      WillShowInformationDialogue = true;
      prefs().setInt(key, 1);
    } else {
      WillShowInformationDialogue = false;
    }
  } else {
    logError("Dont Show");
  }
  WillShowUpdateDialogueOnMainMenu = ShouldShowUpdateDialogue;
  logInfo("Final Show Update Dialogue Values | ", ShouldShowUpdateDialogue ? "True" : "False", " | ",
          WillShowPrivacyDialogue ? "True" : "False", " | ", WillShowInformationDialogue ? "True" : "False");
  logInfo("Current Version ", version, " Latest Live Version ", UpdateDialogueVersion, " SavedSkipCount ",
          prefs().getInt("UpdateDialogueSkip"));
}

void AdInitializer::InitAnalytics() { AnalyticsSdk::instance().Init(ZELKSettings::getANALYTICS_API_ANDROID()); }

namespace {
// `sent` is the event's name with the build's version.
void sendAnalyticsEvent(const std::string& sent) {
  logInfo("Analytics event ", sent);
  // The event is sent by the LogEvent call inside this argument list, so removing the log line
  // would stop the sending.
  logInfo("Event Status", AnalyticsSdk::instance().LogEvent(sent));
}
}  // namespace

// Appends the build version, so "Start" under version 1.2 is sent as "Start v 1.2". A standard
// exception is logged here and does not reach the caller.
void AdInitializer::LogAnalyticsEvent(const std::string& name) {
  try {
    sendAnalyticsEvent(name + " v " + ZELKSettings::getBUNDLE_VERSION());
  } catch (const std::exception& e) {
    logError("Analytics event failed: ", e.what());
  }
}

void AdInitializer::LogAdvertPointEvent(AdvertisementEventType event) {
  // The same as LogAnalyticsEvent(advertisementEventName(event)), asked at every advert point:
  // the sent names are made once per build version instead of on each call.
  static constexpr auto names = zelkEnumNames(static_cast<AdvertisementEventType*>(nullptr));
  static std::string version;
  static std::array<std::string, names.size()> sent;
  try {
    const std::string& current = ZELKSettings::getBUNDLE_VERSION();
    // The emptiness test covers the first call, when version is still empty too. A filled entry
    // contains " v " and so cannot be empty.
    if (sent[0].empty() || version != current) {
      version = current;
      for (size_t i = 0; i < names.size(); ++i) sent[i] = std::string(names[i]) + " v " + version;
    }
    const size_t i = size_t(event);
    // A value outside the enumeration is sent under the first name instead of indexing past the
    // array.
    sendAnalyticsEvent(sent[i < names.size() ? i : 0]);
  } catch (const std::exception& e) {
    logError("Analytics event failed: ", e.what());
  }
}

// Without a running engine the time passed is 0; end() does the same.
void AnalyticsSession::start(const std::string& name) {
  Engine* e = Engine::current();
  AnalyticsSdk::instance().StartTimedEvent(name, e ? e->time().time() : 0);
}

void AnalyticsSession::end(const std::string& name) {
  Engine* e = Engine::current();
  AnalyticsSdk::instance().EndTimedEvent(name, e ? e->time().time() : 0);
}

}  // namespace zelk
