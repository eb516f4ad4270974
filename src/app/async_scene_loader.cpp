#include "app/async_scene_loader.h"

#include "app/zelk_application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/preferences.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace zelk {

void ASyncSceneLoader::bind(TypeBuilder<ASyncSceneLoader>& b) {
  b.field("BlackGui", &ASyncSceneLoader::BlackGui)
      .field("LoadingScreen", &ASyncSceneLoader::LoadingScreen)
      .field("LoadingScaleImage", &ASyncSceneLoader::LoadingScaleImage)
      .field("LoadingTextMaskImage", &ASyncSceneLoader::LoadingTextMaskImage)
      .field("LoadingPercentage", &ASyncSceneLoader::LoadingPercentage)
      .method("LoadScene", &ASyncSceneLoader::LoadScene);
}

void ASyncSceneLoader::LoadScene(std::string sceneName) {
  if (Text* t = LoadingPercentage.get()) t->text = "0";
  if (PanelFade* screen = LoadingScreen.get()) screen->object().setActive(true);
  engine().time().setTimeScale(1);  // the wait below runs on game time
  if (PanelFade* black = BlackGui.get()) black->FadeOut();
  startRoutine(loadRoutine(std::move(sceneName)));
}

Routine ASyncSceneLoader::loadRoutine(std::string sceneName) {
  if (PanelFade* screen = LoadingScreen.get()) {
    // Its own panel group: the fade takes it only on its first frame, which is still to come.
    if (auto* group = screen->object().getComponent<CanvasGroup>()) group->blocksRaycasts = true;
    screen->FadeIn();
  }
  co_await waitSeconds(1.0);
  async = engine().scenes().loadSceneAsync(sceneName);
  while (!async->isDone() && !async->failed()) {
    float progress = async->progress();
    showProgress(progress + 0.1f);
    if (progress >= 0.9f) break;  // the last tenth is the switch itself
    co_await nextFrame();
  }
}

void ASyncSceneLoader::showProgress(float amount) {
  if (SceneObject* o = LoadingScaleImage.get())
    if (auto* img = o->getComponent<Image>()) img->SetFillAmount(amount);
  if (SceneObject* mask = LoadingTextMaskImage.get()) {
    Vec3 s = mask->localScale();
    mask->setLocalScale({amount, s.y, s.z});
  }
}

void ASyncSceneLoader::update() {
  // A target that is unknown or fails its check leaves nothing to wait for: the player goes to
  // the first scene rather than watching this one for good.
  if (async && async->failed() && !fellBack_) {
    fellBack_ = true;
    engine().scenes().openFirstSceneInstead(async->sceneName());
    return;
  }
  if (!async || async->isDone()) return;
  if (Text* t = LoadingPercentage.get()) t->text = std::to_string(int(async->progress() * 100));
}

void LoadCustomSceneOnStart::start() {
  std::string target = prefs().getString(kSceneToLoadKey);
  if (ASyncSceneLoader* l = Loader.get()) return l->LoadScene(target);
  logError("LoadCustomSceneOnStart: no Loader set; cannot open \"", target, "\"");
  engine().scenes().openFirstSceneInstead(target);
}

void LoadCustomSceneOnStartWithSceneName::start() {
  if (ASyncSceneLoader* l = Loader.get()) return l->LoadScene(SceneName);
  logError("LoadCustomSceneOnStartWithSceneName: no Loader set; cannot open \"", SceneName, "\"");
  engine().scenes().openFirstSceneInstead(SceneName);
}

}  // namespace zelk
