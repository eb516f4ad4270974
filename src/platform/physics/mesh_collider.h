#pragma once
// Static triangle-mesh ground. The triangles come from one of three sources, first found wins:
//  - `vertices` + `triangles` (three vertex indices per triangle), local metres;
//  - `meshFile`: a resource JSON file {"vertices": [[x,y,z], ...], "triangles": [i, j, k, ...]};
//  - a generated grid: `gridCells` x `gridCells` squares of `gridCellSize` metres centred on the
//    object (two triangles each, so 100 cells give 20,000 triangles), with heights from
//    `gridHeights` ((cells+1)^2 values, row by row along +Z) or, when that is empty, gentle
//    waves of `waveHeight` metres.
// A mesh collider never moves with a rigidbody: it is always static scenery (it follows its
// object when game code moves it).
#include <vector>

#include "platform/physics/collider.h"

namespace zelk {

class MeshCollider : public Collider {
  ZELK_COMPONENT(MeshCollider)
 public:
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  std::string meshFile;
  int gridCells = 0;
  float gridCellSize = 1;
  std::vector<float> gridHeights;
  float waveHeight = 0;

  // The triangles in local units (three points each).
  std::vector<Vec3> buildTriangles(std::string* error) const;
  int triangleCount() const;

  btCollisionShape* createShape(Vec3 scale) const override;
  bool validate(std::string& field, std::string& problem) const override;
  bool staticOnly() const override { return true; }
  static void bind(TypeBuilder<MeshCollider>& b);
};

}  // namespace zelk
