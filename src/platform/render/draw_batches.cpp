/*
 * Turns the registered renderers into instanced batches for one view volume. The camera overload
 * builds the view-projection and passes it to the general one, which culls each renderer, files
 * its matrix under a (mesh, material) group, sorts the groups and copies them into SceneDraws as
 * consecutive runs of instances. Particle systems are sorted separately and only on request. The
 * working memory is per thread and reused between calls, so results are copied out before the next
 * collection starts.
 */
#include "platform/render/draw_batches.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_registry.h"

namespace zelk {

namespace {

// With a unit normal, distance is signed and in world units: positive inside, negative outside.
struct Plane {
  float a, b, c, d;
  float distance(Vec3 p) const { return a * p.x + b * p.y + c * p.z + d; }
};

// The six planes of a view-projection (normals inward, unit length), from its rows.
void frustumPlanes(const Mat4& m, Plane out[6]) {
  auto row = [&](int r) { return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
  auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  std::array<float, 4> p[6];
  // A point is inside when each of its clip coordinates lies between -w and w. For x that is w + x
  // >= 0 and w - x >= 0, hence the fourth row plus and minus the first; the other two rows follow
  // likewise.
  for (int i = 0; i < 4; ++i) {
    p[0][i] = r3[i] + r0[i];
    p[1][i] = r3[i] - r0[i];
    p[2][i] = r3[i] + r1[i];
    p[3][i] = r3[i] - r1[i];
    p[4][i] = r3[i] + r2[i];
    p[5][i] = r3[i] - r2[i];
  }
  for (int k = 0; k < 6; ++k) {
    float len = std::sqrt(p[k][0] * p[k][0] + p[k][1] * p[k][1] + p[k][2] * p[k][2]);
    // A degenerate matrix row would otherwise cause a division by zero.
    if (len < 1e-12f) len = 1;
    out[k] = {p[k][0] / len, p[k][1] / len, p[k][2] / len, p[k][3] / len};
  }
}

// One (mesh, material) pair of a frame: its instances' model matrices and the nearest one.
struct Group {
  const Mesh* mesh;
  const Material* material;
  std::vector<Mat4> models;  // kept between frames with their capacity
  // Metres from the eye to the nearest instance's origin; the sort key of transparent groups.
  float nearest;
  bool transparent;
  uint32_t firstSeen;  // order of the pair's first renderer this frame, for a stable order
};

// Reused by every collection on this thread: a steady frame allocates nothing.
struct Scratch {
  std::vector<Group> groups;  // groups[0, used) are this frame's
  size_t used = 0;
  std::vector<uint32_t> order;
  // Open addressing from a (mesh, material) pair to its group: slot = group index + 1, 0 empty.
  std::vector<uint32_t> slots;
  struct ParticleEntry {
    float distance;
    uint32_t seen;
    ParticleSystem* system;
  };
  std::vector<ParticleEntry> particleOrder;

  static size_t hash(const Mesh* m, const Material* mat) {
    auto a = reinterpret_cast<uintptr_t>(m), b = reinterpret_cast<uintptr_t>(mat);
    return size_t((a >> 4) * 0x9E3779B97F4A7C15ull ^ (b >> 4) * 0xC2B2AE3D27D4EB4Full);
  }
  // There are at most as many pairs as renderers, so the table stays at most half full and a probe
  // in group() always meets an empty slot. The size is a power of two because the probe wraps with
  // a mask: 10 renderers give 32 slots.
  void begin(size_t renderers) {
    used = 0;
    size_t want = 16;
    while (want < renderers * 2) want <<= 1;
    if (slots.size() < want) slots.resize(want);
    std::fill(slots.begin(), slots.end(), 0u);
  }
  // Finds the pair's group by linear probing or starts a new one. The reference is good only until
  // the next call, as adding a group may move the vector.
  Group& group(const Mesh* mesh, const Material* mat) {
    const size_t mask = slots.size() - 1;
    for (size_t i = hash(mesh, mat) & mask;; i = (i + 1) & mask) {
      uint32_t s = slots[i];
      if (s == 0) {
        if (used == groups.size()) groups.emplace_back();
        Group& g = groups[used];
        g.mesh = mesh;
        g.material = mat;
        g.models.clear();
        g.nearest = 1e30f;
        g.transparent = mat->getColor("_Color").a < 0.999f;
        g.firstSeen = uint32_t(used);
        slots[i] = uint32_t(++used);
        return g;
      }
      Group& g = groups[s - 1];
      if (g.mesh == mesh && g.material == mat) return g;
    }
  }
};

Scratch& scratch() {
  static thread_local Scratch s;
  return s;
}

}  // namespace

void SceneDraws::clear() {
  instances.clear();
  batches.clear();
  particles.clear();
  culledObjects = 0;
}

// One shared instance, so renderers without a material have the same pointer and fall into the
// same batches.
const Material& defaultMaterial() {
  static const Material m = [] {
    Material d;
    d.shader = "lit";
    d.colors["_Color"] = Color::white();
    return d;
  }();
  return m;
}

void collectSceneDraws(Engine& e, const Camera& camera, float aspect, SceneDraws& out) {
  // Uses the aspect passed in, and 1 when that is not positive. The clip planes are clamped as in
  // Camera::projectionMatrix, which keeps near above 0 and far beyond near.
  Mat4 proj = Mat4::perspective(camera.fieldOfView, aspect > 0 ? aspect : 1.0f,
                                std::max(camera.nearClipPlane, 1e-4f),
                                std::max(camera.farClipPlane, std::max(camera.nearClipPlane, 1e-4f) + 1e-3f));
  collectSceneDraws(e, proj * camera.viewMatrix(), camera.object().position(), true, out);
}

void collectSceneDraws(Engine& e, const Mat4& viewProj, Vec3 eye, bool withParticles, SceneDraws& out) {
  out.clear();
  const RenderRegistry* registry = RenderRegistry::find(e);
  if (!registry) return;
  Plane planes[6];
  frustumPlanes(viewProj, planes);

  // Tests a sphere around the mesh's bounds, with the half extents stretched by the lengths of the
  // matrix columns. Half extents of 0.5 scaled by (2, 1, 1) become (1, 0.5, 0.5), a radius of
  // about 1.22. The sphere is larger than the box, so some objects just outside the view are kept.
  auto visible = [&](const Mat4& model, const Mesh& mesh) {
    Vec3 c = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
    Vec3 half = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
    Vec3 wc = model.transformPoint(c);
    float sx = Vec3{model.at(0, 0), model.at(1, 0), model.at(2, 0)}.length();
    float sy = Vec3{model.at(0, 1), model.at(1, 1), model.at(2, 1)}.length();
    float sz = Vec3{model.at(0, 2), model.at(1, 2), model.at(2, 2)}.length();
    float radius = Vec3{half.x * sx, half.y * sy, half.z * sz}.length();
    for (auto& p : planes)
      if (p.distance(wc) < -radius) return false;
    return true;
  };

  const int quality = QualitySettings::level();
  const float detailScale = QualitySettings::current().detailDistanceScale;
  Scratch& sc = scratch();
  sc.begin(registry->renderers().size());
  for (MeshRenderer* r : registry->renderers()) {
    MeshFilter* filter = r->filter();
    if (!filter) continue;
    const Mesh* mesh = filter->mesh.asset ? filter->mesh.asset.get() : Mesh::builtin(filter->shape).get();
    if (!mesh || mesh->indices.empty()) continue;
    const Mat4& model = r->object().localToWorld();
    // The cheap tests come first and distances are compared squared to avoid a root. A
    // drawDistance of 100 with a detail scale of 0.5 culls beyond 50 metres; a drawDistance of 0
    // sets no limit.
    if (r->minQuality > quality ||
        (r->drawDistance > 0 && (model.transformPoint({}) - eye).lengthSquared() >
                                    (r->drawDistance * detailScale) * (r->drawDistance * detailScale)) ||
        !visible(model, *mesh)) {
      ++out.culledObjects;
      continue;
    }
    const Material* mat = r->drawnMaterial();
    if (!mat) mat = &defaultMaterial();
    Group& g = sc.group(mesh, mat);
    g.models.push_back(model);
    g.nearest = std::min(g.nearest, (model.transformPoint({}) - eye).length());
  }

  // Opaque groups by material so consecutive draws share state; transparent ones far to near;
  // ties keep the order in which the groups were met.
  sc.order.resize(sc.used);
  for (uint32_t i = 0; i < sc.used; ++i) sc.order[i] = i;
  // firstSeen differs between groups, so no two compare equal and the result does not depend on
  // the sort being stable.
  std::sort(sc.order.begin(), sc.order.end(), [&](uint32_t ia, uint32_t ib) {
    const Group &a = sc.groups[ia], &b = sc.groups[ib];
    if (a.transparent != b.transparent) return !a.transparent;
    if (a.transparent && a.nearest != b.nearest) return a.nearest > b.nearest;
    if (!a.transparent && a.material != b.material) return a.material < b.material;
    return a.firstSeen < b.firstSeen;
  });
  for (uint32_t i : sc.order) {
    const Group& g = sc.groups[i];
    DrawBatch b;
    b.mesh = g.mesh;
    b.material = g.material;
    // Taken before the group's matrices are appended: groups of 3 and 2 instances start at 0 and
    // 3.
    b.firstInstance = uint32_t(out.instances.size());
    b.instanceCount = uint32_t(g.models.size());
    b.transparent = g.transparent;
    b.distance = g.nearest;
    out.instances.insert(out.instances.end(), g.models.begin(), g.models.end());
    out.batches.push_back(b);
  }

  if (!withParticles) return;
  sc.particleOrder.clear();
  for (ParticleSystem* ps : registry->particleSystems()) {
    // Effects whose particles all have no size (a wind receiver's one particle) draw nothing.
    const auto& particles = ps->particles();
    if (!std::any_of(particles.begin(), particles.end(), [](const Particle& p) { return p.size > 0; })) continue;
    sc.particleOrder.push_back({(ps->object().position() - eye).length(), uint32_t(sc.particleOrder.size()), ps});
  }
  // Far to near; equal distances keep the order in which the systems were enabled.
  std::sort(sc.particleOrder.begin(), sc.particleOrder.end(), [](const auto& a, const auto& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.seen < b.seen;
  });
  for (const auto& p : sc.particleOrder) out.particles.push_back(p.system);
}

}  // namespace zelk
