#pragma once
// The one place the game asks for adverts. Game code calls one static operation per fixed point
// of the flow (level start, pause, level complete, ...); no game code talks to an ad network.
// Each point picks a network from the advertising settings (weighted choice, skip count),
// enforces the minimum time between interstitials, tries the network through its adapter and
// fails over along the configured order, at most 10 attempts. The component form exists for the
// main menu scene (its creation starts the advertising start-up) and for binding the
// `NonStatic` twins to buttons. All state is static: it serves scenes without the component.
#include "economy/zelk_settings.h"
#include "platform/core/component.h"

namespace zelk {

// Advert events; the names are also the keywords of the advertising settings document.
enum class AdvertisementEventType {
  Default,
  GameStart,
  PlayButtonPress,
  SelectionScene,
  GameplayStart,
  GamePause,
  GameComplete,
  GameFail,
  GameplayHome,
  MainMenuExitDialogue,
  GameplayExitDialogue
};
ZELK_ENUM_NAMES(AdvertisementEventType, "Default", "GameStart", "PlayButtonPress", "SelectionScene",
                "GameplayStart", "GamePause", "GameComplete", "GameFail", "GameplayHome",
                "MainMenuExitDialogue", "GameplayExitDialogue");

// Advert kinds (networks); the names are keywords of the settings document too.
enum class AdvertisementType { NONE, AdUnitNetwork, PromoNetwork, DirectAds, Mediation, ZoneNetwork, VideoAds, IconAd };
ZELK_ENUM_NAMES(AdvertisementType, "NONE", "AdUnitNetwork", "PromoNetwork", "DirectAds", "Mediation",
                "ZoneNetwork", "VideoAds", "IconAd");

const char* advertisementEventName(AdvertisementEventType e);
const char* advertisementTypeName(AdvertisementType t);

// A cross-promotion icon: the picture's address and the promoted app's store page.
struct IconAd {
  std::string IconURL;
  std::string PlayStoreURL;
};

class AdInitializer : public Component {
  ZELK_COMPONENT(AdInitializer)
 public:
  static constexpr int kRewardCoins = 1000;

  // ----- Start-up (the main menu's component, on creation) -----
  static inline bool initialized = false;
  static inline Ref<AdInitializer> intance;
  static inline ApplicationBrand SelectedBrand;
  static inline bool DailyRewardCheck = false;
  // Test hook: game seconds the start-up waits before its online part begins (0: at once).
  static inline float StartUpSecondsForTests = 0;

  // Start-up dialog switches (from the settings), contents, and the open-now requests.
  static inline bool ShouldShowUpdateDialogue = false, ShouldShowPrivacyDialogue = false, ShouldShowInformationDialogue = false;
  static inline bool WillShowUpdateDialogueOnMainMenu = false, WillShowPrivacyDialogue = false, WillShowInformationDialogue = false;
  static inline float UpdateDialogueVersion = 0, InformationDialogueVersion = 0;
  static inline int UpdateDialogueSkipCount = 0;
  static inline std::string UpdateDialogueText, PrivacyDialogueText, PrivacyDialogueURL, InformationDialogueText,
      InformationDialogueHeading;
  // The promotion SDK's credentials from the settings; the signature is never logged.
  static inline std::string PromoAppID, PromoAppSignature;

  // ----- Request state -----
  static inline double LastTime = -1;
  static inline float AD_SHOW_DELAY = 0;
  static inline int TotalFailuresToTest = 10, CurrentFailureIndex = 0;
  static inline int TotalBannerFailuresToTest = 10, CurrentBannerFailureIndex = 0;
  static inline std::vector<IconAd> Icons;
  static inline float DelayPerIconAd = 5;

  // Instance fields: the icon advert template, and the identifiers copied at start-up.
  ObjectRef IconAdGO;
  std::string AnalyticsKey, DirectAdsGameId, DirectAdsProjectId, MediationBannerUnit, MediationInterstitialUnit,
      MediationRewardedUnit, AdUnitBannerUnit, AdUnitInterstitialUnit;

