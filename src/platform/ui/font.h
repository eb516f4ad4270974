#pragma once
// Fonts for the UI: TrueType files from the resources opened with SDL_ttf (no window needed), one
// face per file, pixel size and style, with the glyphs drawn so far packed into one RGBA atlas
// texture per face (white, coverage in alpha). Measuring only reads metrics; the atlas grows when
// a glyph is first drawn. A file that cannot be read logs one error and yields no face.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/texture.h"

namespace zelk {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct Glyph {
  int advance = 0;           // pixels to the next pen position
  bool hasBitmap = false;    // false for blanks and glyphs the font lacks an outline for
  bool inAtlas = false;
  int atlasX = 0, atlasY = 0, width = 0, height = 0;  // pixels in the atlas (top-left origin)
  int offsetX = 0;           // bitmap's left edge relative to the pen
  int offsetTop = 0;         // bitmap's top edge above the baseline
};

class FontFace {
 public:
  ~FontFace();
  int pixelSize() const { return pixelSize_; }
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }  // negative: below the baseline
  int lineSkip() const { return lineSkip_; }
  int advance(char32_t c);
  // The glyph with its bitmap placed in the atlas (packing it on first use).
  const Glyph& drawable(char32_t c);
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }

 private:
  friend class Fonts;
  Glyph& metrics(char32_t c);
  bool pack(int w, int h, int& x, int& y);

  void* font_ = nullptr;  // TTF_Font
  int pixelSize_ = 0, ascent_ = 0, descent_ = 0, lineSkip_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::shared_ptr<Texture> atlas_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool atlasFullLogged_ = false;
};

class Fonts {
 public:
  static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";
  // Null (one logged error per path) when the file is missing or not a font.
  static FontFace* face(const std::string& path, int pixelSize, FontStyle style);
  static void clear();
  // Grows each time any atlas grows; uv computed before a growth are stale.
  static uint64_t atlasGrowths();
};

}  // namespace zelk
