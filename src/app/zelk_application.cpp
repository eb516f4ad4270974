/*
 * Routes a scene change through the loading scene, handing over the target's name in the
 * preferences.
 */
#include "app/zelk_application.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/preferences.h"

namespace zelk {

void ZELKApplication::LoadLevel(const std::string& name) {
  Engine* e = Engine::current();
  if (!e) {
    logError("ZELKApplication.LoadLevel(\"", name, "\"): no engine is running");
    return;
  }
  // ZELKInGameLoading reads this key when it starts.
  prefs().setString(kSceneToLoadKey, name);
  e->scenes().loadScene(kLoadingSceneName);
}

}  // namespace zelk
