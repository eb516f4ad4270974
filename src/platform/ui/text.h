#pragma once
// Text label: a string laid out in its rectangle with a TrueType font (rich-text tags, wrapping,
// alignment, best fit). Headless it still lays out with the font's metrics, so sizes, best fit
// and hit tests work without a window. A missing font logs one error and the label draws nothing.
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace zelk {

class Text : public Graphic {
  ZELK_COMPONENT(Text)
 public:
  std::string text;
  std::string font = Fonts::kDefaultFont;  // resource path of a .ttf file
  int fontSize = 14;                       // canvas units
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;                   // multiple of the font's line height
  bool supportRichText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  // Best fit: the largest size in [resizeTextMinSize, resizeTextMaxSize] whose layout fits.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  // The size drawn at after best fit (fontSize without it), canvas units.
  int shownFontSize();
  // The layout for the current rectangle and canvas scale (cached until something changes).
  const TextLayout& layout(const RectTransform& rt, float canvasScale);

  void populateMesh(UiMesh& mesh, const RectTransform& rt, const UiBuildContext& ctx) override;
  Vec2 preferredSize() override;

  void SetText(std::string t) { text = std::move(t); }

  static void bind(TypeBuilder<Text>& b) {
    b.base<Graphic>()
        .field("text", &Text::text, std::string())
        .field("font", &Text::font, std::string(Fonts::kDefaultFont))
        .field("fontSize", &Text::fontSize, 14)
        .field("fontStyle", &Text::fontStyle, FontStyle::Normal)
        .field("lineSpacing", &Text::lineSpacing, 1.0f)
        .field("supportRichText", &Text::supportRichText, true)
        .field("alignment", &Text::alignment, TextAnchor::UpperLeft)
        .field("horizontalOverflow", &Text::horizontalOverflow, HorizontalWrapMode::Wrap)
        .field("verticalOverflow", &Text::verticalOverflow, VerticalWrapMode::Truncate)
        .field("resizeTextForBestFit", &Text::resizeTextForBestFit, false)
        .field("resizeTextMinSize", &Text::resizeTextMinSize, 10)
        .field("resizeTextMaxSize", &Text::resizeTextMaxSize, 40)
        .method("SetText", &Text::SetText);
  }

 private:
  TextSettings settings(const Rect& r, float scale, int size) const;
  std::string cachedText_;
  TextSettings cachedSettings_;
  TextLayout cached_;
  bool hasCache_ = false;
  int shownSize_ = 0;
  Rect lastRect_;
  float lastScale_ = 1;
};

}  // namespace zelk
