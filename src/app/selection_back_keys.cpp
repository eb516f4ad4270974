/*
 * Checks the back key each frame on the selection scenes and, when it went down, requests the
 * scene named in the component's field.
 */
#include "app/selection_back_keys.h"

#include "ads/ad_initializer.h"
#include "app/menu_steps.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace zelk {

void goBackDirectly(Component& from, const std::string& sceneName, const char* who) {
  logInfo("selectionscene Back1 ");
  // The load takes effect at the end of the frame, so the component still exists when the second
  // line is logged.
  from.engine().scenes().loadScene(reachableScene(sceneName, who));
  logInfo("selectionscene Back 2");
}

void SelectionScreenBackHandler::start() { AdInitializer::ShowSelectionScreenEntredAd(); }

void SelectionScreenBackHandler::update() {
  if (backKeyWentDown(engine().input())) goBackDirectly(*this, MainMenuSceneName, "SelectionScreenBackHandler");
}

void BackHandler::update() {
  if (backKeyWentDown(engine().input())) goBackDirectly(*this, BackSceneName, "BackHandler");
}

}  // namespace zelk
