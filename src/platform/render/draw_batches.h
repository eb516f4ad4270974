#pragma once
// What one camera draws this frame, grouped for the GPU: every visible mesh renderer that shares a
// mesh and a drawn material with others becomes one instance of a single instanced draw, so a level
// costs one draw per (mesh, material) pair instead of one per object. Objects outside the camera's
// view volume are left out. Kept free of GL so the grouping can be measured and tested headless.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace zelk {

class Camera;
class Engine;
class Material;
class Mesh;
class ParticleSystem;

struct DrawBatch {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;  // never null: the default material stands in
  uint32_t firstInstance = 0;          // into SceneDraws::instances
  uint32_t instanceCount = 0;
  bool transparent = false;            // "_Color" alpha below 1: blended after the opaque ones
  float distance = 0;                  // metres from the camera to the nearest instance
};

struct SceneDraws {
  std::vector<Mat4> instances;         // model matrices, grouped by batch
  std::vector<DrawBatch> batches;      // opaque first (by material), then transparent far to near
  std::vector<ParticleSystem*> particles;  // visible systems with particles, far to near
  int culledObjects = 0;
  void clear();
};

// The material drawn when a renderer has none: plain white, lit.
const Material& defaultMaterial();

// Collects what `camera` sees, with `aspect` the width / height of what it draws into.
void collectSceneDraws(Engine& e, const Camera& camera, float aspect, SceneDraws& out);
// Collects what lies inside a view volume (a light's, for shadows): `eye` orders transparent
// batches; particles only when asked.
void collectSceneDraws(Engine& e, const Mat4& viewProjection, Vec3 eye, bool particles, SceneDraws& out);

}  // namespace zelk
