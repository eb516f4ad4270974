/*
 * Turns one of several geometry sources into a static Bullet triangle mesh. Explicit lists, a JSON
 * file or a generated grid all end up in buildTriangles as one flat list of corner points, three
 * per triangle, and an empty list means failure. Both validate and createShape go through that
 * list, so they accept the same geometry. Nothing is cached: each call builds it again, including
 * a fresh read of the file.
 */
#include "platform/physics/mesh_collider.h"

#include <cmath>
#include <memory>

#include <btBulletCollisionCommon.h>
#include <nlohmann/json.hpp>

#include "platform/core/files.h"
#include "platform/core/scene_object.h"
#include "platform/core/log.h"

namespace zelk {
namespace {

// Bullet's BVH mesh shape only points at its triangles; this one keeps them alive with it.
struct MeshStorage {
  // Kept in a base class listed before the Bullet shape, so the mesh is constructed first and
  // destroyed last; a plain member would not exist yet when the shape's constructor reads it.
  std::unique_ptr<btTriangleMesh> mesh;
};

class OwningMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
 public:
  // The tree is built inside this constructor, so the mesh must already hold all its triangles.
  // The flags ask for quantized bounds and an immediate build.
  explicit OwningMeshShape(std::unique_ptr<btTriangleMesh> m)
      : MeshStorage{std::move(m)}, btBvhTriangleMeshShape(MeshStorage::mesh.get(), true, true) {}
};

// Grids larger than this (cells per side) are refused: 2,000 cells is 8 million triangles.
constexpr int kMaxGridCells = 2000;

// Appends to both lists and may leave them partly filled on failure, so the result counts only
// when it returns true.
bool readVertexFile(const std::string& path, std::vector<Vec3>& verts, std::vector<int>& tris, std::string& err) {
  auto text = Files::readResource(path);
  if (!text) {
    err = "mesh file \"" + path + "\" not found in the resources";
    return false;
  }
  // Exceptions are switched off: malformed text gives a discarded value, which the next test turns
  // into an error.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("vertices") || !doc.contains("triangles") ||
      !doc["vertices"].is_array() || !doc["triangles"].is_array()) {
    err = "mesh file \"" + path + "\" needs \"vertices\" and \"triangles\" lists";
    return false;
  }
  for (const auto& v : doc["vertices"]) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
      err = "mesh file \"" + path + "\": a vertex is three numbers";
      return false;
    }
    verts.push_back({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
  }
  for (const auto& i : doc["triangles"]) {
    // A whole number written as 1.0 is refused as well. Range is left to indexed, which knows the
    // vertex count.
    if (!i.is_number_integer()) {
      err = "mesh file \"" + path + "\": triangle indices are integers";
      return false;
    }
    tris.push_back(i.get<int>());
  }
  return true;
}

// Expands indices into corner points, repeating shared vertices: indices 0 1 2 0 2 3 over four
// vertices give six points.
bool indexed(const std::vector<Vec3>& verts, const std::vector<int>& tris, std::vector<Vec3>& out, std::string& err) {
  if (tris.empty() || tris.size() % 3 != 0) {
    err = "needs a whole number of triangles (three indices each), got " + std::to_string(tris.size()) + " indices";
    return false;
  }
  for (int i : tris) {
    // The sign is tested before the cast, since a negative index would become a huge size_t.
    if (i < 0 || size_t(i) >= verts.size()) {
      err = "index " + std::to_string(i) + " is outside the " + std::to_string(verts.size()) + " vertices";
      return false;
    }
    out.push_back(verts[size_t(i)]);
  }
  return true;
}

}  // namespace

