#include "app/zelk_application.h"

#include "platform/core/engine.h"
#include "platform/store/preferences.h"

namespace zelk {

void ZELKApplication::LoadLevel(const std::string& name) {
  prefs().setString(kSceneToLoadKey, name);
  Engine::get().scenes().loadScene(kLoadingSceneName);
}

}  // namespace zelk
