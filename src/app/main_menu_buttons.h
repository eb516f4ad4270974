#pragma once
// The framework's main-menu button set: start, products, adverts, links, and the rate-us dialog
// that opens on the 2nd main-menu visit of a run and then on the 4th, 7th, 10th, ... (visit
// counts n = 1, 3, 6, 9, ... of ZELKApplication::MainMenuDisplayCount).
#include <string>

#include "economy/zelk_settings.h"
#include "platform/core/component.h"

namespace zelk {

class MainMenuButtons : public Component {
  ZELK_COMPONENT(MainMenuButtons)
 public:
  ObjectRef RateusDialogue;  // looked up by the name "RateUsDialogue" when not set
  ApplicationBrand Brand;    // the ad orchestration's brand, taken on the first frame
  std::string StartSceneName = "LevelSelection";  // where StartButtonPressed goes

  void start() override;

  void StartButtonPressed();
  void ProductsPurchaseButtonPressed();
  void ShowGameCompleteAd();
  void CloseRateUs();
  void RateUsButtonClick();
  void MoreAppsButtonClick();
  void MoreAppsPromoButtonClick();
  void PrivacyPolicyButtonPress();
  void FBButtonClick();
  void TwitterButtonClick();
  void GPlusButtonClick();

  static void bind(TypeBuilder<MainMenuButtons>& b);
};

}  // namespace zelk
