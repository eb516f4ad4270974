#pragma once
// The geometry one graphic contributes before it is placed on the screen: triangles in the
// element's local space (canvas units, origin at its pivot, y up). Mesh effects (shadow, outline,
// gradient, ...) edit it; the UI system then maps it to screen pixels into the draw list.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/draw_list.h"
#include "platform/ui/geometry.h"

namespace zelk {

struct UiMeshPart {
  const Texture* texture = nullptr;
  std::shared_ptr<const Texture> keep;
  std::vector<UiVertex> vertices;  // triangle list, local coordinates
};

struct UiMesh {
  // The main part (sprite, or the base face's glyph atlas).
  const Texture* texture = nullptr;
  std::shared_ptr<const Texture> keep;
  std::vector<UiVertex> vertices;  // triangle list, local coordinates
  // Further textures of the same graphic (rich-text runs in other font styles), drawn after it.
  std::vector<UiMeshPart> extra;

  void clear() {
    texture = nullptr;
    keep.reset();
    vertices.clear();
    extra.clear();
  }
  std::vector<UiVertex>& extraFor(const Texture* t, std::shared_ptr<const Texture> k) {
    for (auto& p : extra)
      if (p.texture == t) return p.vertices;
    extra.push_back({t, std::move(k), {}});
    return extra.back().vertices;
  }
  // Every vertex list of the mesh (effects edit them all alike).
  void forEachList(const std::function<void(std::vector<UiVertex>&)>& fn) {
    fn(vertices);
    for (auto& p : extra) fn(p.vertices);
  }
  size_t vertexCount() const {
    size_t n = vertices.size();
    for (auto& p : extra) n += p.vertices.size();
    return n;
  }
  // Quad over `r` with uv (u0, v0) at its top-left and (u1, v1) at its bottom-right.
  void quad(const Rect& r, float u0, float v0, float u1, float v1, Color c) {
    UiVertex bl{{r.x, r.y}, {u0, v1}, c}, br{{r.xMax(), r.y}, {u1, v1}, c};
    UiVertex tr{{r.xMax(), r.yMax()}, {u1, v0}, c}, tl{{r.x, r.yMax()}, {u0, v0}, c};
    vertices.insert(vertices.end(), {bl, br, tr, bl, tr, tl});
  }
  void quad(const Rect& r, Color c) { quad(r, 0, 0, 1, 1, c); }
};

// What a graphic knows about where it is drawn.
struct UiBuildContext {
  float canvasScale = 1;  // screen pixels per canvas unit
  float groupAlpha = 1;   // product of the enclosing panel groups' alpha
  double time = 0;        // unscaled seconds since start, for animated effects
};

}  // namespace zelk
