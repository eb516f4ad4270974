#include "app/mode_selection.h"

#include "ads/ad_initializer.h"
#include "app/menu_steps.h"
#include "platform/app/services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/preferences.h"

namespace zelk {

void MySelectionScreenManager::bind(TypeBuilder<MySelectionScreenManager>& b) {
  using M = MySelectionScreenManager;
  b.field("ModeSelection", &M::ModeSelection).required()
      .field("MoreAppsURL", &M::MoreAppsURL, std::string())
      .method("modeSelection", &M::modeSelection)
      .method("PlayClick", &M::PlayClick)
      .method("BackClick", &M::BackClick)
      .method("NextClick", &M::NextClick)
      .method("MoreAppsButtonPress", &M::MoreAppsButtonPress);
}

void MySelectionScreenManager::start() { setShown(ModeSelection, false); }

// "SelectedMode": 0 the stunt mode, 1 the free mode, 2 the parking missions. The level-scene
// names resolve 2 to the mission scene and every other value to the stunt scene, whose
// controller plays any non-zero value as free mode (app/level_scene_names.cpp).
void MySelectionScreenManager::modeSelection(int mode) {
  if (mode < 0 || mode > 2) logWarning("MySelectionScreenManager: mode ", mode, " is not 0, 1 or 2; stored as is");
  prefs().setInt("SelectedMode", mode);
}

void MySelectionScreenManager::PlayClick() { setShown(ModeSelection, true); }
void MySelectionScreenManager::BackClick() { setShown(ModeSelection, false); }

void MySelectionScreenManager::MoreAppsButtonPress() {
  if (MoreAppsURL.empty()) {
    AdInitializer::MoreAppsButtonPress();
    return;
  }
  if (auto* s = engine().service<PlatformServices>()) s->openUrl(MoreAppsURL);
  else logWarning("MySelectionScreenManager: cannot open ", MoreAppsURL, " without platform services");
}

}  // namespace zelk