  void awake() override;
  void start() override;
  static bool IsInitialized() { return initialized; }
  void InitializeSettings();
  void FinishStartUp();  // the online part of the start-up (a delayed call when delayed)
  static void AdFileDidLoaded();
  static void InitializeAndLoadAllAds();
  void InitializeIds();
  void LoadAds();
  static void InitAnalytics();
  static void LogAnalyticsEvent(const std::string& name);
  static void LogAdvertPointEvent(AdvertisementEventType event);  // the event's name, as above
  static void ComputeStartUpDialogueFlags();
  // Forgets the run's state (each new engine is a new run).
  static void ResetRunState();

  // ----- Rewarded video and links of the menus -----
  static void ShowDirectAdsIncentivizedGetCoins();
  static void ShowMediationAdIncentivizedGetCoins();
  static void ShowVideoAdIncentivizedGetCoins();
  static bool CanShowDirectAdsIncentivized();
  static bool CanShowMediationAdIncentivized();
  static bool CanShowVideoAdIncentivized();
  static void AdRewardGetCoins();
  static void MoreAppsButtonPress();
  static void ShowPromoMoreApps();
  static void FBButtonClick();
  static void TwitterButtonClick();
  static void GPlusButtonClick();
  static void InstagramButtonClick();
  static void YoutubeButtonClick();
  static void PrivacyPolicyButtonPress();
  static void RateUsButtonPress();

  // ----- Advert points -----
  static void ShowGameStartedAdd();
  static void ShowStartButtonPressAdd();
  static void ShowSelectionScreenEntredAd();
  static void ShowGamePlayStartAdd();
  static void ShowGamePausedAdd();
  static void ShowGameCompleteScreenAdd();
  static void ShowGameFaillScreenAdd();
  static void ShowBackToMainMenuScreenAdd();
  static void ShowMainMenuExitDialogueAdd();
  static void ShowGameplayExitDialogueAdd();

  // ----- Banner -----
  static void ShowBannerView();
  static void HideBannerView();
  static void StartGamePlay() { HideBannerView(); }
  static void ShowDirectAdsBannerView();
  static void ShowMediationBannerView();
  static void ShowVideoAdsBannerView();
  static void ShowBannerAdWithAdEventUnconditionally(AdvertisementType kind);
  static AdvertisementType FindNextBannerAdEventToShowOnAdEventFailure(AdvertisementType kind);
  static void ShowBannerAdOnAdFailure(AdvertisementType kind);
  static bool IncrementAndTestBannerFailure();

  // ----- Interstitial pipeline -----
  static void ShowAdWithEventType(AdvertisementEventType event);
  static void ShowAdWithAdEvent(AdvertisementType kind);
  static void ShowAdWithAdEventUnconditionally(AdvertisementType kind);
  static AdvertisementType FindNextAdEventToShowOnAdEventFailure(AdvertisementType kind);
  static void ShowAdOnAdFailure(AdvertisementType kind);
  static bool IncrementAndTestFailure();
  static void ShowIconAdWithEventType(AdvertisementEventType event);
  static void ShowDirectAdsInterstitial();
  static void ShowMediationInterstitial();
  static void ShowVideoAdsInterstitial();
  static void ShowPromoInterstitial();
  static void ShowAdUnitNetworkInterstitial();
  static void ShowZoneNetworkInterstitial();
  static void ShowIconAd();

  // Button twins of the first eight advert points.
  void ShowGameStartedAddNonStatic() { ShowGameStartedAdd(); }
  void ShowStartButtonPressAddNonStatic() { ShowStartButtonPressAdd(); }
  void ShowSelectionScreenEntredAdNonStatic() { ShowSelectionScreenEntredAd(); }
  void ShowGamePlayStartAddNonStatic() { ShowGamePlayStartAdd(); }
  void ShowGamePausedAddNonStatic() { ShowGamePausedAdd(); }
  void ShowGameCompleteScreenAddNonStatic() { ShowGameCompleteScreenAdd(); }
  void ShowGameFaillScreenAddNonStatic() { ShowGameFaillScreenAdd(); }
  void ShowBackToMainMenuScreenAddNonStatic() { ShowBackToMainMenuScreenAdd(); }
  void HideBannerViewNonStatic() { HideBannerView(); }

  static void bind(TypeBuilder<AdInitializer>& b);
};

}  // namespace zelk
