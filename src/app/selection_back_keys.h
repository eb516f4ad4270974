#pragma once
// The back key (Escape) on a selection scene opens the configured scene directly, not through
// the loading scene. SelectionScreenBackHandler also requests the selection-scene advert on the
// scene's first frame.
#include <string>

#include "platform/core/component.h"

namespace zelk {

// Opens `sceneName` (or "MainMenu" when it is empty or unknown) at the end of the frame.
void goBackDirectly(Component& from, const std::string& sceneName, const char* who);

class SelectionScreenBackHandler : public Component {
  ZELK_COMPONENT(SelectionScreenBackHandler)
 public:
  std::string MainMenuSceneName = "MainMenu";
  void start() override;
  void update() override;
  static void bind(TypeBuilder<SelectionScreenBackHandler>& b) {
    b.field("MainMenuSceneName", &SelectionScreenBackHandler::MainMenuSceneName, std::string("MainMenu"));
  }
};

class BackHandler : public Component {
  ZELK_COMPONENT(BackHandler)
 public:
  std::string BackSceneName = "MainMenu";
  void update() override;
  static void bind(TypeBuilder<BackHandler>& b) {
    b.field("BackSceneName", &BackHandler::BackSceneName, std::string("MainMenu"));
  }
};

}  // namespace zelk
