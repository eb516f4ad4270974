#pragma once
// Icon lookup over the metadata of the UI's icon font ("IconFont/metadata/icons" among the
// packaged resources: one JSON object, a member per icon with "label", "unicode" and "styles"),
// a paged browser of the matches, and two small image helpers: a colour palette and an alpha
// hit threshold.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zelk {

struct IconFontGlyph {
  std::string label, name, unicode, style;
  bool operator==(const IconFontGlyph&) const = default;
};

class IconFontDAL {
 public:
  static constexpr const char* kMetadataPath = "IconFont/metadata/icons";
  static constexpr size_t kMaxMetadataBytes = 32u << 20;  // the real file is about 100 KB

  static IconFontDAL& GetInstance();
  // One result per matching style of every icon whose lower-case label or name contains the
  // lower-case search text, in file order. A missing, unreadable, huge or malformed file logs
  // why and yields no icon; a member without a text "unicode" is skipped with a message.
  std::vector<IconFontGlyph> GetIcons(const std::optional<std::string>& styleName,
                                      const std::optional<std::string>& searchString) const;

  // One icon by its name (in `style` when not empty), for the screens that show icons: the file
  // is parsed once and again only when its text or the resource folder changes.
  struct Lookup {
    bool metadataRead = false;  // false: no readable metadata (already logged, once per file)
    std::string unicode;        // the code point as text; empty when no such icon
  };
  Lookup FindIcon(const std::string& name, const std::string& style) const;
};

class IconFontBrowser : public Component {
  ZELK_COMPONENT(IconFontBrowser)
 public:
  std::string SearchIcon;
  int totalSearchIconResults = 0;
  std::vector<IconFontGlyph> Icons;  // the current page
  std::vector<std::string> styles{"all styles", "regular", "solid", "brands"};
  std::vector<std::string> perPageValues{"25", "50", "75", "100"};
  int selectedPageNo = 1;
  int selectedStyleIndex = 0;
  int selectedPerPageIndex = 0;
  bool overrideFontAsset = true;
  std::string AllStylesFontAsset, RegularFontAsset, SolidFontAsset, BrandsFontAsset;  // font paths

  std::string GetSelectedStyle() const;
  std::string GetFontAssetWithSelectedStyle() const;
  int GetSelectedPerPage() const;  // 0 when the entry is not a positive decimal number
  void ResetIconsPaging() { selectedPageNo = 1; }
  void RefreshIcons();
  int GetAllIconsCount() const { return totalSearchIconResults; }
  void RefreshAll() {}

  static void bind(TypeBuilder<IconFontBrowser>& b);
};

// Paints `Wall` with the colour of the tapped swatch (the children of its own object, each with a
// button and an image) and shows the swatch's name in `Name`.
class ColorPick : public Component {
  ZELK_COMPONENT(ColorPick)
 public:
  Ref<Image> Wall;
  Ref<Text> Name;

  void start() override;
  void ColorSelected(int index);
  void ColorSelectedNoIndex();

  static void bind(TypeBuilder<ColorPick>& b) {
    b.field("Wall", &ColorPick::Wall)
        .field("Name", &ColorPick::Name)
        .method("ColorSelected", &ColorPick::ColorSelected);
  }
};

// Touches on pixels of the own image whose alpha is below 0.5 pass through it.
class ImageAlphaHitThreshold : public Component {
  ZELK_COMPONENT(ImageAlphaHitThreshold)
 public:
  Ref<Image> theButton;
  float MinimumThreshold = 0;  // stored only: the threshold is always 0.5

  void start() override;
  static void bind(TypeBuilder<ImageAlphaHitThreshold>& b) {
    b.field("theButton", &ImageAlphaHitThreshold::theButton)
        .field("MinimumThreshold", &ImageAlphaHitThreshold::MinimumThreshold, 0.0f);
  }
};

}  // namespace zelk
