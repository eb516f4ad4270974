#include "app/level_scene_names.h"

#include "platform/core/engine.h"
#include "platform/store/preferences.h"

namespace zelk {

bool isLevelSceneAlias(const std::string& name) { return name == "GamePlay" || name == "Gameplay"; }

const char* levelSceneForMode(int selectedMode) {
  return selectedMode == kMissionMode ? kMissionLevelsScene : kStuntLevelsScene;
}

void installLevelSceneResolver(Engine& e) {
  SceneManager& scenes = e.scenes();
  scenes.setResolver([&scenes](const std::string& name) -> std::string {
    if (!isLevelSceneAlias(name)) return "";
    const char* target = levelSceneForMode(prefs().getInt("SelectedMode", 0));
    return scenes.hasScene(target) ? scenes.fileFor(target) : "";
  });
}

}  // namespace zelk
