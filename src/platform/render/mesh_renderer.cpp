/*
 * Decides what an object draws: a mesh from its filter, and a material that stays shared until
 * material() is asked for a private copy. The renderer enters the engine's RenderRegistry when
 * enabled and leaves it when disabled, so the frame's draw list follows the component's state.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/scene_object.h"
#include "platform/render/render_registry.h"

namespace zelk {

std::shared_ptr<const Mesh> MeshFilter::sharedMesh() const {
  if (mesh.asset) return mesh.asset;
  return Mesh::builtin(shape);
}

void MeshFilter::bind(TypeBuilder<MeshFilter>& b) {
  b.field("shape", &MeshFilter::shape, MeshShape::Box).field("mesh", &MeshFilter::mesh);
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
  // The braces evaluate left to right, so the path is read before `m` is moved from.
  materialAsset = {m ? m->path() : "", std::move(m)};
  // drawnMaterial() prefers the own copy, so a leftover one would hide the new material.
  own_.reset();
}

std::shared_ptr<Material> MeshRenderer::material() {
  if (!own_) {
    own_ = materialAsset.asset ? materialAsset.asset->clone() : std::make_shared<Material>();
    own_->setPath(materialAsset.path + " (instance)");
  }
  return own_;
}

MeshFilter* MeshRenderer::filter() const {
  MeshFilter* f = filter_.get();
  if (!f) {
    f = object().getComponent<MeshFilter>();
    filter_ = Ref<MeshFilter>(f);
  }
  return f;
}

void MeshRenderer::onEnable() { RenderRegistry::of(engine()).add(*this); }
void MeshRenderer::onDisable() { RenderRegistry::of(engine()).remove(*this); }

void MeshRenderer::bind(TypeBuilder<MeshRenderer>& b) {
  b.field("material", &MeshRenderer::materialAsset)
      .field("isStatic", &MeshRenderer::isStatic, false)
      .field("drawDistance", &MeshRenderer::drawDistance, 0.0f)
      .field("minQuality", &MeshRenderer::minQuality, 0)
      .method("SetColor", &MeshRenderer::SetColor);
}

}  // namespace zelk
