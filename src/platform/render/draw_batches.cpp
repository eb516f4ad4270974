#include "platform/render/draw_batches.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace zelk {

namespace {

struct Plane {
  float a, b, c, d;
  float distance(Vec3 p) const { return a * p.x + b * p.y + c * p.z + d; }
};

// The six planes of a view-projection (normals inward, unit length), from its rows.
void frustumPlanes(const Mat4& m, Plane out[6]) {
  auto row = [&](int r) { return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
  auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  std::array<float, 4> p[6];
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
    if (len < 1e-12f) len = 1;
    out[k] = {p[k][0] / len, p[k][1] / len, p[k][2] / len, p[k][3] / len};
  }
}

struct PairHash {
  size_t operator()(const std::pair<const Mesh*, const Material*>& k) const {
    return std::hash<const void*>()(k.first) * 31 ^ std::hash<const void*>()(k.second);
  }
};

}  // namespace

void SceneDraws::clear() {
  instances.clear();
  batches.clear();
  particles.clear();
  culledObjects = 0;
}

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
  Mat4 proj = Mat4::perspective(camera.fieldOfView, aspect > 0 ? aspect : 1.0f,
                                std::max(camera.nearClipPlane, 1e-4f),
                                std::max(camera.farClipPlane, std::max(camera.nearClipPlane, 1e-4f) + 1e-3f));
  collectSceneDraws(e, proj * camera.viewMatrix(), camera.object().position(), true, out);
}

void collectSceneDraws(Engine& e, const Mat4& viewProj, Vec3 eye, bool withParticles, SceneDraws& out) {
  out.clear();
  Plane planes[6];
  frustumPlanes(viewProj, planes);

  struct Group {
    const Mesh* mesh;
    const Material* material;
    std::vector<Mat4> models;
    float nearest = 1e30f;
  };
  std::vector<Group> groups;
  std::unordered_map<std::pair<const Mesh*, const Material*>, size_t, PairHash> index;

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

  e.visitObjects(false, [&](SceneObject& o) {
    for (Component* c : o.components()) {
      if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
        // Effects whose particles all have no size (a wind receiver's one particle) draw nothing.
        const auto& ps_particles = ps->particles();
        const bool visible = std::any_of(ps_particles.begin(), ps_particles.end(), [](const Particle& p) { return p.size > 0; });
        if (withParticles && ps->enabled() && visible) out.particles.push_back(ps);
        continue;
      }
      auto* r = dynamic_cast<MeshRenderer*>(c);
      if (!r || !r->enabled()) continue;
      auto* filter = o.getComponent<MeshFilter>();
      if (!filter) continue;
      auto mesh = filter->sharedMesh();
      if (!mesh || mesh->indices.empty()) continue;
      const Mat4& model = o.localToWorld();
      if (!visible(model, *mesh)) {
        ++out.culledObjects;
        continue;
      }
      const Material* mat = r->drawnMaterial();
      if (!mat) mat = &defaultMaterial();
      auto key = std::make_pair(mesh.get(), mat);
      auto [it, fresh] = index.try_emplace(key, groups.size());
      if (fresh) groups.push_back({mesh.get(), mat, {}, 1e30f});
      Group& g = groups[it->second];
      g.models.push_back(model);
      g.nearest = std::min(g.nearest, (model.transformPoint({}) - eye).length());
    }
    return true;
  });

  // Opaque groups by material so consecutive draws share state; transparent ones far to near.
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
    bool ta = a.material->getColor("_Color").a < 0.999f, tb = b.material->getColor("_Color").a < 0.999f;
    if (ta != tb) return !ta;
    if (ta) return a.nearest > b.nearest;
    return a.material < b.material;
  });
  for (auto& g : groups) {
    DrawBatch b;
    b.mesh = g.mesh;
    b.material = g.material;
    b.firstInstance = uint32_t(out.instances.size());
    b.instanceCount = uint32_t(g.models.size());
    b.transparent = g.material->getColor("_Color").a < 0.999f;
    b.distance = g.nearest;
    out.instances.insert(out.instances.end(), g.models.begin(), g.models.end());
    out.batches.push_back(b);
  }
  std::stable_sort(out.particles.begin(), out.particles.end(), [&](ParticleSystem* a, ParticleSystem* b) {
    return (a->object().position() - eye).length() > (b->object().position() - eye).length();
  });
}

}  // namespace zelk
