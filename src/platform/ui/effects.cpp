/*
 * Rewrites the vertex lists a graphic has already built, turning them into shadows, outlines,
 * gradients and a moving shine. Each modifyMesh goes through the mesh list by list and edits it in
 * place. Later vertices draw over earlier ones, so placing new vertices before or after the
 * originals decides what covers what. Moved copies keep their uv and cut triangles get
 * interpolated uv, so the result still lines up with the graphic's texture. The sweep's start time
 * in UIShiny is the one value carried from build to build.
 */
#include "platform/ui/effects.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/graphic.h"

namespace zelk {

namespace {
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Position, uv and colour share the same t, so a vertex made on a cut edge shows the texel and
// tint the uncut triangle had there.
UiVertex mix(const UiVertex& a, const UiVertex& b, float t) {
  return {{lerp(a.position.x, b.position.x, t), lerp(a.position.y, b.position.y, t)},
          {lerp(a.uv.x, b.uv.x, t), lerp(a.uv.y, b.uv.y, t)},
          lerp(a.color, b.color, t)};
}

// Keeps the part of polygon `in` where dot(p, n) >= d.
std::vector<UiVertex> clip(const std::vector<UiVertex>& in, Vec2 n, float d) {
  std::vector<UiVertex> out;
  // Walks the edges a to b, with the modulo closing the loop. Empty input never enters the loop,
  // so the modulo by zero cannot happen and the result is empty.
  for (size_t i = 0; i < in.size(); ++i) {
    const UiVertex& a = in[i];
    const UiVertex& b = in[(i + 1) % in.size()];
    float da = a.position.x * n.x + a.position.y * n.y - d, db = b.position.x * n.x + b.position.y * n.y - d;
    if (da >= 0) out.push_back(a);
    // The signs differ here, so da - db is not zero. With da = 3 and db = -1, t is 0.75, three
    // quarters of the way to b. When da is exactly 0 and b is outside, the point repeats a, which
    // only adds a triangle without area.
    if ((da >= 0) != (db >= 0)) out.push_back(mix(a, b, da / (da - db)));
  }
  return out;
}
}  // namespace

void Shadow::addCopies(UiMesh& mesh, const Vec2* offsets, int count) const {
  mesh.forEachList([&](std::vector<UiVertex>& vs) {
    std::vector<UiVertex> out;
    out.reserve(vs.size() * size_t(count + 1));
    // All copies are made from the untouched vs and the originals are appended last, which keeps
    // the graphic on top. For an outline that gives five times the vertices.
    for (int k = 0; k < count; ++k)
      for (UiVertex v : vs) {
        v.position += offsets[k];
        // The vertex's rgb is replaced, not tinted. Only its alpha can carry over: an effect alpha
        // of 0.5 on a vertex of alpha 0.8 gives 0.4, so a fading graphic fades its shadow too.
        v.color = {effectColor.r, effectColor.g, effectColor.b, effectColor.a * (useGraphicAlpha ? v.color.a : 1.0f)};
        out.push_back(v);
      }
    out.insert(out.end(), vs.begin(), vs.end());
    vs.swap(out);
  });
}

void Shadow::modifyMesh(UiMesh& mesh, const Graphic&, const RectTransform&, const UiBuildContext&) {
  addCopies(mesh, &effectDistance, 1);
}

void Outline::modifyMesh(UiMesh& mesh, const Graphic&, const RectTransform&, const UiBuildContext&) {
  Vec2 d = effectDistance;
  // Four diagonal shifts, one per sign combination. If a component of d is 0, pairs of copies
  // coincide and their alpha adds up.
  Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  addCopies(mesh, offsets, 4);
}

void SoftShadow::bind(TypeBuilder<SoftShadow>& b) {
  b.field("inset", &SoftShadow::inset, false)
      .field("size", &SoftShadow::size, 32.0f)
      .field("spread", &SoftShadow::spread, 0.0f)
      .field("offsetAngle", &SoftShadow::offsetAngle, 90.0f)
      .field("offsetDistance", &SoftShadow::offsetDistance, 8.0f)
      .field("color", &SoftShadow::color, Color{0, 0, 0, 0.3f})
      .field("blendMode", &SoftShadow::blendMode, ShadowBlendMode::Normal)
      .field("useCasterAlpha", &SoftShadow::useCasterAlpha, true)
      .field("ignoreCasterColor", &SoftShadow::ignoreCasterColor, false)
      .field("colorBleedMode", &SoftShadow::colorBleedMode, ColorBleedMode::Black);
}

// Scales copies of every vertex about the rectangle's centre, kLayers times, instead of blurring
// pixels. Overlapping layers are densest in the middle and thin out towards the edge. The cost is
// five times the vertices of the graphic.
void SoftShadow::modifyMesh(UiMesh& mesh, const Graphic&, const RectTransform& rt, const UiBuildContext&) {
  constexpr int kLayers = 4;  // enough to read as a blur at phone sizes
  Vec2 offset{std::cos(offsetAngle * kDegToRad) * offsetDistance, std::sin(offsetAngle * kDegToRad) * offsetDistance};
  Vec2 c = rt.rect().center();
  Vec2 half = rt.rect().size() * 0.5f;
  // Layers are collected in a separate vector because vs is still being read by each pass.
  mesh.forEachList([&](std::vector<UiVertex>& vs) {
    std::vector<UiVertex> layers;
    for (int k = 0; k < kLayers; ++k) {
      // Each layer grows by spread plus a share of the blur size; together they fade out.
      float grow = inset ? -(spread + size * float(k) / kLayers) * 0.5f : spread + size * float(k + 1) / kLayers * 0.5f;
      // Turns growth in canvas units into a scale factor. With half.x = 50, size 32 and no spread,
      // the outer layers grow by 4, 8, 12 and 16, so the first scales by 1.08 and moves an edge
      // from 50 to 54. A flat rectangle keeps scale 1 to avoid dividing by zero.
      Vec2 s{half.x > 0 ? (half.x + grow) / half.x : 1, half.y > 0 ? (half.y + grow) / half.y : 1};
      // A large inset can shrink past nothing. Without the clamp the negative scale would mirror
      // the layer.
      s = {std::max(0.0f, s.x), std::max(0.0f, s.y)};
      for (UiVertex v : vs) {
        Color base = ignoreCasterColor ? Color::white() : v.color;
        Color col = times(color, {base.r, base.g, base.b, useCasterAlpha ? v.color.a : 1.0f});
        // These cases take the shadow's own rgb; the remaining modes keep the product with the
        // caster's colour. The alpha computed above stays in both cases.
        if (ignoreCasterColor || colorBleedMode == ColorBleedMode::ShadowColor || colorBleedMode == ColorBleedMode::Black)
          col = {color.r, color.g, color.b, col.a};
        // Splits the opacity between the layers: the default alpha of 0.3 becomes 0.075 each.
        col.a /= float(kLayers);
        v.position = {c.x + (v.position.x - c.x) * s.x + offset.x, c.y + (v.position.y - c.y) * s.y + offset.y};
        v.color = col;
        layers.push_back(v);
      }
    }
    // An inner shadow has to lie over the graphic, so its layers go after the originals; an outer
    // one goes before them.
    if (inset) vs.insert(vs.end(), layers.begin(), layers.end());
    else {
      layers.insert(layers.end(), vs.begin(), vs.end());
      vs.swap(layers);
    }
  });
}

void UIGradient::bind(TypeBuilder<UIGradient>& b) {
  b.field("direction", &UIGradient::direction, GradientDirection::Horizontal)
      .field("color1", &UIGradient::color1, Color::white())
      .field("color2", &UIGradient::color2, Color::white())
      .field("color3", &UIGradient::color3, Color::white())
      .field("color4", &UIGradient::color4, Color::white())
      .field("rotation", &UIGradient::rotation, 0.0f)
      .field("offset", &UIGradient::offset, 0.0f)
      .field("offset2", &UIGradient::offset2, Vec2{})
      .field("gradientStyle", &UIGradient::gradientStyle, GradientStyle::Rect)
      .field("colorSpace", &UIGradient::colorSpace, -1)
      .field("ignoreAspectRatio", &UIGradient::ignoreAspectRatio, true);
}

// Colours are computed at the vertices and interpolated across each triangle, so the ramp is only
// as fine as the mesh. The result multiplies the existing colour, so white leaves it unchanged and
// the graphic's own tint and alpha survive.
void UIGradient::modifyMesh(UiMesh& mesh, const Graphic&, const RectTransform& rt, const UiBuildContext&) {
  Rect r = rt.rect();
  // The normalised coordinates below divide by both sides.
  if (r.width <= 0 || r.height <= 0) return;
  float ang = rotation * kDegToRad;
  Vec2 dir{std::cos(ang), std::sin(ang)};
  float aspect = ignoreAspectRatio ? 1.0f : r.width / r.height;
  mesh.forEachList([&](std::vector<UiVertex>& vs) {
    for (UiVertex& v : vs) {
      float u = (v.position.x - r.x) / r.width, w = (v.position.y - r.y) / r.height;  // 0..1, w up
      Color g;
      switch (direction) {
        // The offset counts in half rectangles: at the middle, u = 0.5 with offset 0.5 gives 0.25.
        // Clamping holds the end colours beyond the ramp.
        case GradientDirection::Horizontal: g = lerp(color1, color2, clamp01(u - offset * 0.5f)); break;
        case GradientDirection::Vertical: g = lerp(color2, color1, clamp01(w - offset * 0.5f)); break;
        case GradientDirection::Angle: {
          float px = (u - 0.5f) * aspect, py = w - 0.5f;
          // Half the length of the rectangle projected on dir, so the ramp runs exactly from
          // corner to corner. At 45 degrees with aspect 1 it is about 0.707, and the top right
          // corner gets t = 1.
          float extent = 0.5f * (std::fabs(dir.x) * aspect + std::fabs(dir.y));
          float t = extent > 0 ? (px * dir.x + py * dir.y) / (2 * extent) + 0.5f : 0.5f;
          g = lerp(color1, color2, clamp01(t - offset * 0.5f));
          break;
        }
        case GradientDirection::Diagonal: {
          float x = clamp01(u - offset2.x * 0.5f), y = clamp01(w - offset2.y * 0.5f);
          // Bilinear blend: x mixes along the bottom and top edges, then y mixes between those two
          // results.
          g = lerp(lerp(color3, color4, x), lerp(color1, color2, x), y);
          break;
        }
      }
      v.color = times(v.color, g);
    }
  });
}

void UIShiny::bind(TypeBuilder<UIShiny>& b) {
  b.field("effectFactor", &UIShiny::effectFactor, 0.5f)
      .field("width", &UIShiny::width, 0.192f)
      .field("rotation", &UIShiny::rotation, 135.0f)
      .field("softness", &UIShiny::softness, 1.0f)
      .field("brightness", &UIShiny::brightness, 0.85f)
      .field("gloss", &UIShiny::gloss, 0.25f)
      .field("effectArea", &UIShiny::effectArea, EffectArea::RectTransform)
      .field("play", &UIShiny::play, true)
      .field("loop", &UIShiny::loop, true)
      .field("duration", &UIShiny::duration, 2.0f)
      .field("loopDelay", &UIShiny::loopDelay, 1.0f)
      .field("updateMode", &UIShiny::updateMode, EffectUpdateMode::Normal)
      .method("Play", &UIShiny::Play)
      .method("Stop", &UIShiny::Stop);
}

// Starts the clock lazily: the first call after construction or Play() finds a negative startTime_
// and records the current time, which is why that member is mutable. After Stop() the fixed
// effectFactor applies again.
float UIShiny::currentFactor() const {
  if (!play) return clamp01(effectFactor);
  const GameTime& t = engine().time();
  double now = updateMode == EffectUpdateMode::UnscaledTime ? t.unscaledTime() : t.frameTime();
  if (startTime_ < 0) startTime_ = now;
  double elapsed = now - startTime_;
  double d = std::max(0.01f, duration);
  // Without looping the factor stays at 1 once the sweep is over, which leaves the band parked
  // beyond the far end.
  if (!loop) return float(std::min(1.0, elapsed / d));
  double cycle = d + std::max(0.0f, loopDelay);
  // With duration 2 and delay 1 the cycle lasts 3 seconds: at 4 seconds the remainder is 1 and the
  // factor 0.5, while a remainder of 2.5 is capped at 1 for the pause.
  return float(std::min(1.0, std::fmod(elapsed, cycle) / d));
}

void UIShiny::modifyMesh(UiMesh& mesh, const Graphic&, const RectTransform& rt, const UiBuildContext&) {
  Rect r = rt.rect();
  if (r.width <= 0 || r.height <= 0 || brightness <= 0) return;
  float ang = rotation * kDegToRad;
  // The default rotation of 135 degrees gives a normal at 45 degrees, so the band sweeps from
  // bottom left to top right.
  Vec2 n{std::cos(ang - kPi * 0.5f), std::sin(ang - kPi * 0.5f)};  // across the band
  // Extent of the rectangle along the sweep direction; the band travels from before one end to
  // past the other, so factor 0 and 1 show no band.
  float lo = 1e30f, hi = -1e30f;
  for (Vec2 k : {r.min(), Vec2{r.xMax(), r.y}, r.max(), Vec2{r.x, r.yMax()}}) {
    float d = k.x * n.x + k.y * n.y;
    lo = std::min(lo, d), hi = std::max(hi, d);
  }
  float w = std::max(0.001f, width) * (hi - lo);
  // For a 100 by 100 rectangle at the default rotation the extent is about 141 and the band about
  // 27 wide; factor 0 puts its centre 13.6 before the near corner.
  float centre = lerp(lo - w * 0.5f, hi + w * 0.5f, currentFactor());
  // Softness lowers the strength of the whole band, it does not blur its edges. The defaults give
  // 0.85 * 0.5 + 0.05 = 0.475.
  float alpha = clamp01(brightness) * (1 - 0.5f * clamp01(softness)) + clamp01(gloss) * 0.2f;
  mesh.forEachList([&](std::vector<UiVertex>& vs) {
    // New triangles are appended to the list being read, so the original count is fixed first;
    // otherwise the band would be cut again from its own output.
    size_t n0 = vs.size();
    for (size_t i = 0; i + 2 < n0; i += 3) {
      std::vector<UiVertex> poly{vs[i], vs[i + 1], vs[i + 2]};
      poly = clip(poly, n, centre - w * 0.5f);
      // Negating both the normal and the bound turns the "at least" test into "at most", leaving
      // the strip between the two band edges.
      poly = clip(poly, {-n.x, -n.y}, -(centre + w * 0.5f));
      // Two cuts can turn a triangle into a polygon of up to five corners, which this fan splits
      // again. The result of a triangle outside the band is empty and adds nothing.
      for (size_t k = 1; k + 1 < poly.size(); ++k) {
        for (UiVertex v : {poly[0], poly[k], poly[k + 1]}) {
          v.color = {1, 1, 1, v.color.a * alpha};
          vs.push_back(v);
        }
      }
    }
  });
}

}  // namespace zelk
