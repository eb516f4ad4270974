/*
 * Makes the render side known to the engine: asset loaders, component types, and a factory that
 * gives an engine its render module. It has to run before scenes or assets that use these types
 * are loaded.
 */
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_module.h"
#include "platform/render/render_texture.h"
#include "platform/render/scenery_theme.h"
#include "platform/render/texture.h"
#include "platform/render/wind_zone.h"

namespace zelk {

void registerRenderTypes() {
  Material::registerLoader();
  Texture::registerLoader();
  Mesh::registerLoader();
  RenderTexture::registerLoader();
  AnimatorController::registerLoader();
  Avatar::registerLoader();
  registerTypes<MeshFilter, MeshRenderer, Light, SceneRenderSettings, Camera, ParticleSystem, Animator, WindZone>();
  registerTypes<SceneryTheme>();
  // install() does nothing when the engine already has the module, so a repeated call adds no
  // second one.
  Engine::registerModuleFactory(RenderModule::kOrder, [](Engine& e) { RenderModule::install(e); });
}

}  // namespace zelk
