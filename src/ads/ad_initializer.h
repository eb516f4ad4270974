#pragma once
// The one place the game asks for adverts. Game code calls one static operation per fixed point
// of the flow (level start, pause, level complete, ...); no game code talks to an ad network.
// This build has no ad networks yet: each advert point only announces its request in the log
// ("Trying To Show Ad" + event name), so that the requests sit where the game flow makes them.
// The component form exists for the main menu scene and for binding the `NonStatic` twins to
// buttons.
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
