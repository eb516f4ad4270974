#include "platform/ui/text.h"

#include <algorithm>

namespace zelk {

TextSettings Text::settings(const Rect& r, float scale, int size) const {
  TextSettings s;
  s.font = font;
  s.size = float(size);
  s.scale = scale;
  s.style = fontStyle;
  s.richText = supportRichText;
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
  s.rect = r;
  return s;
}

const TextLayout& Text::layout(const RectTransform& rt, float canvasScale) {
  lastRect_ = rt.rect();
  lastScale_ = canvasScale;
  int size = fontSize;
  if (resizeTextForBestFit) {
    // Binary search over whole sizes: fitting is monotone in the size for a fixed rectangle.
    int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
    int hi = std::max(lo, resizeTextMaxSize);
    if (!(hasCache_ && cachedText_ == text && cachedSettings_.rect == lastRect_ && cachedSettings_.scale == canvasScale &&
          shownSize_ >= lo && shownSize_ <= hi && cachedSettings_.font == font && cachedSettings_.style == fontStyle &&
          cachedSettings_.lineSpacing == lineSpacing && cachedSettings_.richText == supportRichText &&
          cachedSettings_.alignment == alignment)) {
      TextSettings probe = settings(lastRect_, canvasScale, hi);
      probe.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
      probe.truncate = true;  // best fit judges by the lines that fit in the height
      int best = lo;
      while (lo <= hi) {
        int mid = (lo + hi) / 2;
        probe.size = float(mid);
        TextLayout l = layoutText(text, probe);
        if (l.fontMissing) break;
        if (l.fits) best = mid, lo = mid + 1;
        else hi = mid - 1;
      }
      size = best;
    } else {
      size = shownSize_;
    }
  }
  // Compared field by field before any settings are built: drawn every frame, most texts
  // are laid out as they were (and a copied font path would cost an allocation per text).
  const TextSettings& c = cachedSettings_;
  const bool same = hasCache_ && c.font == font && c.size == float(size) && c.scale == canvasScale &&
                    c.style == fontStyle && c.richText == supportRichText && c.lineSpacing == lineSpacing &&
                    c.alignment == alignment && c.wrap == (horizontalOverflow == HorizontalWrapMode::Wrap) &&
                    c.truncate == (verticalOverflow == VerticalWrapMode::Truncate) && c.rect == lastRect_ &&
                    cachedText_ == text;
  if (!same) {
    cachedSettings_ = settings(lastRect_, canvasScale, size);
    cached_ = layoutText(text, cachedSettings_);
    cachedText_ = text;
    hasCache_ = true;
  }
  shownSize_ = size;
  return cached_;
}

int Text::shownFontSize() {
  if (RectTransform* rt = rectTransform(); rt && rt->laidOut()) layout(*rt, lastScale_);
  return resizeTextForBestFit && hasCache_ ? shownSize_ : fontSize;
}

void Text::populateMesh(UiMesh& mesh, const RectTransform& rt, const UiBuildContext& ctx) {
  const TextLayout& L = layout(rt, ctx.canvasScale);
  if (L.fontMissing || L.glyphs.empty()) return;
  Color base = drawColor(ctx);
  const float inv = 1.0f / (ctx.canvasScale > 0 ? ctx.canvasScale : 1.0f);
  // Each face (size and style) has its own atlas: glyphs of the base face go to the main part,
  // bold or italic runs of rich text to extra parts.
  for (const LaidGlyph& g : L.glyphs) {
    const Glyph& gl = g.face->drawable(g.c);
    if (!gl.hasBitmap) continue;
    const Texture* atlas = g.face->atlas().get();
    if (!mesh.texture) {
      mesh.texture = atlas;
      mesh.keep = g.face->atlas();
    }
    std::vector<UiVertex>& out = mesh.texture == atlas ? mesh.vertices : mesh.extraFor(atlas, g.face->atlas());
    Color c = g.hasColor ? Color{g.color.r, g.color.g, g.color.b, g.color.a * base.a} : base;
    float aw = float(atlas->width), ah = float(atlas->height);
    Rect q{g.penX + gl.offsetX * inv, g.baseline + (gl.offsetTop - gl.height) * inv, gl.width * inv, gl.height * inv};
    float u0 = gl.atlasX / aw, v0 = gl.atlasY / ah, u1 = (gl.atlasX + gl.width) / aw, v1 = (gl.atlasY + gl.height) / ah;
    UiVertex bl{{q.x, q.y}, {u0, v1}, c}, br{{q.xMax(), q.y}, {u1, v1}, c};
    UiVertex tr{{q.xMax(), q.yMax()}, {u1, v0}, c}, tl{{q.x, q.yMax()}, {u0, v0}, c};
    out.insert(out.end(), {bl, br, tr, bl, tr, tl});
  }
}

Vec2 Text::preferredSize() {
  TextSettings s = settings({0, 0, 1e6f, 1e6f}, lastScale_, fontSize);
  s.wrap = false;
  TextLayout l = layoutText(text, s);
  if (l.fontMissing) return {0, 0};
  return {l.width, l.lineCount * l.lineHeight};
}

}  // namespace zelk
