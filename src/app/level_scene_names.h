#pragma once
// How the level-scene names reach a level scene. The menus ask for "GamePlay", the result
// screens and the loading overlay for "Gameplay"; both mean "the level scene of the chosen mode",
// decided here and nowhere else, when the scene is loaded:
//
//   "SelectedMode" 2            -> the scene listed as "MissionLevels" (parking missions)
//   "SelectedMode" 0 or 1       -> the scene listed as "StuntLevels" (stunt and free mode)
//   any other value             -> logged, stored as 0, "StuntLevels"
//
// The scene list must list "GamePlay" and "Gameplay" (any file: it is used only when the chosen
// scene is not listed) and "StuntLevels" and "MissionLevels" with their files.
#include <string>

namespace zelk {

class Engine;

inline constexpr const char* kStuntLevelsScene = "StuntLevels";
inline constexpr const char* kMissionLevelsScene = "MissionLevels";
inline constexpr int kMissionMode = 2;

bool isLevelSceneAlias(const std::string& name);  // "GamePlay" or "Gameplay"
// The listed scene a level-scene name stands for under the stored mode.
const char* levelSceneForMode(int selectedMode);

// "SelectedMode" as stored; a value outside 0..2 is logged, read as 0 (stunt) and stored as 0.
int storedMode();

// Installs the resolver in the engine's scene manager.
void installLevelSceneResolver(Engine& e);

}  // namespace zelk
