/*
 * Covers a menu with a loading overlay and changes scene after a short delay. Both loading methods
 * go through showOverlay and then schedule their scene method by name.
 */
#include "app/loading_spin.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace zelk {

// GamePlayLoading and MainMenuLoading pass "GamePlay" and "MainMenu" to invoke as strings, so
// those strings and the names registered here must stay the same.
void LoadingSpin::bind(TypeBuilder<LoadingSpin>& b) {
  b.field("LoadingBg", &LoadingSpin::LoadingBg)
      .field("LoadingRawData", &LoadingSpin::LoadingRawData)
      .method("GamePlayLoading", &LoadingSpin::GamePlayLoading)
      .method("MainMenuLoading", &LoadingSpin::MainMenuLoading)
      .method("GamePlay", &LoadingSpin::GamePlay)
      .method("MainMenu", &LoadingSpin::MainMenu);
}

void LoadingSpin::start() {
  if (SceneObject* bg = LoadingBg.get()) bg->setActive(false);
}

void LoadingSpin::showOverlay() {
  engine().time().setTimeScale(1);  // the delayed switch runs on game time
  if (SceneObject* bg = LoadingBg.get()) bg->setActive(true);
  for (const ObjectRef& o : LoadingRawData)
    if (SceneObject* x = o.get()) x->setActive(false);
}

void LoadingSpin::GamePlayLoading() {
  showOverlay();
  logInfo("GamePlay");
  invoke("GamePlay", 1.0f);
}

void LoadingSpin::MainMenuLoading() {
  showOverlay();
  logInfo("MainMenu");
  invoke("MainMenu", 0.3f);
}

void LoadingSpin::GamePlay() { engine().scenes().loadScene("Gameplay"); }

void LoadingSpin::MainMenu() {
  logInfo("MainMenuCalled");
  engine().scenes().loadScene("MainMenu");
}

}  // namespace zelk
