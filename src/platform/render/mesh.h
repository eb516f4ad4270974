#pragma once
// Meshes: triangle lists with positions, normals and texture coordinates, kept on the CPU (the
// renderer uploads them on first use and again when `version` moves). Built-in shapes are shared
// unit-sized instances; files are Wavefront OBJ resources (v, vn, vt, f; polygons are fanned).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/field_codec.h"
#include "platform/core/math.h"
#include "platform/render/gpu_resource.h"

namespace zelk {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

enum class MeshShape { None, Box, Plane, Cylinder, Sphere, Wedge };
ZELK_ENUM_NAMES(MeshShape, "None", "Box", "Plane", "Cylinder", "Sphere", "Wedge");

class Mesh : public Asset {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  uint64_t version = 1;  // grows on every change; the renderer re-uploads when it moves
  GpuResourceId gpuId;
  Vec3 boundsMin, boundsMax;

  void recalculateBounds();
  size_t triangleCount() const { return indices.size() / 3; }

  // Unit shapes centred on the origin: box 1x1x1, plane 10x10 facing +Y (as ground), cylinder and
  // sphere of diameter 1 (cylinder 2 high along Y), wedge a 1x1x1 ramp rising towards +Z.
  static std::shared_ptr<const Mesh> builtin(MeshShape shape);
  // Null with `error` set when the text is not a usable OBJ file.
  static std::shared_ptr<Mesh> parseObj(const std::string& text, std::string& error);

  static void registerLoader();
};

}  // namespace zelk
