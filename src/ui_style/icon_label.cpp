/*
 * Resolves an icon name to a character and puts it in the text label on the same object. The check
 * registered in bind reports a missing label or unknown name as field problems, while awake does
 * the real work: it looks the name up with FindIcon, converts the hexadecimal code point to UTF-8
 * and sets the label's font and text. Both use the same lookup, so they share its index.
 */
#include "ui_style/icon_label.h"

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"
#include "ui_style/icon_font.h"

namespace zelk {

std::string utf8FromHexCodePoint(const std::string& hex) {
  // Six digits are enough for the highest code point, 10FFFF.
  if (hex.empty() || hex.size() > 6) return "";
  char* end = nullptr;
  const unsigned long cp = std::strtoul(hex.c_str(), &end, 16);
  // Rejects trailing non-hex characters, zero, values beyond Unicode's range and the surrogates,
  // which have no valid UTF-8 form.
  if (*end || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return "";
  std::string out;
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // "f013" takes this branch and becomes the bytes EF 80 93.
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
  return out;
}

void IconLabel::bind(TypeBuilder<IconLabel>& b) {
  b.field("IconName", &IconLabel::IconName, std::string())
      .field("Style", &IconLabel::Style, std::string())
      .field("Font", &IconLabel::Font, std::string(kIconFont))
      .check([](const IconLabel& icon, const std::vector<const TypeInfo*>& siblings, std::vector<FieldProblem>& problems) {
        bool labelled = false;
        // Types derived from Text count as a label too.
        for (const TypeInfo* t : siblings) labelled |= t->isA(typeOf<Text>());
        if (!labelled) problems.push_back({"", "IconLabel needs a Text on the same object to show its icon"});
        if (icon.IconName.empty()) {
          problems.push_back({"IconName", "names no icon"});
          return;
        }
        const IconFontDAL::Lookup found = IconFontDAL::GetInstance().FindIcon(icon.IconName, icon.Style);
        // Unread metadata is not held against the name, so a scene still loads without it.
        if (found.metadataRead && found.unicode.empty())
          problems.push_back({"IconName", "no icon \"" + icon.IconName + "\"" +
                                              (icon.Style.empty() ? "" : " in style \"" + icon.Style + "\"") + " in \"" +
                                              IconFontDAL::kMetadataPath + "\""});
      });
}

void IconLabel::awake() {
  Text* label = getComponent<Text>();
  if (!label) {
    logError("IconLabel on \"", object().path(), "\" has no Text beside it; no icon shown");
    return;
  }
  const IconFontDAL::Lookup found = IconFontDAL::GetInstance().FindIcon(IconName, Style);
  const std::string glyph = utf8FromHexCodePoint(found.unicode);
  // An unknown name, absent metadata and an unusable code point all end up as an empty glyph, so
  // one test covers them.
  if (glyph.empty()) {
    // The metadata's absence is reported by the lookup itself, once.
    if (found.metadataRead)
      logError("IconLabel on \"", object().path(), "\": no usable icon \"", IconName, "\" in \"",
               IconFontDAL::kMetadataPath, "\"; the icon stays empty");
    // Clears whatever text the label already held, so it is not shown in place of the icon.
    label->text.clear();
    return;
  }
  label->font = Font;
  label->supportRichText = false;  // a glyph is never markup
  label->text = glyph;
}

}  // namespace zelk
