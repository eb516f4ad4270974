/*
 * Requests the game-start advert as soon as the advert side is ready, and offers scene changes to
 * the menu's buttons.
 */
#include "app/main_menu_handler.h"

#include "ads/ad_initializer.h"
#include "app/menu_steps.h"
#include "app/zelk_application.h"

namespace zelk {

void MainMenuHandler::bind(TypeBuilder<MainMenuHandler>& b) {
  b.method("TestIconAdShow", &MainMenuHandler::TestIconAdShow)
      .method("LoadScene", &MainMenuHandler::LoadScene)
      .method("LoadAdsTestSceneWithLoadingScreen", &MainMenuHandler::LoadAdsTestSceneWithLoadingScreen);
}

void MainMenuHandler::start() { TestIconAdShow(); }

void MainMenuHandler::TestIconAdShow() {
  if (AdInitializer::IsInitialized()) {
    AdInitializer::ShowGameStartedAdd();
    return;
  }
  // Schedules this same method again; the return above ends the chain after the request. At a time
  // scale of 0.01 this one-second wait lasts about 100 real seconds.
  invoke("TestIconAdShow", 1.0f);  // seconds of game time
}

void MainMenuHandler::LoadScene(std::string name) {
  ZELKApplication::LoadLevel(reachableScene(name, "MainMenuHandler.LoadScene"));
}

void MainMenuHandler::LoadAdsTestSceneWithLoadingScreen() {
  ZELKApplication::LoadLevel(reachableScene("AdsTestScene", "MainMenuHandler.LoadAdsTestSceneWithLoadingScreen"));
}

}  // namespace zelk
