/*
 * Turns a UTF-8 string into positioned glyphs and caret points for one rectangle. The text is
 * decoded to code points, tags are stripped into a per-character style and color, and each
 * remaining character gets an advance width. Lines are then broken as index ranges over those
 * characters, counted against the height, measured and placed. Glyph widths come from the font in
 * pixels and are divided by the scale, so everything after that step is in canvas units. Later
 * steps share the character indexes, so the advances and carets must stay parallel to the parsed
 * characters.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace zelk {

std::u32string decodeUtf8(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Number of continuation bytes announced by the lead byte, or -1 when the byte cannot start a
    // character.
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the string counts as invalid, which keeps the reads below
    // in bounds. Only one byte is skipped, so a final E2 82 gives two U+FFFD, one for each byte.
    if (n < 0 || i + size_t(n) >= s.size() + (n == 0 ? 1 : 0)) {
      if (n != 0) {
        out.push_back(0xFFFD);
        ++i;
        continue;
      }
    }
    char32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = i + size_t(n) < s.size() || n == 0;
    for (int k = 1; ok && k <= n; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((d >> 6) != 2) ok = false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += size_t(n) + 1;
  }
  return out;
}

std::string encodeUtf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) out += char(c);
    else if (c < 0x800) out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
    else if (c < 0x10000)
      out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    else
      out += char(0xF0 | (c >> 18)), out += char(0x80 | ((c >> 12) & 0x3F)), out += char(0x80 | ((c >> 6) & 0x3F)),
          out += char(0x80 | (c & 0x3F));
  }
  return out;
}

namespace {
struct StyledChar {
  char32_t c;
  int style;  // FontStyle bits: 1 bold, 2 italic
  bool hasColor;
  Color color;
};

bool parseHexColor(const std::u32string& hex, Color& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  // Alpha starts at 255, so a six-digit color is opaque.
  int v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int byte = 0;
    for (size_t k = i; k < i + 2; ++k) {
      char32_t h = hex[k];
      int d = h >= '0' && h <= '9' ? int(h - '0') : h >= 'a' && h <= 'f' ? int(h - 'a' + 10)
              : h >= 'A' && h <= 'F' ? int(h - 'A' + 10) : -1;
      if (d < 0) return false;
      byte = byte * 16 + d;
    }
    v[i / 2] = byte;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

std::vector<StyledChar> parse(const std::u32string& s, int baseStyle, bool rich) {
  std::vector<StyledChar> out;
  // The base style at the bottom is never popped, so styles.back() is valid even after stray
  // closing tags.
  std::vector<int> styles{baseStyle};
  std::vector<Color> colors;
  for (size_t i = 0; i < s.size(); ++i) {
    if (rich && s[i] == '<') {
      size_t close = s.find('>', i);
      if (close != std::u32string::npos) {
        std::u32string tag = s.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag == U"b") styles.push_back(styles.back() | 1);
        else if (tag == U"i") styles.push_back(styles.back() | 2);
        else if ((tag == U"/b" || tag == U"/i") && styles.size() > 1) styles.pop_back();
        else if (tag.rfind(U"color=#", 0) == 0) {
          Color c;
          if (parseHexColor(tag.substr(7), c)) colors.push_back(c);
          else known = false;
        } else if (tag == U"/color" && !colors.empty()) colors.pop_back();
        else known = false;
        // A tag that is not understood, or a closing tag with nothing to close, falls through and
        // is shown as literal text.
        if (known) {
          i = close;
          continue;
        }
      }
    }
    out.push_back({s[i], styles.back(), !colors.empty(), colors.empty() ? Color::white() : colors.back()});
  }
  return out;
}
}  // namespace

TextLayout layoutText(const std::string& utf8, const TextSettings& s) {
  TextLayout L;
  float scale = s.scale > 0 ? s.scale : 1;
  // The face is picked at a whole pixel size of at least 1: size 14 at scale 1.5 gives 21 px, and
  // an advance of 12 px then counts as 8 units.
  int px = std::max(1, int(std::lround(s.size * scale)));
  FontFace* faces[4] = {};
  FontFace* base = Fonts::face(s.font, px, s.style);
  if (!base) {
    L.fontMissing = true;
    return L;
  }
  // Faces are fetched once per style in use. A style without a face of its own falls back to the
  // base face, so the result is never null.
  auto faceOf = [&](int style) {
    if (style == int(s.style)) return base;
    if (!faces[style]) faces[style] = Fonts::face(s.font, px, FontStyle(style));
    return faces[style] ? faces[style] : base;
  };
  std::vector<StyledChar> chars = parse(decodeUtf8(utf8), int(s.style), s.richText);
  const size_t n = chars.size();
  std::vector<float> adv(n);
  for (size_t i = 0; i < n; ++i) adv[i] = chars[i].c == '\n' ? 0 : faceOf(chars[i].style)->advance(chars[i].c) / scale;

  // Line breaking: [start, end) ranges of `chars`; newlines end a line, wrapping breaks after the
  // last space that fits (or inside a word longer than the line).
  std::vector<std::pair<size_t, size_t>> lines;
  size_t start = 0;
  long lastSpace = -1;
  float w = 0;
  // The small tolerance keeps rounding from wrapping text that exactly fills the width.
  const float maxW = s.rect.width + 1e-3f;
  for (size_t i = 0; i < n; ++i) {
    char32_t c = chars[i].c;
    if (c == '\n') {
      lines.push_back({start, i});
      start = i + 1, w = 0, lastSpace = -1;
      continue;
    }
    // Spaces never start a new line, they may hang past the edge. With i > start each line takes
    // at least one character, even in a rectangle narrower than a glyph. For width 50 and advances
    // of 10, "aaa bbb" overflows at the second b: the line [0, 3) is stored, start becomes 4 and
    // the space belongs to neither line.
    if (s.wrap && c != ' ' && w + adv[i] > maxW && i > start) {
      if (lastSpace >= long(start)) {
        lines.push_back({start, size_t(lastSpace)});
        start = size_t(lastSpace) + 1;
      } else {
        lines.push_back({start, i});
        start = i;
      }
      w = 0;
      // The characters carried over to the new line are measured again; in the example w is 10
      // before the current b is added.
      for (size_t k = start; k < i; ++k) w += adv[k];
      lastSpace = -1;
    }
    if (c == ' ') lastSpace = long(i);
    w += adv[i];
  }
  // The last line is added even when empty, so empty text has one line and a trailing newline
  // opens another.
  lines.push_back({start, n});

  L.lineHeight = base->lineSkip() * s.lineSpacing / scale;
  L.ascent = base->ascent() / scale;
  L.lineCount = int(lines.size());
  int kept = L.lineCount;
  if (s.truncate && L.lineHeight > 0) {
    // A line is kept when its full height fits; the first line's height is the font's.
    float fontH = (base->ascent() - base->descent()) / scale;
    // The first line needs only the font height, each further one a full line step. With height
    // 50, font height 16 and step 20 this is 1 + floor(34 / 20) = 2 lines.
    kept = s.rect.height + 1e-3f < fontH ? 0 : 1 + int(std::floor((s.rect.height - fontH) / L.lineHeight + 1e-4f));
    kept = std::clamp(kept, 0, L.lineCount);
  }
  L.keptLines = kept;
  // Stricter than the kept count, as every line is charged a full step here: at height 36 the same
  // two lines are kept, but 40 > 36 means they do not fit.
  L.fits = kept == L.lineCount && L.lineCount * L.lineHeight <= s.rect.height + 1e-3f;

  std::vector<float> widths(lines.size());
  for (size_t l = 0; l < lines.size(); ++l) {
    float lw = 0;
    size_t e = lines[l].second;
    while (e > lines[l].first && chars[e - 1].c == ' ') --e;  // trailing blanks do not count
    for (size_t k = lines[l].first; k < e; ++k) lw += adv[k];
    widths[l] = lw;
    if (!s.wrap && lw > s.rect.width + 1e-3f) L.fits = false;
    if (int(l) < kept) L.width = std::max(L.width, lw);
  }
  L.height = kept * L.lineHeight;

  // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so col 2 and row 1.
  int col = int(s.alignment) % 3, row = int(s.alignment) / 3;
  // Y points up, so top is the upper edge of the kept block and baselines go down from it.
  float top = row == 0 ? s.rect.yMax() : row == 1 ? s.rect.center().y + L.height * 0.5f : s.rect.y + L.height;
  L.carets.assign(n + 1, Vec2{s.rect.x, top - L.ascent});
  // Lines that were cut still get carets, so every character index has a position; only kept lines
  // emit glyphs.
  for (int l = 0; l < int(lines.size()); ++l) {
    float baseline = top - L.ascent - float(l) * L.lineHeight;
    float x = col == 0 ? s.rect.x : col == 1 ? s.rect.center().x - widths[size_t(l)] * 0.5f : s.rect.xMax() - widths[size_t(l)];
    for (size_t k = lines[size_t(l)].first; k < lines[size_t(l)].second; ++k) {
      L.carets[k] = {x, baseline};
      if (l < kept && chars[k].c != ' ')
        L.glyphs.push_back({chars[k].c, faceOf(chars[k].style), x, baseline, chars[k].hasColor, chars[k].color});
      x += adv[k];
    }
    size_t e = lines[size_t(l)].second;
    // The end caret sits on the newline or space that ended the line. When a word was split, this
    // index is also the next line's first character, and the next pass overwrites it.
    if (e < n + 1) L.carets[e] = {x, baseline};
  }
  return L;
}

}  // namespace zelk
