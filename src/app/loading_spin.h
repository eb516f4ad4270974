#pragma once
// In-scene loading overlay of some menus: shows the overlay, hides the menu objects and opens
// "Gameplay" after 1 s or "MainMenu" after 0.3 s of game time, directly (not through the
// loading scene).
#include <vector>

#include "platform/core/component.h"

namespace zelk {

class LoadingSpin : public Component {
  ZELK_COMPONENT(LoadingSpin)
 public:
  ObjectRef LoadingBg;                    // the overlay: background and spinner
  std::vector<ObjectRef> LoadingRawData;  // menu objects hidden while the overlay shows

  void start() override;
  void GamePlayLoading();
  void MainMenuLoading();
  void GamePlay();  // delayed call
  void MainMenu();  // delayed call

  static void bind(TypeBuilder<LoadingSpin>& b);

 private:
  void showOverlay();
};

}  // namespace zelk
