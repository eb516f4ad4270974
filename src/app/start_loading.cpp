#include "app/start_loading.h"

#include "app/zelk_application.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "platform/store/preferences.h"

namespace zelk {

void ZELKStartLoading::bind(TypeBuilder<ZELKStartLoading>& b) {
  b.field("SceneToLoad", &ZELKStartLoading::SceneToLoad, std::string("MainMenu"))
      .field("AnimationTime", &ZELKStartLoading::AnimationTime, 1.0f)
      .method("StartLoading", &ZELKStartLoading::StartLoading);
}

// The extra 0.2 s lets the start animation's last frame show before the switch.
void ZELKStartLoading::start() { invoke("StartLoading", AnimationTime + 0.2f); }

void ZELKStartLoading::StartLoading() { engine().scenes().loadScene(SceneToLoad); }

void ZELKInGameLoading::start() {
  std::string target = prefs().getString(kSceneToLoadKey);
  SceneManager& scenes = engine().scenes();
  if (scenes.canOpen(target))
    scenes.loadScene(target);
  else
    scenes.openFirstSceneInstead(target);  // this scene shows nothing to go on from
}

}  // namespace zelk
