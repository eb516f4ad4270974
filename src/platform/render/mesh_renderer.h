#pragma once
// Drawn meshes: `MeshFilter` says which mesh (a built-in shape or an OBJ resource), `MeshRenderer`
// draws it with a material. The renderer merges static renderers that share a material and mesh
// into one instanced draw.
#include <memory>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace zelk {

class MeshFilter : public Component {
  ZELK_COMPONENT(MeshFilter)
 public:
  MeshShape shape = MeshShape::Box;
  AssetRef<Mesh> mesh;  // when set, wins over `shape`

  // The mesh drawn: the file's, else the built-in shape (null for None).
  std::shared_ptr<const Mesh> sharedMesh() const;
  void setMesh(std::shared_ptr<Mesh> m) { mesh = {m ? m->path() : "", std::move(m)}; }

  static void bind(TypeBuilder<MeshFilter>& b);
};

class MeshRenderer : public Component {
  ZELK_COMPONENT(MeshRenderer)
 public:
  AssetRef<Material> materialAsset;  // scene key "material"
  // Static renderers never move; the renderer may batch them with others of the same material.
  bool isStatic = false;
  // Scenery detail: not drawn beyond `drawDistance` metres from the camera (0: as far as the
  // camera sees), scaled by the quality level, nor below quality level `minQuality`.
  float drawDistance = 0;
  int minQuality = 0;

  // The shared asset (what the scene names); changing it changes every object that uses it.
  std::shared_ptr<Material> sharedMaterial() const { return materialAsset.asset; }
  void setSharedMaterial(std::shared_ptr<Material> m);
  // This object's own copy, made from the shared material on first use; later writes change only
  // this object.
  std::shared_ptr<Material> material();
  // What is drawn: the own copy when one was made, else the shared material (may be null).
  const Material* drawnMaterial() const { return own_ ? own_.get() : materialAsset.get(); }
  bool hasOwnMaterial() const { return own_ != nullptr; }

  // Operations for scenes: tint this object's own copy ("_Color").
  void SetColor(Color c) { material()->setColor("_Color", c); }

  // The object's mesh filter (the first one), found once and again only when it is gone.
  MeshFilter* filter() const;

  void onEnable() override;
  void onDisable() override;
  static void bind(TypeBuilder<MeshRenderer>& b);

 private:
  friend class RenderRegistry;
  std::shared_ptr<Material> own_;
  mutable Ref<MeshFilter> filter_;
  int registrySlot_ = -1;  // index in the engine's RenderRegistry while enabled
};

}  // namespace zelk
