#pragma once
// Lays text out in a rectangle: rich-text tags (<b>, <i>, <color=#RRGGBB[AA]>), line breaks,
// word wrap, truncation of lines that do not fit, 9-way alignment, line spacing. Positions are
// local canvas units (y up); fonts are rasterised at the on-screen pixel size (units x scale).
#include <string>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/geometry.h"

namespace zelk {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
  std::string font;
  float size = 14;   // canvas units
  float scale = 1;   // screen pixels per canvas unit
  FontStyle style = FontStyle::Normal;
  bool richText = true;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool truncate = true;
  Rect rect;
  bool operator==(const TextSettings&) const = default;
};

struct LaidGlyph {
  char32_t c;
  FontFace* face;
  float penX, baseline;  // local units
  bool hasColor;
  Color color;
};

struct TextLayout {
  bool fontMissing = false;
  std::vector<LaidGlyph> glyphs;
  std::vector<Vec2> carets;  // pen position before each visible character, and after the last
  float lineHeight = 0;      // units
  float ascent = 0;          // units
  float width = 0;           // widest kept line, units
  float height = 0;          // kept lines x line height, units
  int lineCount = 0;         // lines after wrapping, before truncation
  int keptLines = 0;
  bool fits = true;          // every line kept and no unwrapped line wider than the rectangle
};

TextLayout layoutText(const std::string& utf8, const TextSettings& s);
// Decodes UTF-8 (invalid bytes become U+FFFD).
std::u32string decodeUtf8(const std::string& s);
std::string encodeUtf8(const std::u32string& s);

ZELK_ENUM_NAMES(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
ZELK_ENUM_NAMES(HorizontalWrapMode, "Wrap", "Overflow");
ZELK_ENUM_NAMES(VerticalWrapMode, "Truncate", "Overflow");
ZELK_ENUM_NAMES(FontStyle, "Normal", "Bold", "Italic", "BoldAndItalic");

}  // namespace zelk
