#include "app/start_loading.h"

#include "app/main_menu_scene_handler.h"
#include "app/menu_steps.h"
#include "app/zelk_application.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "platform/store/preferences.h"
#include "platform/vehicle/steering_settings.h"

namespace zelk {

void ZELKStartLoading::bind(TypeBuilder<ZELKStartLoading>& b) {
  b.field("SceneToLoad", &ZELKStartLoading::SceneToLoad, std::string("MainMenu"))
      .field("AnimationTime", &ZELKStartLoading::AnimationTime, 1.0f)
      .method("StartLoading", &ZELKStartLoading::StartLoading);
}

// The steering settings live in memory only: the scheme chosen in an earlier run is restored here,
// once per run, so that the car steers the way the menu marks. The menu itself writes them only
// when a scheme button is pressed. The extra 0.2 s lets the start animation's last frame show
// before the switch.
void ZELKStartLoading::start() {
  SteeringSettings::shared().applyControlScheme(storedChoice(kControlsKey, 0, 2, 0));
  invoke("StartLoading", AnimationTime + 0.2f);
}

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
