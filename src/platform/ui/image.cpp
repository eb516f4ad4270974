/*
 * Turns a sprite or raw texture into textured triangles, and answers whether a point falls on a
 * visible part of the picture. Image::populateMesh picks the tint and the drawn rectangle, then
 * passes them to the helper for the image type. The helpers work in local space with y up, while v
 * grows downwards in the texture, so vertical uv run from v1 at the bottom to v0 at the top.
 * Drawing and hit testing both go through drawnRect, which keeps them in agreement about where the
 * picture is.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace zelk {

namespace {
struct UvBox {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // (u0, v0) top-left
  Vec2 at(const Rect& r, Vec2 p) const {  // uv of local point p in rectangle r
    float nx = r.width != 0 ? (p.x - r.x) / r.width : 0, ny = r.height != 0 ? (p.y - r.y) / r.height : 0;
    // At the bottom edge ny is 0 and v is v1; at the top ny is 1 and v is v0.
    return {u0 + (u1 - u0) * nx, v1 + (v0 - v1) * ny};
  }
};

UvBox spriteUv(const Sprite& s) {
  UvBox b;
  s.uv(b.u0, b.v0, b.u1, b.v1);
  return b;
}

// Point where a ray from `c` at `deg` degrees leaves rectangle `r` (c inside or on its edge).
Vec2 rayToEdge(const Rect& r, Vec2 c, float deg) {
  float dx = std::cos(deg * kDegToRad), dy = std::sin(deg * kDegToRad);
  // The nearest of the edges ahead of the ray wins, so t starts out huge. From the centre of a 100
  // by 100 rectangle at 0 degrees it becomes 50.
  float t = 1e30f;
  if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
  // The tolerance matters when c lies on an edge. At 90 degrees the float cosine is a tiny
  // negative number, and with c on the left edge the division would give t = 0 and collapse the
  // ray onto c.
  if (dx < -1e-6f) t = std::min(t, (r.x - c.x) / dx);
  if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, (r.y - c.y) / dy);
  if (t > 1e29f) t = 0;
  return {c.x + dx * t, c.y + dy * t};
}

// Triangle fan from `c` sweeping `sweep` degrees (negative: clockwise) from `start`, bounded by r.
void radialFan(UiMesh& m, const Rect& r, Vec2 c, float start, float sweep, const UvBox& uv, Color col) {
  if (std::fabs(sweep) < 1e-4f) return;
  std::vector<float> angles{start};
  Vec2 corners[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
  float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
  // Each corner inside the sweep becomes an extra fan point; without it a triangle would cut
  // straight across the corner.
  for (Vec2 k : corners) {
    Vec2 d = k - c;
    // A quarter fan is centred on a corner, which has no direction from itself.
    if (d.length() < 1e-5f) continue;
    float a = std::atan2(d.y, d.x) * kRadToDeg;
    // atan2 gives one angle, but the sweep can span other turns, so the same corner is tried every
    // 360 degrees. Corners at the very ends are left out, since they would make triangles without
    // width.
    for (float w = a - 720; w <= hi + 1e-3f; w += 360)
      if (w > lo + 1e-3f && w < hi - 1e-3f) angles.push_back(w);
  }
  angles.push_back(start + sweep);
  // A clockwise sweep lists its angles downwards. Sorting gives both directions the same triangle
  // winding. For a square filled from -90 by -180 degrees the list is -270, -225, -135, -90, which
  // makes three triangles.
  std::sort(angles.begin(), angles.end());
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    Vec2 p0 = rayToEdge(r, c, angles[i]), p1 = rayToEdge(r, c, angles[i + 1]);
    m.vertices.push_back({c, uv.at(r, c), col});
    m.vertices.push_back({p0, uv.at(r, p0), col});
    m.vertices.push_back({p1, uv.at(r, p1), col});
  }
}

// Draws the part of r given by fillAmount. The uv are always taken relative to the full rectangle,
// so the picture is uncovered rather than squeezed.
void filled(UiMesh& m, const Image& img, const Rect& r, const UvBox& uv, Color col) {
  float f = clamp01(img.fillAmount);
  if (f <= 0) return;
  int o = img.fillOrigin;
  switch (img.fillMethod) {
    case FillMethod::Horizontal: {
      Rect q = r;
      q.width = r.width * f;
      // Origin 1 fills from the right: at width 100 and amount 0.25 the quad covers x from 75 to
      // 100 and the last quarter of the texture's width.
      if (o == 1) q.x = r.xMax() - q.width;
      Vec2 a = uv.at(r, q.min()), b = uv.at(r, q.max());
      m.quad(q, a.x, b.y, b.x, a.y, col);
      return;
    }
    case FillMethod::Vertical: {
      Rect q = r;
      q.height = r.height * f;
      if (o == 1) q.y = r.yMax() - q.height;
      Vec2 a = uv.at(r, q.min()), b = uv.at(r, q.max());
      m.quad(q, a.x, b.y, b.x, a.y, col);
      return;
    }
    case FillMethod::Radial90: {
      Vec2 centres[4] = {r.min(), {r.x, r.yMax()}, r.max(), {r.xMax(), r.y}};
      // The quarter turn between the two edges meeting at the chosen corner. Origin 0 is the
      // bottom left, where a clockwise fill runs from 90 (up) to 0 (right) and a counter-clockwise
      // one from 0 to 90. Masking with 3 keeps the index inside the array.
      float cwStart = 90.0f - 90.0f * float(o & 3);
      float start = img.fillClockwise ? cwStart : cwStart - 90.0f;
      radialFan(m, r, centres[o & 3], start, (img.fillClockwise ? -90.0f : 90.0f) * f, uv, col);
      return;
    }
    case FillMethod::Radial180: {
      Vec2 centres[4] = {{r.center().x, r.y}, {r.x, r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
      // The centre is the middle of an edge. For origin 0, the bottom, a clockwise fill goes from
      // 180 over the top to 0; the opposite direction starts at the other end.
      float cwStart = 180.0f - 90.0f * float(o & 3);
      float start = img.fillClockwise ? cwStart : cwStart - 180.0f;
      radialFan(m, r, centres[o & 3], start, (img.fillClockwise ? -180.0f : 180.0f) * f, uv, col);
      return;
    }
    case FillMethod::Radial360: {
      // Origins 0 to 3 start at the bottom, right, top and left. Both directions begin at the same
      // angle here, because a full turn ends where it started.
      float start = -90.0f + 90.0f * float(o & 3);
      radialFan(m, r, r.center(), start, (img.fillClockwise ? -360.0f : 360.0f) * f, uv, col);
      return;
    }
  }
}

// Cuts the rectangle into three columns and three rows. Corners keep their border size, one
// texture pixel per canvas unit, and the cells between them stretch.
void sliced(UiMesh& m, const Image& img, const Rect& r, Color col) {
  const Sprite& s = img.sprite;
  Rect px = s.pixelRect();
  Border b = s.border;
  // Borders shrink together when the rectangle is smaller than they are.
  float sx = (b.left + b.right) > r.width && (b.left + b.right) > 0 ? r.width / (b.left + b.right) : 1;
  float sy = (b.bottom + b.top) > r.height && (b.bottom + b.top) > 0 ? r.height / (b.bottom + b.top) : 1;
  float xs[4] = {r.x, r.x + b.left * sx, r.xMax() - b.right * sx, r.xMax()};
  float ys[4] = {r.y, r.y + b.bottom * sy, r.yMax() - b.top * sy, r.yMax()};
  UvBox uv = spriteUv(s);
  float tw = px.width > 0 ? (uv.u1 - uv.u0) / px.width : 0, th = px.height > 0 ? (uv.v1 - uv.v0) / px.height : 0;
  // Texture coordinates use the full borders even when the drawn ones shrank, so a border is
  // squeezed and not cropped.
  float us[4] = {uv.u0, uv.u0 + b.left * tw, uv.u1 - b.right * tw, uv.u1};
  float vs[4] = {uv.v1, uv.v1 - b.bottom * th, uv.v0 + b.top * th, uv.v0};  // bottom to top
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !img.fillCenter) continue;
      Rect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      // Drops columns or rows without size, as happens when a side has no border.
      if (q.width <= 0 || q.height <= 0) continue;
      m.quad(q, us[i], vs[j + 1], us[i + 1], vs[j], col);
    }
}

void tiled(UiMesh& m, const Image& img, const Rect& r, Color col) {
  Vec2 tile = img.sprite.size();
  UvBox uv = spriteUv(img.sprite);
  if (tile.x <= 0 || tile.y <= 0) {
    m.quad(r, uv.u0, uv.v0, uv.u1, uv.v1, col);
    return;
  }
  constexpr int kMaxTiles = 4096;  // a tiny sprite over a huge rectangle stays affordable
  int nx = int(std::ceil(r.width / tile.x)), ny = int(std::ceil(r.height / tile.y));
  if (nx * ny > kMaxTiles) {
    // Scaling both sides by the root of the excess divides the count by about that excess: 128 by
    // 128 tiles give k = 2 and end as 64 by 64.
    float k = std::sqrt(float(nx * ny) / kMaxTiles);
    tile = tile * k;
    nx = int(std::ceil(r.width / tile.x)), ny = int(std::ceil(r.height / tile.y));
  }
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      Rect q{r.x + i * tile.x, r.y + j * tile.y, tile.x, tile.y};
      // Tiles start at the bottom left, so cuts fall on the right and top. A width of 100 with
      // 32-unit tiles needs four columns, and the last one shows 4 / 32 = 0.125 of its tile.
      float fx = std::min(1.0f, (r.xMax() - q.x) / tile.x), fy = std::min(1.0f, (r.yMax() - q.y) / tile.y);
      q.width *= fx;
      q.height *= fy;
      // A cut tile keeps its left and bottom part at normal scale, because the uv shrink by the
      // same fractions as the quad.
      m.quad(q, uv.u0, uv.v1 + (uv.v0 - uv.v1) * fy, uv.u0 + (uv.u1 - uv.u0) * fx, uv.v1, col);
    }
}
}  // namespace

// Only simple and filled images keep their aspect; for other types, and for empty sizes, the whole
// rectangle is used.
Rect Image::drawnRect(const RectTransform& rt) const {
  Rect r = rt.rect();
  if (!preserveAspect || !sprite || (imageType != ImageType::Simple && imageType != ImageType::Filled)) return r;
  Vec2 s = sprite.size();
  if (s.x <= 0 || s.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float aspect = s.x / s.y;
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    // The pivot distributes the spare room. A square sprite in a 200 by 100 rectangle is 100 wide,
    // and a pivot of 0.5 leaves 50 on each side.
    return {r.x + (r.width - w) * rt.pivot.x, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * rt.pivot.y, r.width, h};
}

void Image::populateMesh(UiMesh& mesh, const RectTransform& rt, const UiBuildContext& ctx) {
  // A named picture that failed to load draws nothing (not a white box); it stays clickable.
  if (!sprite && !sprite.texture.path.empty()) return;
  Color col = drawColor(ctx);
  // Without a sprite or a path the mesh texture is left as it was and the quad carries only the
  // colour.
  if (sprite) {
    mesh.texture = sprite.get();
    mesh.keep = sprite.texture.asset;
  }
  Rect r = drawnRect(rt);
  UvBox uv = spriteUv(sprite);
  switch (imageType) {
    case ImageType::Sliced:
      // With no borders there is nothing to slice, so one stretched quad does the job.
      if (sprite && sprite.border.any()) sliced(mesh, *this, r, col);
      else mesh.quad(r, uv.u0, uv.v0, uv.u1, uv.v1, col);
      break;
    case ImageType::Tiled: tiled(mesh, *this, r, col); break;
    case ImageType::Filled: filled(mesh, *this, r, uv, col); break;
    default: mesh.quad(r, uv.u0, uv.v0, uv.u1, uv.v1, col); break;
  }
}

// A threshold of 0 or less accepts the whole rectangle, one above 1 can never be met, and without
// a loaded texture there is no alpha to read, so the point counts as hit.
bool Image::hitTestLocal(Vec2 local, const RectTransform& rt) const {
  if (alphaHitTestMinimumThreshold <= 0) return true;
  if (alphaHitTestMinimumThreshold > 1) return false;
  const Texture* t = sprite.get();
  if (!t) return true;
  Rect r = drawnRect(rt);
  // The drawn picture may be smaller than the element, so points in the bands beside it miss. The
  // size check also protects the divisions below.
  if (!r.contains(local) || r.width <= 0 || r.height <= 0) return false;
  Rect px = sprite.pixelRect();
  float nx = (local.x - r.x) / r.width, ny = (local.y - r.y) / r.height;
  // Flips the vertical axis: ny = 1, the top of the picture, maps to the first row of the sprite's
  // pixel rectangle.
  int x = int(px.x + nx * px.width), y = int(px.y + (1 - ny) * px.height);  // texture rows from the top
  return t->pixel(x, y).a >= alphaHitTestMinimumThreshold;
}

Vec2 Image::preferredSize() {
  if (!sprite) return {-1, -1};
  return sprite.size();
}

void RawImage::populateMesh(UiMesh& mesh, const RectTransform& rt, const UiBuildContext& ctx) {
  if (!texture && !texture.path.empty()) return;  // a named picture that failed to load
  if (texture) {
    mesh.texture = texture.get();
    mesh.keep = texture.asset;
  }
  mesh.quad(rt.rect(), uvRect.x, uvRect.y, uvRect.xMax(), uvRect.yMax(), drawColor(ctx));
}

Vec2 RawImage::preferredSize() {
  // Negative values tell layout groups that there is no natural size, unlike a size of zero.
  if (!texture) return {-1, -1};
  return {float(texture->width), float(texture->height)};
}

}  // namespace zelk
