/*
 * Connects an advertising test panel to the code it exercises. Buttons reach their operations
 * through the names registered in bind: most go through a call wrapper to AdInitializer, while
 * four go straight to a network's own handler. Comparing the two routes shows whether a problem
 * lies in the orchestration or in one network. A second handler leaves the scene by storing the
 * destination and loading the loading scene.
 */
#include "ads/ads_test_scene.h"

#include "ads/ad_adapters.h"
#include "ads/ad_initializer.h"
#include "platform/core/engine.h"
#include "platform/store/preferences.h"

namespace zelk {

// LoadAds also calls this initialisation, so a press after start-up makes a second call.
void AdCallingTest::InitVideoAds() { VideoAdHandler::Initialize(); }
// Goes to the handler itself, so AdInitializer has no part in this request.
void AdCallingTest::ShowMediationBannerDirectly() { MediationAdHandler::Instance().ShowBanner(); }
void AdCallingTest::ShowDirectAdsBannerDirectly() { DirectAdsHandler::Instance().ShowBannerAd(); }
void AdCallingTest::ShowMediationDebugger() { MediationAdHandler::Instance().ShowMediationDebugger(); }

// The compiler checks the function given to each entry but not the string beside it. A changed
// string still builds, yet a button using the old name no longer finds its operation, so the
// unusual spellings must stay as they are.
void AdCallingTest::bind(TypeBuilder<AdCallingTest>& b) {
  using A = AdInitializer;
  // Static operations of the orchestration, callable by name from the panel's buttons.
  b.method("ShowGameStartedAdd", &AdCallingTest::call<&A::ShowGameStartedAdd>);
  b.method("ShowStartButtonPressAdd", &AdCallingTest::call<&A::ShowStartButtonPressAdd>);
  b.method("ShowSelectionScreenEntredAd", &AdCallingTest::call<&A::ShowSelectionScreenEntredAd>);
  b.method("ShowGamePlayStartAdd", &AdCallingTest::call<&A::ShowGamePlayStartAdd>);
  b.method("ShowGamePausedAdd", &AdCallingTest::call<&A::ShowGamePausedAdd>);
  b.method("ShowGameCompleteScreenAdd", &AdCallingTest::call<&A::ShowGameCompleteScreenAdd>);
  b.method("ShowGameFaillScreenAdd", &AdCallingTest::call<&A::ShowGameFaillScreenAdd>);
  b.method("ShowBackToMainMenuScreenAdd", &AdCallingTest::call<&A::ShowBackToMainMenuScreenAdd>);
  b.method("ShowMainMenuExitDialogueAdd", &AdCallingTest::call<&A::ShowMainMenuExitDialogueAdd>);
  b.method("ShowGameplayExitDialogueAdd", &AdCallingTest::call<&A::ShowGameplayExitDialogueAdd>);
  // From here the entries name one network each, unlike the advert points above.
  b.method("ShowDirectAdsInterstitial", &AdCallingTest::call<&A::ShowDirectAdsInterstitial>);
  b.method("ShowMediationInterstitial", &AdCallingTest::call<&A::ShowMediationInterstitial>);
  b.method("ShowVideoAdsInterstitial", &AdCallingTest::call<&A::ShowVideoAdsInterstitial>);
  b.method("ShowPromoInterstitial", &AdCallingTest::call<&A::ShowPromoInterstitial>);
  b.method("ShowAdUnitNetworkInterstitial", &AdCallingTest::call<&A::ShowAdUnitNetworkInterstitial>);
  b.method("ShowZoneNetworkInterstitial", &AdCallingTest::call<&A::ShowZoneNetworkInterstitial>);
  b.method("ShowDirectAdsBannerView", &AdCallingTest::call<&A::ShowDirectAdsBannerView>);
  b.method("ShowMediationBannerView", &AdCallingTest::call<&A::ShowMediationBannerView>);
  b.method("ShowVideoAdsBannerView", &AdCallingTest::call<&A::ShowVideoAdsBannerView>);
  b.method("ShowDirectAdsIncentivizedGetCoins", &AdCallingTest::call<&A::ShowDirectAdsIncentivizedGetCoins>);
  b.method("ShowMediationAdIncentivizedGetCoins", &AdCallingTest::call<&A::ShowMediationAdIncentivizedGetCoins>);
  b.method("ShowVideoAdIncentivizedGetCoins", &AdCallingTest::call<&A::ShowVideoAdIncentivizedGetCoins>);
  b.method("ShowBannerView", &AdCallingTest::call<&A::ShowBannerView>);
  b.method("HideBannerView", &AdCallingTest::call<&A::HideBannerView>);
  b.method("ShowPromoMoreApps", &AdCallingTest::call<&A::ShowPromoMoreApps>);
  b.method("ShowIconAd", &AdCallingTest::call<&A::ShowIconAd>);
  // These four are members of this class and need no call wrapper.
  b.method("InitVideoAds", &AdCallingTest::InitVideoAds)
      .method("ShowMediationBannerDirectly", &AdCallingTest::ShowMediationBannerDirectly)
      .method("ShowDirectAdsBannerDirectly", &AdCallingTest::ShowDirectAdsBannerDirectly)
      .method("ShowMediationDebugger", &AdCallingTest::ShowMediationDebugger);
}

void AdsTestSceneHandler::BackButtonPressed() {
  // The scene change through the loading scene, as every menu makes it.
  prefs().setString("ZELKSceneToLoadName", "MainMenu");
  // Loaded only after the preference is written: loadScene is given no destination, so the stored
  // name has to be in place first.
  engine().scenes().loadScene("ZELKInGameLoadingAnimated");
}

void AdsTestSceneHandler::bind(TypeBuilder<AdsTestSceneHandler>& b) {
  // The button finds the method by this string, so both sides must change together.
  b.method("BackButtonPressed", &AdsTestSceneHandler::BackButtonPressed);
}

}  // namespace zelk
