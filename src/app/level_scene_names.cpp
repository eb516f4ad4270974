#include "app/level_scene_names.h"

#include "app/menu_steps.h"
#include "platform/core/engine.h"
#include "platform/store/preferences.h"

namespace zelk {

bool isLevelSceneAlias(const std::string& name) { return name == "GamePlay" || name == "Gameplay"; }

const char* levelSceneForMode(int selectedMode) {
  return selectedMode == kMissionMode ? kMissionLevelsScene : kStuntLevelsScene;
}

int storedMode() {
  const int raw = prefs().getInt("SelectedMode", 0);
  const int mode = storedChoice("SelectedMode", 0, 2, 0);
  // Mended in the store too, so the level controller plays the stunt mode the scene was chosen for.
  if (mode != raw) prefs().setInt("SelectedMode", mode);
  return mode;
}

void installLevelSceneResolver(Engine& e) {
  SceneManager& scenes = e.scenes();
  scenes.setResolver([&scenes](const std::string& name) -> std::string {
    if (!isLevelSceneAlias(name)) return "";
    const char* target = levelSceneForMode(storedMode());
    return scenes.hasScene(target) ? scenes.fileFor(target) : "";
  });
}

}  // namespace zelk
