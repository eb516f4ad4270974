#pragma once
// Preference-store keys of the level road, exactly as stored. Values are read when a scene
// starts and written the moment they change.
#include <string>

namespace zelk::keys {

inline constexpr const char* SelectedLevel = "SelectedLevel";              // int, 0-based level index
inline constexpr const char* TotalLevels = "TotalLevels";                  // int, levels in the game
inline constexpr const char* UnlockedLevelsCount = "UnlockedLevelsCount";  // int, playable levels
inline constexpr const char* SelectedMode = "SelectedMode";                // int, 0 stunt, other free
inline constexpr const char* SelectedVehicleNum = "SelectedVehicleNum";    // int, vehicle index
inline constexpr const char* TotalCoins = "TotalCoins";                    // int, coin balance
inline constexpr const char* SceneToLoadName = "ZELKSceneToLoadName";      // text, loading target

// "Star" + level index in plain decimal: best star rating (1..3) of a stunt level.
inline std::string star(int level) { return "Star" + std::to_string(level); }

}  // namespace zelk::keys
