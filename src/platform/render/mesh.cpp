/*
 * Makes triangle meshes on the CPU, either as built-in shapes or from OBJ text. Both ways append
 * vertices and three indices per triangle, then call recalculateBounds, so the bounds fit the
 * vertices when the mesh is handed out. Built-in shapes are made once and shared as const, while
 * each parse gives a new mesh. The built-in shapes wind their triangles counter-clockwise seen
 * from outside, whereas OBJ faces keep the corner order of the text.
 */
#include "platform/render/mesh.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/core/files.h"

namespace zelk {

// The bounds are stored, not computed on demand, so call this again after changing vertices. An
// empty mesh gets a zero box.
void Mesh::recalculateBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = {};
    return;
  }
  // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
  // lies away from it.
  boundsMin = boundsMax = vertices[0].position;
  for (auto& v : vertices) {
    boundsMin = {std::min(boundsMin.x, v.position.x), std::min(boundsMin.y, v.position.y),
                 std::min(boundsMin.z, v.position.z)};
    boundsMax = {std::max(boundsMax.x, v.position.x), std::max(boundsMax.y, v.position.y),
                 std::max(boundsMax.z, v.position.z)};
  }
}

namespace {

// Adds a flat quad (corners counter-clockwise seen from the side `n` points to).
void addQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  // Taken before the corners are added, so the indices count from this quad's first vertex.
  // Corners are not shared with neighbouring quads, which lets each face keep its own flat normal.
  uint32_t base = uint32_t(m.vertices.size());
  m.vertices.push_back({a, n, {0, 1}});
  m.vertices.push_back({b, n, {1, 1}});
  m.vertices.push_back({c, n, {1, 0}});
  m.vertices.push_back({d, n, {0, 0}});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// The normal follows from the corner order by the cross product, so swapping two corners flips
// both the winding and the lighting.
void addTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c) {
  Vec3 n = cross(b - a, c - a).normalized();
  uint32_t base = uint32_t(m.vertices.size());
  m.vertices.push_back({a, n, {0, 1}});
  m.vertices.push_back({b, n, {1, 1}});
  m.vertices.push_back({c, n, {0.5f, 0}});
  for (uint32_t i : {0u, 1u, 2u}) m.indices.push_back(base + i);
}

