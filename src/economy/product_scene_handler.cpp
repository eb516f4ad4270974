/*
 * Chooses the scene to return to in steps: the stored name, then the settings' main menu, then the
 * engine's first scene. Each fallback is taken only when the name before it is not a known scene.
 */
#include "economy/product_scene_handler.h"

#include "app/zelk_application.h"
#include "economy/economy_keys.h"
#include "economy/zelk_gameplay_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/preferences.h"

namespace zelk {

void ProductSceneHandler::StoreBackPressed() {
  std::string back = prefs().getString(economy_keys::ProductBackScene);
  if (back.empty() || !engine().scenes().hasScene(back)) {
    std::string menu = ZELKGameplaySettings::getMAIN_MENU_NAME();
    if (!engine().scenes().hasScene(menu)) menu = engine().scenes().firstScene();
    logWarning("ProductBackScene \"", back, "\" is not a scene; going back to \"", menu, "\"");
    back = menu;
  }
  ZELKApplication::LoadLevel(back);
}

}  // namespace zelk
