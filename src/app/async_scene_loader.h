#pragma once
// The animated loading scene ("ZELKInGameLoadingAnimated"): LoadCustomSceneOnStart reads the
// stored target on its first frame and hands it to ASyncSceneLoader, which fades the black
// overlay out and the loading panel in, waits 1 s of game time, then loads the target
// asynchronously while a progress bar (image fill and/or mask scale, progress + 0.1) and a
// percentage label (progress x 100, truncated) follow the load. The target replaces the loading
// scene as soon as it is ready. A target that cannot be opened (unknown, or failing its check)
// sends the player to the first scene instead.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/text.h"
#include "ui_anim/panel_fade.h"

namespace zelk {

class ASyncSceneLoader : public Component {
  ZELK_COMPONENT(ASyncSceneLoader)
 public:
  Ref<PanelFade> BlackGui;         // black full-screen overlay
  Ref<PanelFade> LoadingScreen;    // the loading panel, on a panel group
  ObjectRef LoadingScaleImage;     // optional: image whose fill amount shows progress
  ObjectRef LoadingTextMaskImage;  // optional: mask whose horizontal scale shows progress
  Ref<Text> LoadingPercentage;
  std::shared_ptr<SceneLoadOperation> async;  // the running load, runtime only

  // Starts loading `sceneName` (the loader's start operation).
  void LoadScene(std::string sceneName);
  void update() override;

  static void bind(TypeBuilder<ASyncSceneLoader>& b);

 private:
  Routine loadRoutine(std::string sceneName);
  void showProgress(float progress);
  bool fellBack_ = false;
};

// Loading-scene starter: on its first frame, loads the scene stored under "ZELKSceneToLoadName".
class LoadCustomSceneOnStart : public Component {
  ZELK_COMPONENT(LoadCustomSceneOnStart)
 public:
  Ref<ASyncSceneLoader> Loader;
  void start() override;
  static void bind(TypeBuilder<LoadCustomSceneOnStart>& b) {
    b.field("Loader", &LoadCustomSceneOnStart::Loader);
  }
};

// The same with a configured scene name.
class LoadCustomSceneOnStartWithSceneName : public Component {
  ZELK_COMPONENT(LoadCustomSceneOnStartWithSceneName)
 public:
  Ref<ASyncSceneLoader> Loader;
  std::string SceneName = "MainMenu";
  void start() override;
  static void bind(TypeBuilder<LoadCustomSceneOnStartWithSceneName>& b) {
    b.field("Loader", &LoadCustomSceneOnStartWithSceneName::Loader)
        .field("SceneName", &LoadCustomSceneOnStartWithSceneName::SceneName, std::string("MainMenu"));
  }
};

}  // namespace zelk
