/*
 * Opens font files once, builds a face for each path, size and style, and fills that face's atlas
 * as glyphs are requested. Fonts::face looks in the process-wide cache first and loads only on a
 * miss. In a face, metrics() creates the glyph entry, and drawable() renders it, trims it and asks
 * pack() for a place. The file bytes are shared by the faces opened from them and must outlive
 * those faces. Growing an atlas raises a global counter, by which callers notice that their uv are
 * out of date.
 */
#include "platform/ui/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace zelk {

namespace {
constexpr int kAtlasWidth = 512;
uint64_t g_atlasGrowths = 0;
constexpr int kMaxAtlasHeight = 4096;

struct FontFile {
  std::string bytes;
};

// The order of the members matters: faces is declared last and so destroyed first, while the bytes
// its open fonts read from still exist.
struct Cache {
  std::map<std::string, std::shared_ptr<FontFile>> files;  // null: failed, already logged
  std::map<std::tuple<std::string, int, int>, std::unique_ptr<FontFace>> faces;
};

Cache& cache() {
  static Cache c;
  return c;
}

bool ttfReady() {
  // Evaluated once per process, so a failed start is logged once and not tried again. A library
  // already started elsewhere counts as ready.
  static bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    logError("Fonts: SDL_ttf could not start: ", TTF_GetError());
    return false;
  }();
  return ok;
}

int ttfStyle(FontStyle s) {
  switch (s) {
    case FontStyle::Bold: return TTF_STYLE_BOLD;
    case FontStyle::Italic: return TTF_STYLE_ITALIC;
    case FontStyle::BoldAndItalic: return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
    default: return TTF_STYLE_NORMAL;
  }
}
}  // namespace

FontFace::~FontFace() {
  // At program exit SDL_ttf may already be shut down, and closing a font after that is not
  // allowed.
  if (font_ && TTF_WasInit()) TTF_CloseFont(static_cast<TTF_Font*>(font_));
}

// Looks a glyph up or measures it on first use, without touching the atlas. A failed query is
// cached too, with advance 0 and no bitmap. References into an unordered_map survive later
// insertions, so drawable() can hold on to the result.
Glyph& FontFace::metrics(char32_t c) {
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  if (TTF_GlyphMetrics32(static_cast<TTF_Font*>(font_), Uint32(c), &minx, &maxx, &miny, &maxy, &adv) == 0) {
    g.advance = adv;
    g.hasBitmap = maxx > minx && maxy > miny;
  }
  return glyphs_.emplace(c, g).first->second;
}

int FontFace::advance(char32_t c) { return metrics(c).advance; }

