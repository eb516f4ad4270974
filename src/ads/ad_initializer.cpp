#include "ads/ad_initializer.h"

#include "platform/core/log.h"

namespace zelk {

const char* advertisementEventName(AdvertisementEventType e) {
  static constexpr auto names = zelkEnumNames(static_cast<AdvertisementEventType*>(nullptr));
  size_t i = size_t(e);
  return i < names.size() ? names[i] : "Default";
}

void AdInitializer::ShowAdWithEventType(AdvertisementEventType event) {
  // No space between the two parts: the line reads "Trying To Show AdGamePause".
  logInfo("Trying To Show Ad", advertisementEventName(event));
}

void AdInitializer::ShowGameStartedAdd() { ShowAdWithEventType(AdvertisementEventType::GameStart); }
void AdInitializer::ShowStartButtonPressAdd() { ShowAdWithEventType(AdvertisementEventType::PlayButtonPress); }
void AdInitializer::ShowSelectionScreenEntredAd() { ShowAdWithEventType(AdvertisementEventType::SelectionScene); }
void AdInitializer::ShowGamePlayStartAdd() { ShowAdWithEventType(AdvertisementEventType::GameplayStart); }
void AdInitializer::ShowGamePausedAdd() { ShowAdWithEventType(AdvertisementEventType::GamePause); }
void AdInitializer::ShowGameCompleteScreenAdd() { ShowAdWithEventType(AdvertisementEventType::GameComplete); }
void AdInitializer::ShowGameFaillScreenAdd() { ShowAdWithEventType(AdvertisementEventType::GameFail); }
void AdInitializer::ShowBackToMainMenuScreenAdd() { ShowAdWithEventType(AdvertisementEventType::GameplayHome); }
void AdInitializer::ShowMainMenuExitDialogueAdd() {
  ShowAdWithEventType(AdvertisementEventType::MainMenuExitDialogue);
}
void AdInitializer::ShowGameplayExitDialogueAdd() {
  ShowAdWithEventType(AdvertisementEventType::GameplayExitDialogue);
}

void AdInitializer::bind(TypeBuilder<AdInitializer>& b) {
  b.method("FinishStartUp", &AdInitializer::FinishStartUp)
      .method("ShowGameStartedAddNonStatic", &AdInitializer::ShowGameStartedAddNonStatic)
      .method("ShowStartButtonPressAddNonStatic", &AdInitializer::ShowStartButtonPressAddNonStatic)
      .method("ShowSelectionScreenEntredAdNonStatic", &AdInitializer::ShowSelectionScreenEntredAdNonStatic)
      .method("ShowGamePlayStartAddNonStatic", &AdInitializer::ShowGamePlayStartAddNonStatic)
      .method("ShowGamePausedAddNonStatic", &AdInitializer::ShowGamePausedAddNonStatic)
      .method("ShowGameCompleteScreenAddNonStatic", &AdInitializer::ShowGameCompleteScreenAddNonStatic)
      .method("ShowGameFaillScreenAddNonStatic", &AdInitializer::ShowGameFaillScreenAddNonStatic)
      .method("ShowBackToMainMenuScreenAddNonStatic", &AdInitializer::ShowBackToMainMenuScreenAddNonStatic)
      .method("HideBannerViewNonStatic", &AdInitializer::HideBannerViewNonStatic);
}

}  // namespace zelk
