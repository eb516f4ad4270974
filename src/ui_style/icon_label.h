#pragma once
// A text label that shows one icon of the UI's icon font, chosen by the icon's name in the font's
// metadata ("IconFont/metadata/icons"): when created it sets the label beside it to the icon
// font and the icon's character. Menus and the HUD put one beside a button's caption.
//
// A name the metadata does not list fails the scene's load, naming it; without any metadata (a
// build without the icon font package) the label stays empty and the run says so once.
#include <string>

#include "platform/core/component.h"

namespace zelk {

class IconLabel : public Component {
  ZELK_COMPONENT(IconLabel)
 public:
  static constexpr const char* kIconFont = "IconFont/fontawesome-webfont.ttf";

  std::string IconName;          // the member name in the metadata, e.g. "cog"
  std::string Style;             // one of the icon's styles ("solid", "regular"); empty: any
  std::string Font = kIconFont;  // resource path of the font that draws the icons

  void awake() override;

  static void bind(TypeBuilder<IconLabel>& b);
};

// The UTF-8 text of a code point written in hexadecimal ("f013"); empty when it is not one.
std::string utf8FromHexCodePoint(const std::string& hex);

}  // namespace zelk
