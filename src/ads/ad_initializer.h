#pragma once
// The one place the game asks for adverts. Game code calls one static operation per fixed point
// of the flow (level start, pause, level complete, ...); no game code talks to an ad network.
// This build has no ad networks yet: each advert point only announces its request in the log
// ("Trying To Show Ad" + event name), so that the requests sit where the game flow makes them.
// The component form exists for the main menu scene and for binding the `NonStatic` twins to
// buttons.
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

class AdInitializer : public Component {
  ZELK_COMPONENT(AdInitializer)
 public:
  // ----- Start-up (the main menu's component, on creation) -----
  // The first creation of a run applies the gameplay settings' frame rate and level count and
  // then marks the orchestration initialised; later creations only become `intance`. Without ad
  // networks nothing is downloaded, so the start-up finishes at once unless a test delays it.
  static inline bool initialized = false;
  static inline Ref<AdInitializer> intance;
  static inline ApplicationBrand SelectedBrand;
  // Test hook: game seconds the start-up takes before it reports initialised (0: at once).
  static inline float StartUpSecondsForTests = 0;

  void awake() override;
  static bool IsInitialized() { return initialized; }
  void InitializeSettings();
  void FinishStartUp();  // delayed call when the start-up is delayed
  // Forgets the run's start-up state (each new engine is a new run).
  static void ResetRunState();

  // ----- Rewarded video and links of the menus -----
  static void ShowDirectAdsIncentivizedGetCoins();
  static void MoreAppsButtonPress();
  static void ShowPromoMoreApps();
  static void FBButtonClick();
  static void TwitterButtonClick();
  static void GPlusButtonClick();
  static void PrivacyPolicyButtonPress();
  static void RateUsButtonPress();
  static inline std::string PrivacyDialogueURL;  // from the online settings; empty until then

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
  // Without ad networks there is no banner to show or hide.
  static void ShowBannerView() {}
  static void HideBannerView() {}
  static void StartGamePlay() { HideBannerView(); }

  // Interstitial request for an event: its first step, the request line in the log.
  static void ShowAdWithEventType(AdvertisementEventType event);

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