std::vector<Vec3> MeshCollider::buildTriangles(std::string* error) const {
  std::vector<Vec3> out;
  std::string err;
  bool ok = true;
  // Sources are tried in a fixed order, and one filled list is enough to choose this one, so
  // indices without vertices give an error rather than falling back to the file or grid.
  if (!vertices.empty() || !triangles.empty()) {
    ok = indexed(vertices, triangles, out, err);
  } else if (!meshFile.empty()) {
    std::vector<Vec3> v;
    std::vector<int> t;
    ok = readVertexFile(meshFile, v, t, err) && indexed(v, t, out, err);
  } else if (gridCells > 0) {
    const int n = gridCells;
    // A row of n cells has n + 1 corners, so gridCells 2 needs 3 * 3 = 9 heights.
    const size_t side = size_t(n) + 1;
    if (n > kMaxGridCells) {
      err = "gridCells must be at most " + std::to_string(kMaxGridCells) + ", got " + std::to_string(n);
      ok = false;
    } else if (!gridHeights.empty() && gridHeights.size() != side * side) {
      err = "gridHeights needs " + std::to_string(side * side) + " values ((gridCells + 1) squared), got " +
            std::to_string(gridHeights.size());
      ok = false;
    } else {
      // Centres the grid on the local origin: 4 cells of size 2 give half = 4, so x and z run from
      // -4 to 4.
      const float half = float(n) * gridCellSize * 0.5f;
      auto at = [&](int ix, int iz) {
        const float x = float(ix) * gridCellSize - half, z = float(iz) * gridCellSize - half;
        float y = 0;
        // Heights are stored in rows along x, one row per z step: with side 3, ix 1 and iz 2 read
        // element 7. Given heights take precedence over the wave.
        if (!gridHeights.empty()) y = gridHeights[size_t(iz) * side + size_t(ix)];
        else if (waveHeight != 0) y = waveHeight * std::sin(x * 0.15f) * std::cos(z * 0.15f);
        return Vec3{x, y, z};
      };
      // Two triangles of three corners per cell; the product is taken in size_t.
      out.reserve(size_t(n) * size_t(n) * 6);
      for (int iz = 0; iz < n; ++iz)
        for (int ix = 0; ix < n; ++ix) {
          // The corners go round the cell from low x and z, and both triangles share the diagonal
          // a to c.
          const Vec3 a = at(ix, iz), b = at(ix + 1, iz), c = at(ix + 1, iz + 1), d = at(ix, iz + 1);
          // Counter-clockwise seen from above: normals face +Y.
          out.insert(out.end(), {a, d, c, a, c, b});
        }
    }
  } else {
    err = "has no triangles: give vertices and triangles, a meshFile or gridCells";
    ok = false;
  }
  // A bad index can stop indexed halfway, so the partial list is dropped to keep empty meaning
  // failed.
  if (!ok) out.clear();
  if (error) *error = err;
  return out;
}

// Builds the whole list to count it, so it is costly on large grids; bad geometry counts as 0.
int MeshCollider::triangleCount() const { return int(buildTriangles(nullptr).size() / 3); }

btCollisionShape* MeshCollider::createShape(Vec3 s) const {
  std::string err;
  std::vector<Vec3> pts = buildTriangles(&err);
  if (pts.empty()) {
    logError("MeshCollider on \"", object().path(), "\" ", err, "; no shape is built");
    return nullptr;
  }
  // Negative and NaN scales are refused here too; mirroring a single axis would reverse the
  // winding and turn the normals over.
  if (!(s.x > 0 && s.y > 0 && s.z > 0)) {
    logError("MeshCollider on \"", object().path(), "\": the object's scale has a zero axis; no shape is built");
    return nullptr;
  }
  // 32-bit indices are needed because corners are not shared: a grid of 105 cells per side already
  // has 66,150 points, more than 16 bits can number.
  auto mesh = std::make_unique<btTriangleMesh>(true, false);
  mesh->preallocateVertices(int(pts.size()));
  // Scale is baked into the vertices; the collider's centre places the whole shape.
  for (size_t i = 0; i + 2 < pts.size(); i += 3) {
    auto p = [&](size_t k) { return btVector3(pts[k].x * s.x, pts[k].y * s.y, pts[k].z * s.z); };
    // False skips the search for equal vertices, which would compare each new corner with those
    // already stored.
    mesh->addTriangle(p(i), p(i + 1), p(i + 2), false);
  }
  return new OwningMeshShape(std::move(mesh));
}

bool MeshCollider::validate(std::string& field, std::string& problem) const {
  if (!Collider::validate(field, problem)) return false;
  if (gridCells < 0) {
    field = "gridCells";
    problem = "must be 0 or above, got " + std::to_string(gridCells);
    return false;
  }
  // The cell size matters only when a grid is requested, so it is not checked otherwise.
  if (gridCells > 0 && !(gridCellSize > 0 && std::isfinite(gridCellSize))) {
    field = "gridCellSize";
    problem = "must be above 0, got " + std::to_string(gridCellSize);
    return false;
  }
  std::string err;
  // Does the full build, file read included, so anything createShape would refuse for its geometry
  // is reported here first.
  if (buildTriangles(&err).empty()) {
    // Follows the source order of buildTriangles, so the problem is attached to the source that
    // was tried; with none given it names triangles.
    field = !vertices.empty() || !triangles.empty() ? "triangles"
            : !meshFile.empty()                     ? "meshFile"
            : gridCells > 0                         ? "gridHeights"
                                                    : "triangles";
    problem = err;
    return false;
  }
  return true;
}

void MeshCollider::bind(TypeBuilder<MeshCollider>& b) {
  b.base<Collider>()
      .field("vertices", &MeshCollider::vertices)
      .field("triangles", &MeshCollider::triangles)
      .field("meshFile", &MeshCollider::meshFile)
      .field("gridCells", &MeshCollider::gridCells, 0)
      .field("gridCellSize", &MeshCollider::gridCellSize, 1.0f)
      .field("gridHeights", &MeshCollider::gridHeights)
      .field("waveHeight", &MeshCollider::waveHeight, 0.0f);
}

}  // namespace zelk
