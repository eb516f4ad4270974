#pragma once
// The main menu's game-start advert and two scene shortcuts. On its first frame, and then once a
// second of game time until the ad orchestration reports it is initialised, TestIconAdShow
// checks; the game-start advert is requested once per main-menu entry, when it is.
#include <string>

#include "platform/core/component.h"

namespace zelk {

class MainMenuHandler : public Component {
  ZELK_COMPONENT(MainMenuHandler)
 public:
  void start() override;
  void TestIconAdShow();
  void LoadScene(std::string name);  // through the loading scene
  void LoadAdsTestSceneWithLoadingScreen();

  static void bind(TypeBuilder<MainMenuHandler>& b);
};

}  // namespace zelk
