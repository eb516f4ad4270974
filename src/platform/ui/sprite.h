#pragma once
// Sprites: a texture, an optional sub-rectangle of it and optional 9-slice borders.
// In files either a texture path ("ui/button.png") or
// {"texture": "ui/atlas.png", "rect": [x, y, w, h], "border": [l, b, r, t]} with the rectangle
// in pixels from the texture's top-left corner; an empty rectangle means the whole texture.
#include <memory>

#include "platform/render/texture.h"
#include "platform/ui/geometry.h"

namespace zelk {

struct Sprite {
  AssetRef<Texture> texture;
  Rect rect;      // pixels, from the top-left; empty: whole texture
  Border border;  // pixels

  static Sprite of(std::shared_ptr<Texture> t) {
    Sprite s;
    s.texture.asset = std::move(t);
    return s;
  }
  Texture* get() const { return texture.get(); }
  explicit operator bool() const { return texture.get() != nullptr; }
  bool operator==(const Sprite& o) const {
    return texture.asset == o.texture.asset && rect == o.rect && border == o.border;
  }
  // The used part of the texture in pixels.
  Rect pixelRect() const {
    const Texture* t = texture.get();
    if (!t) return {};
    if (rect.width > 0 && rect.height > 0) return rect;
    return {0, 0, float(t->width), float(t->height)};
  }
  Vec2 size() const { return pixelRect().size(); }
  // uv of the used part: u0, v0 at its top-left, u1, v1 at its bottom-right.
  void uv(float& u0, float& v0, float& u1, float& v1) const {
    const Texture* t = texture.get();
    Rect r = pixelRect();
    if (!t || t->width <= 0 || t->height <= 0) {
      u0 = v0 = 0;
      u1 = v1 = 1;
      return;
    }
    u0 = r.x / float(t->width);
    v0 = r.y / float(t->height);
    u1 = r.xMax() / float(t->width);
    v1 = r.yMax() / float(t->height);
  }
};

namespace detail {
// Reads a sprite's texture path. A picture that cannot be loaded is not a scene error: it logs
// one error per path and the sprite stays empty, so the element draws nothing in its place.
bool readSpriteTexture(AssetRef<Texture>* d, const json& v, FieldReadContext& ctx);
}  // namespace detail

// A whole picture named in a scene file (raw images), read as tolerantly as a sprite's texture.
struct PictureRef : AssetRef<Texture> {};

template <>
struct FieldTraits<PictureRef> : PlainCopy<PictureRef> {
  static const char* kind() { return "picture path"; }
  static bool read(PictureRef* d, const json& v, FieldReadContext& ctx) {
    return detail::readSpriteTexture(d, v, ctx);
  }
};

template <>
struct FieldTraits<Sprite> {
  static const char* kind() { return "sprite"; }
  static bool read(Sprite* d, const json& v, FieldReadContext& ctx) {
    if (v.is_null() || v.is_string()) {
      if (d) *d = {};
      return detail::readSpriteTexture(d ? &d->texture : nullptr, v, ctx);
    }
    if (!v.is_object()) return detail::wrongType(ctx, "sprite (texture path or record)", v);
    if (d) *d = {};
    bool ok = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "texture") ok &= detail::readSpriteTexture(d ? &d->texture : nullptr, it.value(), ctx);
      else if (it.key() == "rect") ok &= FieldTraits<Rect>::read(d ? &d->rect : nullptr, it.value(), ctx);
      else if (it.key() == "border") ok &= FieldTraits<Border>::read(d ? &d->border : nullptr, it.value(), ctx);
      else {
        ctx.error("unknown sprite key \"" + it.key() + "\"");
        ok = false;
      }
    }
    return ok;
  }
  static void copy(Sprite& d, const Sprite& s, RemapContext&) { d = s; }
};

}  // namespace zelk
