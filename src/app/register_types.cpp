/*
 * Registers the component types of loading, menus and selection screens, and a module factory that
 * prepares each engine. The factory installs the level-scene resolver and adds a module whose only
 * work is in its destructor. State held in statics outlives an engine, so that destructor resets
 * it and a later engine in the same process starts afresh.
 */
#include "app/async_scene_loader.h"
#include "app/enable_helpers.h"
#include "app/level_selection.h"
#include "app/loading_animation_selector.h"
#include "app/main_menu_buttons.h"
#include "app/main_menu_exit.h"
#include "app/main_menu_handler.h"
#include "app/main_menu_scene_handler.h"
#include "app/menu_back_key.h"
#include "app/stored_choice_display.h"
#include "app/tilt_availability.h"
#include "app/mode_selection.h"
#include "app/random_cycles.h"
#include "app/selection_back_keys.h"
#include "app/set_state.h"
#include "app/slider_value_text.h"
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
  // Empties the singleton slots, so that no handle to this engine's objects is kept, and zeroes
  // the menu display count, a static that would otherwise carry over to the next engine.
  ~AppShellModule() override {
    detail::clearInstanceSlots();
    ZELKApplication::MainMenuDisplayCount = 0;
  }
};
constexpr int kAppShellModuleOrder = 900;
}  // namespace

void registerAppTypes() {
  registerTypes<ZELKStartLoading, ZELKInGameLoading, SceneLoader, ASyncSceneLoader, LoadCustomSceneOnStart,
                LoadCustomSceneOnStartWithSceneName, LoadingSpin, FirstTimeSceneLoad, PersistentSingleton>();
  registerTypes<MainMenuSceneHandler, MainMenuHandler, MainMenuBackHandler, ExitButtonMainMenuHandler>();
  registerTypes<MySelectionScreenManager, SelectionSceneButtons, LevelSelectionButton, SelectionScreenBackHandler,
                BackHandler>();
  registerTypes<MainMenuButtons, RandomHelp, RandomGameObjectEnabler, LoadingAnimationSelector, EnableAfterDelay,
                EnableOnEnable, DisableOnEnable, SetState, SliderValueText>();
  registerTypes<MenuBackKey, TiltAvailability, StoredChoiceDisplay>();
  // The lambda runs for an engine being set up, not during this registration, so per-engine work
  // belongs inside it.
  Engine::registerModuleFactory(kAppShellModuleOrder, [](Engine& e) {
    installLevelSceneResolver(e);
    e.addModule(std::make_shared<AppShellModule>());
  });
}

}  // namespace zelk