// Winding: counter-clockwise seen from outside (front faces), matching the renderer's culling.
std::shared_ptr<Mesh> makeBox() {
  auto m = std::make_shared<Mesh>();
  float h = 0.5f;
  addQuad(*m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  addQuad(*m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  addQuad(*m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
  addQuad(*m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  addQuad(*m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
  addQuad(*m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  return m;
}

// A square of 10 by 10 units in the XZ plane, facing up only; with culling on it vanishes from
// below.
std::shared_ptr<Mesh> makePlane() {
  auto m = std::make_shared<Mesh>();
  float h = 5;
  addQuad(*m, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
  return m;
}

std::shared_ptr<Mesh> makeWedge() {
  auto m = std::make_shared<Mesh>();
  float h = 0.5f;
  // Bottom, back wall (+Z, full height) and the slope from the front edge up to the back top.
  addQuad(*m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  addQuad(*m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
  // The slope rises by 1 over a run of 1 towards +Z, so its normal leans equally up and towards
  // -Z.
  Vec3 slopeN = Vec3{0, 1, -1}.normalized();
  addQuad(*m, {-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h}, slopeN);
  addTriangle(*m, {h, -h, -h}, {h, h, h}, {h, -h, h});
  addTriangle(*m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h});
  return m;
}

// Radius 0.5 and height 2, centred on the origin. Each segment adds its own wall quad with radial
// normals, equal on both sides of a seam so the wall shades smoothly, plus one triangle for each
// cap. The caps need separate vertices because their normals point straight up and down.
std::shared_ptr<Mesh> makeCylinder(int segments) {
  auto m = std::make_shared<Mesh>();
  float r = 0.5f, h = 1.0f;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * float(i) / float(segments), a1 = 2 * kPi * float(i + 1) / float(segments);
    Vec3 p0{std::cos(a0) * r, 0, std::sin(a0) * r}, p1{std::cos(a1) * r, 0, std::sin(a1) * r};
    uint32_t base = uint32_t(m->vertices.size());
    Vec3 n0 = Vec3{p0.x, 0, p0.z}.normalized(), n1 = Vec3{p1.x, 0, p1.z}.normalized();
    float u0 = float(i) / float(segments), u1 = float(i + 1) / float(segments);
    m->vertices.push_back({p0 + Vec3{0, -h, 0}, n0, {u0, 1}});
    m->vertices.push_back({p1 + Vec3{0, -h, 0}, n1, {u1, 1}});
    m->vertices.push_back({p1 + Vec3{0, h, 0}, n1, {u1, 0}});
    m->vertices.push_back({p0 + Vec3{0, h, 0}, n0, {u0, 0}});
    // Angles grow from +X towards +Z, so the wall's corners run clockwise from outside; this order
    // turns both triangles round to face outwards.
    for (uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u}) m->indices.push_back(base + k);
    addTriangle(*m, {0, h, 0}, p1 + Vec3{0, h, 0}, p0 + Vec3{0, h, 0});
    addTriangle(*m, {0, -h, 0}, p0 + Vec3{0, -h, 0}, p1 + Vec3{0, -h, 0});
  }
  return m;
}

// Lays out a grid of rings + 1 rows by segments + 1 columns. The last column repeats the first
// position with u = 1 instead of 0, so the texture does not run backwards across the seam. For 12
// rings and 24 segments that is 13 * 25 = 325 vertices and 12 * 24 * 6 = 1728 indices. Triangles
// that have two corners at a pole collapse to zero area.
std::shared_ptr<Mesh> makeSphere(int rings, int segments) {
  auto m = std::make_shared<Mesh>();
  for (int y = 0; y <= rings; ++y) {
    float v = float(y) / float(rings), phi = v * kPi;
    for (int x = 0; x <= segments; ++x) {
      float u = float(x) / float(segments), th = u * 2 * kPi;
      Vec3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
      m->vertices.push_back({n * 0.5f, n, {u, v}});
    }
  }
  uint32_t row = uint32_t(segments + 1);
  for (int y = 0; y < rings; ++y)
    for (int x = 0; x < segments; ++x) {
      // b is the vertex one ring below a, so a row must hold segments + 1 entries here as in the
      // loop above.
      uint32_t a = uint32_t(y) * row + uint32_t(x), b = a + row;
      for (uint32_t k : {a, a + 1, b, a + 1, b + 1, b}) m->indices.push_back(k);
    }
  return m;
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::builtin(MeshShape shape) {
  // Built on the first call, and the language makes that initialisation thread-safe. The position
  // in this list is the numeric value of MeshShape, so a new shape must be added at its matching
  // index and the array sizes raised. Entry 0 stays null.
  static const std::array<std::shared_ptr<const Mesh>, 6> shapes = [] {
    std::array<std::shared_ptr<Mesh>, 6> s{nullptr, makeBox(), makePlane(), makeCylinder(24), makeSphere(12, 24),
                                           makeWedge()};
    std::array<std::shared_ptr<const Mesh>, 6> out;
    for (size_t i = 1; i < s.size(); ++i) {
      s[i]->recalculateBounds();
      out[i] = s[i];
    }
    return out;
  }();
  size_t i = size_t(shape);
  // A value beyond the table gives null, as does entry 0.
  return i < shapes.size() ? shapes[i] : nullptr;
}

namespace {

// A cursor over one line of an OBJ file: whitespace-separated words and numbers, read in place
// (the files hold thousands of lines; a string stream per line is several times slower).
struct ObjLine {
  const char* p;
  const char* end;
  void skipSpace() {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\r')) ++p;
  }
  std::string_view word() {
    skipSpace();
    const char* s = p;
    while (p < end && *p != ' ' && *p != '\t' && *p != '\r') ++p;
    return {s, size_t(p - s)};
  }
  bool number(float& out) {
    std::string_view w = word();
    if (w.empty()) return false;
    // from_chars ignores the locale and needs no terminating zero, which suits a view into the
    // text. The whole word must be consumed, so "1.5x" fails, and isfinite rejects the "inf" and
    // "nan" that from_chars accepts.
    auto r = std::from_chars(w.data(), w.data() + w.size(), out);
    return r.ec == std::errc() && r.ptr == w.data() + w.size() && std::isfinite(out);
  }
};

// "3", "3/1", "3//2", "3/1/2" (1-based, or negative from the end); missing parts stay 0.
bool faceRef(std::string_view ref, long& v, long& t, long& n) {
  // Reads up to three numbers split by slashes. For "3//2" the second round finds a slash at once
  // and leaves t at 0, then the third reads n = 2. An unreadable second or third number ends the
  // reading and counts as missing, but the first is required and cannot be 0.
  long parts[3] = {0, 0, 0};
  const char* p = ref.data();
  const char* end = p + ref.size();
  for (int k = 0; k < 3 && p <= end; ++k) {
    if (p < end && *p != '/') {
      auto r = std::from_chars(p, end, parts[k]);
      if (r.ec != std::errc()) {
        if (k == 0) return false;
        break;
      }
      p = r.ptr;
    } else if (k == 0) {
      return false;
    }
    if (p >= end || *p != '/') break;
    ++p;
  }
  v = parts[0], t = parts[1], n = parts[2];
  return v != 0;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::parseObj(const std::string& text, std::string& error) {
  std::vector<Vec3> pos, nor;
  std::vector<Vec2> uvs;
  auto m = std::make_shared<Mesh>();
  int lineNo = 0;
  // Index of an OBJ reference, 1-based or negative from the end.
  auto fix = [](long i, size_t n) -> long { return i < 0 ? long(n) + i : i - 1; };
  std::vector<uint32_t> face;
  std::vector<bool> hasNormal;
  size_t start = 0;
  // Walks the text line by line without copying it. A last line without a newline is still read,
  // and tags other than the four below are skipped, comments among them.
  while (start < text.size()) {
    size_t stop = text.find('\n', start);
    if (stop == std::string::npos) stop = text.size();
    ObjLine ls{text.data() + start, text.data() + stop};
    start = stop + 1;
    ++lineNo;
    const std::string_view tag = ls.word();
    if (tag == "v") {
      Vec3 p;
      if (!ls.number(p.x) || !ls.number(p.y) || !ls.number(p.z)) { error = "line " + std::to_string(lineNo) + ": bad vertex"; return nullptr; }
      pos.push_back(p);
    } else if (tag == "vn") {
      Vec3 n;
      if (!ls.number(n.x) || !ls.number(n.y) || !ls.number(n.z)) { error = "line " + std::to_string(lineNo) + ": bad normal"; return nullptr; }
      nor.push_back(n.normalized());
    } else if (tag == "vt") {
      Vec2 t;
      if (!ls.number(t.x) || !ls.number(t.y)) { error = "line " + std::to_string(lineNo) + ": bad texture coordinate"; return nullptr; }
      uvs.push_back({t.x, 1 - t.y});  // OBJ's v grows upwards; ours starts at the picture's top row
    } else if (tag == "f") {
      face.clear();
      hasNormal.clear();
      for (std::string_view ref = ls.word(); !ref.empty(); ref = ls.word()) {
        long vi = 0, ti = 0, ni = 0;
        if (!faceRef(ref, vi, ti, ni)) { error = "line " + std::to_string(lineNo) + ": bad face"; return nullptr; }
        // References count from what has been read so far: with 4 positions, 1 becomes 0, -1
        // becomes 3, and 5 or -5 fall outside and are refused. A missing t or n also becomes -1,
        // which is why the range check looks at ti and ni first.
        long p = fix(vi, pos.size()), t = ti ? fix(ti, uvs.size()) : -1, n = ni ? fix(ni, nor.size()) : -1;
        if (p < 0 || size_t(p) >= pos.size() || (ti && (t < 0 || size_t(t) >= uvs.size())) ||
            (ni && (n < 0 || size_t(n) >= nor.size()))) {
          error = "line " + std::to_string(lineNo) + ": face index out of range";
          return nullptr;
        }
        MeshVertex v{pos[size_t(p)], n >= 0 ? nor[size_t(n)] : Vec3{}, t >= 0 ? uvs[size_t(t)] : Vec2{}};
        // Every corner becomes a new vertex, even when another face uses the same position, so
        // normals and texture coordinates may differ between faces.
        face.push_back(uint32_t(m->vertices.size()));
        hasNormal.push_back(n >= 0);
        m->vertices.push_back(v);
      }
      if (face.size() < 3) { error = "line " + std::to_string(lineNo) + ": a face needs 3 corners"; return nullptr; }
      // The flat normal comes from the first three corners and fills in only the corners that
      // named none. It needs the size check above.
      Vec3 flat = cross(m->vertices[face[1]].position - m->vertices[face[0]].position,
                        m->vertices[face[2]].position - m->vertices[face[0]].position)
                      .normalized();
      for (size_t i = 0; i < face.size(); ++i)
        if (!hasNormal[i]) m->vertices[face[i]].normal = flat;
      // Splits the face into a fan around its first corner: a quad gives 0, 1, 2 and 0, 2, 3. This
      // suits convex faces.
      for (size_t i = 1; i + 1 < face.size(); ++i)
        for (uint32_t k : {face[0], face[i], face[i + 1]}) m->indices.push_back(k);
    }
  }
  if (m->indices.empty()) {
    error = "no faces";
    return nullptr;
  }
  m->recalculateBounds();
  return m;
}

void Mesh::registerLoader() {
  Assets::registerLoader<Mesh>([](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
    auto text = Files::readResource(path);
    if (!text) {
      error = "file not found in the resources";
      return nullptr;
    }
    return parseObj(*text, error);
  });
}

}  // namespace zelk
