#pragma once
// Scene changes through the loading scene. LoadLevel stores the target under
// "ZELKSceneToLoadName" and opens "ZELKInGameLoadingAnimated" at the end of the frame; the
// loading scene then opens the target. Two requests in one frame: the second name wins.
#include <string>

#include "platform/core/component.h"

namespace zelk {

inline constexpr const char* kSceneToLoadKey = "ZELKSceneToLoadName";
inline constexpr const char* kLoadingSceneName = "ZELKInGameLoadingAnimated";
inline constexpr const char* kMainMenuSceneName = "MainMenu";

class ZELKApplication {
 public:
  // Main-menu visits in this run; read and counted by the framework's menu-button template.
  static inline int MainMenuDisplayCount = 0;

  static void LoadLevel(const std::string& name);
};

// Button helper: forwards to ZELKApplication::LoadLevel.
class SceneLoader : public Component {
  ZELK_COMPONENT(SceneLoader)
 public:
  void LoadScene(std::string name) { ZELKApplication::LoadLevel(name); }
  static void bind(TypeBuilder<SceneLoader>& b) { b.method("LoadScene", &SceneLoader::LoadScene); }
};

}  // namespace zelk
