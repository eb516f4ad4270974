#include "app/first_time_scene_load.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/preferences.h"

namespace zelk {

void FirstTimeSceneLoad::start() {
  const std::string& scene = engine().scenes().currentSceneName();
  SceneObject* onLoad = OnLoad.get();
  if (scene.empty()) {
    // Not loaded by name (a scene built in code): there is no key to remember it by.
    logWarning("FirstTimeSceneLoad: the current scene has no name; its first-load object stays as it is");
    return;
  }
  if (prefs().hasKey(scene)) {
    if (onLoad) onLoad->setActive(false);
    return;
  }
  if (onLoad) onLoad->setActive(true);
  prefs().setInt(scene, 1);
}

}  // namespace zelk