// Shelf packing: glyphs go left to right in a row as high as its tallest glyph, and a full row
// starts the next one below. One pixel is left between neighbours and between rows. Space is never
// given back.
bool FontFace::pack(int w, int h, int& x, int& y) {
  if (w > kAtlasWidth) return false;
  // With shelfX_ at 500, a glyph 20 wide would end at 520, past 512, so it opens a new row.
  if (shelfX_ + w > kAtlasWidth) {
    shelfY_ += shelfHeight_ + 1;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  while (shelfY_ + h > atlas_->height) {
    if (atlas_->height >= kMaxAtlasHeight) return false;
    // Doubling keeps pixel positions; the UI rebuilds a draw list made while an atlas grew.
    atlas_->height *= 2;
    ++g_atlasGrowths;
    // The width stays fixed, so existing rows keep their place in the buffer and the new rows are
    // appended as transparent pixels. Pixel coordinates remain valid, but uv divided by the old
    // height do not.
    atlas_->pixels.resize(size_t(atlas_->width) * size_t(atlas_->height) * 4, 0);
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const Glyph& FontFace::drawable(char32_t c) {
  Glyph& g = metrics(c);
  if (!g.hasBitmap || g.inAtlas) return g;
  // Callers must therefore look at hasBitmap as well: after a failure inAtlas stays true while
  // hasBitmap becomes false.
  g.inAtlas = true;  // also on failure: tried once
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(static_cast<TTF_Font*>(font_), Uint32(c), SDL_Color{255, 255, 255, 255});
  if (!raw) {
    g.hasBitmap = false;
    return g;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
  SDL_FreeSurface(raw);
  if (!s) {
    g.hasBitmap = false;
    return g;
  }
  const auto* px = static_cast<const uint8_t*>(s->pixels);
  // Starts with an inverted box, so x1 stays -1 if no pixel has any alpha. Trimming to the covered
  // pixels saves atlas space. Rows are addressed by pitch because a surface may pad them.
  int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (px[y * s->pitch + x * 4 + 3]) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) {
    g.hasBitmap = false;
    SDL_FreeSurface(s);
    return g;
  }
  int w = x1 - x0 + 1, h = y1 - y0 + 1, ax = 0, ay = 0;
  if (!pack(w, h, ax, ay)) {
    if (!atlasFullLogged_) logError("Fonts: glyph atlas full at ", pixelSize_, " px; further glyphs are not drawn");
    atlasFullLogged_ = true;
    g.hasBitmap = false;
    SDL_FreeSurface(s);
    return g;
  }
  int minx = 0;
  TTF_GlyphMetrics32(static_cast<TTF_Font*>(font_), Uint32(c), &minx, nullptr, nullptr, nullptr, nullptr);
  // The rendered surface starts at the pen (or left of it for glyphs reaching back) with its
  // top row at the ascent.
  g.offsetX = std::min(0, minx) + x0;
  // An ascent of 20 with 5 empty rows on top puts the bitmap's top 15 pixels above the baseline.
  g.offsetTop = ascent_ - y0;
  g.atlasX = ax;
  g.atlasY = ay;
  g.width = w;
  g.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* d = &atlas_->pixels[(size_t(ay + y) * size_t(atlas_->width) + size_t(ax + x)) * 4];
      // Colour is plain white, so the vertex colour alone decides the text's tint.
      d[0] = d[1] = d[2] = 255;
      d[3] = px[(y0 + y) * s->pitch + (x0 + x) * 4 + 3];
    }
  SDL_FreeSurface(s);
  atlas_->markDirty();
  return g;
}

// The cache owns the returned face; the pointer is good until clear(). The size is clamped before
// the key is made, so requests for 600 and 512 share one face.
FontFace* Fonts::face(const std::string& path, int pixelSize, FontStyle style) {
  if (!ttfReady()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  Cache& c = cache();
  auto key = std::make_tuple(path, pixelSize, int(style));
  if (auto it = c.faces.find(key); it != c.faces.end()) return it->second.get();

  // A bold style uses the family's bold file when it ships one ("X.ttf" -> "X-Bold.ttf"), which
  // reads better than emboldened outlines.
  std::string filePath = path;
  // The style SDL_ttf still has to imitate. A real bold file already supplies the weight, so only
  // a slant may remain.
  FontStyle synth = style;
  if ((style == FontStyle::Bold || style == FontStyle::BoldAndItalic) && path.size() > 4 &&
      path.compare(path.size() - 4, 4, ".ttf") == 0) {
    std::string bold = path.substr(0, path.size() - 4) + "-Bold.ttf";
    auto bit = c.files.find(bold);
    if (bit == c.files.end()) {
      std::shared_ptr<FontFile> f;
      if (auto bytes = Files::readResource(bold)) f = std::make_shared<FontFile>(FontFile{std::move(*bytes)});
      bit = c.files.emplace(bold, f).first;  // absent bold files are not an error
    }
    if (bit->second) filePath = bold, synth = style == FontStyle::Bold ? FontStyle::Normal : FontStyle::Italic;
  }
  auto fit = c.files.find(filePath);
  // A bold path is chosen only when its entry already exists in files, so on a miss filePath
  // equals path and loading path is correct.
  if (fit == c.files.end()) {
    std::shared_ptr<FontFile> file;
    if (auto bytes = Files::readResource(path)) {
      file = std::make_shared<FontFile>();
      file->bytes = std::move(*bytes);
    } else {
      logError("Font not found: ", path);
    }
    fit = c.files.emplace(path, file).first;
  }
  if (!fit->second) return nullptr;
  const std::string& bytes = fit->second->bytes;
  // SDL reads directly from this memory without copying it, so the string must neither move nor
  // change while the font is open. The 1 hands the stream over to SDL_ttf, which frees it.
  TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, pixelSize);
  if (!f) {
    logError("Font not readable: ", path, " (", TTF_GetError(), ")");
    fit->second.reset();
    return nullptr;
  }
  TTF_SetFontStyle(f, ttfStyle(synth));
  auto face = std::make_unique<FontFace>();
  face->font_ = f;
  face->pixelSize_ = pixelSize;
  face->ascent_ = TTF_FontAscent(f);
  face->descent_ = TTF_FontDescent(f);
  face->lineSkip_ = TTF_FontLineSkip(f);
  // Starts at 64 rows; pack() doubles that as needed.
  face->atlas_ = Texture::fromPixels(kAtlasWidth, 64, {});
  face->atlas_->setPath("font-atlas:" + path + "@" + std::to_string(pixelSize));
  return c.faces.emplace(key, std::move(face)).first->second.get();
}

// Invalidates every FontFace pointer handed out. File entries stay, including failed ones, so a
// missing font is not looked for again.
void Fonts::clear() { cache().faces.clear(); }

uint64_t Fonts::atlasGrowths() { return g_atlasGrowths; }

}  // namespace zelk
