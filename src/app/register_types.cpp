#include "app/async_scene_loader.h"
#include "app/first_time_scene_load.h"
#include "app/level_scene_names.h"
#include "app/loading_spin.h"
#include "app/persistent_singleton.h"
#include "app/start_loading.h"
#include "app/zelk_application.h"
#include "platform/core/engine.h"

namespace zelk {

namespace {
// Per engine: the level-scene resolver goes in at set-up; the single instances of the run are
// forgotten when the engine goes away.
class AppShellModule : public EngineModule {
 public:
  ~AppShellModule() override { detail::clearInstanceSlots(); }
};
constexpr int kAppShellModuleOrder = 900;
}  // namespace

void registerAppTypes() {
  registerTypes<ZELKStartLoading, ZELKInGameLoading, SceneLoader, ASyncSceneLoader, LoadCustomSceneOnStart,
                LoadCustomSceneOnStartWithSceneName, LoadingSpin, FirstTimeSceneLoad, PersistentSingleton>();
  Engine::registerModuleFactory(kAppShellModuleOrder, [](Engine& e) {
    installLevelSceneResolver(e);
    e.addModule(std::make_shared<AppShellModule>());
  });
}

}  // namespace zelk
