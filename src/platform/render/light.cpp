/*
 * Connects scene components to the renderer's shared state. A light is in its engine's
 * RenderRegistry from onEnable to onDisable, while scene settings are copied once, in awake, into
 * the global RenderSettings, so later edits to the component's fields do not reach them.
 */
#include "platform/render/light.h"

#include "platform/render/render_registry.h"

namespace zelk {

void Light::onEnable() { RenderRegistry::of(engine()).add(*this); }
void Light::onDisable() { RenderRegistry::of(engine()).remove(*this); }

void SceneRenderSettings::awake() {
  // An empty reference leaves the current sky in place; the other settings are overwritten
  // regardless.
  if (skybox) RenderSettings::skybox() = skybox.asset;
  RenderSettings::ambientLight() = ambientLight;
  RenderSettings::fog() = {fog, fogColor, fogStart, fogEnd};
  RenderSettings::ownerScene() = object().sceneId();
}

void SceneRenderSettings::bind(TypeBuilder<SceneRenderSettings>& b) {
  b.field("skybox", &SceneRenderSettings::skybox)
      .field("ambientLight", &SceneRenderSettings::ambientLight, Color{0.35f, 0.38f, 0.42f, 1})
      .field("fog", &SceneRenderSettings::fog, false)
      .field("fogColor", &SceneRenderSettings::fogColor, Color{0.7f, 0.78f, 0.86f, 1})
      .field("fogStart", &SceneRenderSettings::fogStart, 60.0f)
      .field("fogEnd", &SceneRenderSettings::fogEnd, 400.0f);
}

}  // namespace zelk
