#pragma once
// The UI's per-frame draw list: everything the canvases show, already turned into triangles, in
// draw order (first command drawn first, later ones on top). The renderer walks `commands` and
// draws each one's vertex range as a triangle list with alpha blending, no depth test.
//
// Coordinates: screen pixels, origin at the BOTTOM-LEFT of the screen, x right, y up (the same
// convention as PointerEvent::position). uv: (0, 0) is the first pixel row of the texture
// (Texture::pixels row 0, the picture's top), (1, 1) the last, so rows upload as they are.
// Colours are straight (not premultiplied) RGBA in 0..1, multiplied with the texture sample.
// A command without a texture samples plain white.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace zelk {

class Texture;

struct UiVertex {
  Vec2 position;  // screen pixels, bottom-left origin
  Vec2 uv;
  Color color;
};

struct UiClip {
  bool enabled = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // scissor box in screen pixels (bottom-left origin)
};

struct UiDrawCommand {
  const Texture* texture = nullptr;  // null: untextured; glyph atlases and sprites otherwise
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;          // a multiple of 3
  UiClip clip;                       // scroll views clip their content
};

class UiDrawList {
 public:
  std::vector<UiVertex> vertices;
  std::vector<UiDrawCommand> commands;
  // Textures referenced by the commands stay alive at least until the list is rebuilt.
  std::vector<std::shared_ptr<const Texture>> keepAlive;

  void clear() {
    vertices.clear();
    commands.clear();
    keepAlive.clear();
  }
  // Starts (or continues) a command for `texture` under `clip`; consecutive triangles with the
  // same texture and clip share one command.
  void use(const Texture* texture, const UiClip& clip) {
    if (!commands.empty()) {
      UiDrawCommand& last = commands.back();
      if (last.texture == texture && sameClip(last.clip, clip)) return;
      if (last.vertexCount == 0) {
        last.texture = texture;
        last.clip = clip;
        return;
      }
    }
    commands.push_back({texture, uint32_t(vertices.size()), 0, clip});
  }
  void triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    commands.back().vertexCount += 3;
  }
  // Quad given counter-clockwise from bottom-left: p0 bottom-left, p1 bottom-right, p2 top-right,
  // p3 top-left.
  void quad(const UiVertex& p0, const UiVertex& p1, const UiVertex& p2, const UiVertex& p3) {
    triangle(p0, p1, p2);
    triangle(p0, p2, p3);
  }

 private:
  static bool sameClip(const UiClip& a, const UiClip& b) {
    return a.enabled == b.enabled &&
           (!a.enabled || (a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1));
  }
};

}  // namespace zelk
