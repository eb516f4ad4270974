/*
 * Connects the engine's frame and scene events to the active render backend and the shared render
 * settings.
 */
#include "platform/render/render_module.h"

#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace zelk {

void RenderModule::render(Engine& e) { Renderer::backend().renderFrame(e); }

void RenderModule::sceneUnloading(Engine&, int sceneId) {
  // An owner of 0 matches no scene, so nothing is reset then.
  if (RenderSettings::ownerScene() != 0 && RenderSettings::ownerScene() == sceneId) RenderSettings::reset();
}

void RenderModule::install(Engine& e) {
  if (!e.module<RenderModule>()) e.addModule(std::make_shared<RenderModule>());
}

}  // namespace zelk
