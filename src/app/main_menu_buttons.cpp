/*
 * Connects the main menu's buttons to scene changes and to the advert and link calls of
 * AdInitializer, and decides on entry whether the rate-us dialog opens. The decision rests on a
 * visit counter in ZELKApplication, which outlives this component and is raised once per start.
 * The button methods keep no state of their own and hand the work on.
 */
#include "app/main_menu_buttons.h"

#include "ads/ad_initializer.h"
#include "app/menu_steps.h"
#include "app/zelk_application.h"
#include "platform/core/engine.h"
#include "platform/store/preferences.h"

namespace zelk {

void MainMenuButtons::bind(TypeBuilder<MainMenuButtons>& b) {
  using M = MainMenuButtons;
  b.field("RateusDialogue", &M::RateusDialogue)
      .field("Brand", &M::Brand)
      .field("StartSceneName", &M::StartSceneName, std::string("LevelSelection"))
      .method("StartButtonPressed", &M::StartButtonPressed)
      .method("ProductsPurchaseButtonPressed", &M::ProductsPurchaseButtonPressed)
      .method("ShowGameCompleteAd", &M::ShowGameCompleteAd)
      .method("CloseRateUs", &M::CloseRateUs)
      .method("RateUsButtonClick", &M::RateUsButtonClick)
      .method("MoreAppsButtonClick", &M::MoreAppsButtonClick)
      .method("MoreAppsPromoButtonClick", &M::MoreAppsPromoButtonClick)
      .method("PrivacyPolicyButtonPress", &M::PrivacyPolicyButtonPress)
      .method("FBButtonClick", &M::FBButtonClick)
      .method("TwitterButtonClick", &M::TwitterButtonClick)
      .method("GPlusButtonClick", &M::GPlusButtonClick);
}

void MainMenuButtons::start() {
  if (!RateusDialogue) {
    // By name, inactive objects included: the dialog waits hidden in the scene.
    engine().visitObjects(true, [&](SceneObject& o) {
      if (o.name() == "RateUsDialogue") RateusDialogue = &o;
      // Turns false once the dialog is found, which ends the search at the first match.
      return !RateusDialogue;
    });
  }
  Brand = AdInitializer::SelectedBrand;
  // Hides the dialog before the visit test, so a dialog left active in the scene does not show on
  // a visit that should not have it. Placed after the test, it would undo the opening.
  CloseRateUs();
  const int n = ZELKApplication::MainMenuDisplayCount;  // earlier visits in this run
  // The n >= 1 guard is needed because 0 % 3 is 0, which would open the dialog on the very first
  // visit. Counts 1, 3 and 6 open it; 2, 4 and 5 do not.
  if (n >= 1 && (n == 1 || n % 3 == 0)) setShown(RateusDialogue, true);
  // Raised after the test, so the visit in progress is not part of its own count.
  ZELKApplication::MainMenuDisplayCount += 1;
}

void MainMenuButtons::StartButtonPressed() {
  ZELKApplication::LoadLevel(reachableScene(StartSceneName, "MainMenuButtons.StartButtonPressed"));
  AdInitializer::ShowStartButtonPressAdd();
}

void MainMenuButtons::ProductsPurchaseButtonPressed() {
  prefs().setString("ProductBackScene", kMainMenuSceneName);
  ZELKApplication::LoadLevel(reachableScene("ProductPurchase", "MainMenuButtons.ProductsPurchaseButtonPressed"));
}

void MainMenuButtons::ShowGameCompleteAd() { AdInitializer::ShowGameCompleteScreenAdd(); }
void MainMenuButtons::CloseRateUs() { setShown(RateusDialogue, false); }
void MainMenuButtons::RateUsButtonClick() { AdInitializer::RateUsButtonPress(); }
void MainMenuButtons::MoreAppsButtonClick() { AdInitializer::MoreAppsButtonPress(); }
void MainMenuButtons::MoreAppsPromoButtonClick() { AdInitializer::ShowPromoMoreApps(); }
void MainMenuButtons::PrivacyPolicyButtonPress() { AdInitializer::PrivacyPolicyButtonPress(); }
void MainMenuButtons::FBButtonClick() { AdInitializer::FBButtonClick(); }
void MainMenuButtons::TwitterButtonClick() { AdInitializer::TwitterButtonClick(); }
void MainMenuButtons::GPlusButtonClick() { AdInitializer::GPlusButtonClick(); }

}  // namespace zelk
