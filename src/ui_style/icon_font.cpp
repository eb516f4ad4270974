/*
 * Turns the icon metadata file into glyph records and serves them in two ways. GetIcons reads and
 * filters the whole file on each call, which suits the browser: RefreshIcons takes the full match
 * list from it and keeps one page. FindIcon answers single-name lookups from an index that it
 * rebuilds through GetIcons when the file's text or folder changes. The two components at the end
 * work on their own object: one copies a tapped swatch's colour and name to other elements, the
 * other sets an image's alpha hit threshold.
 */
#include "ui_style/icon_font.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

namespace zelk {

namespace {
// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes from 0x80 up would be where char is signed.
std::string lowerCase(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}
}  // namespace

IconFontDAL& IconFontDAL::GetInstance() {
  static IconFontDAL instance;
  return instance;
}

std::vector<IconFontGlyph> IconFontDAL::GetIcons(const std::optional<std::string>& styleName,
                                                 const std::optional<std::string>& searchString) const {
  std::vector<IconFontGlyph> out;
  std::error_code ec;
  // The size is checked before reading, so an oversized file is never loaded into memory. The
  // error_code overload reports a missing file through ec instead of throwing.
  const auto size = std::filesystem::file_size(Files::resourcePath(kMetadataPath), ec);
  if (ec) {
    logError("Icon metadata \"", kMetadataPath, "\" not found (run the build: it is made from fonts-font-awesome)");
    return out;
  }
  if (size > kMaxMetadataBytes) {
    logError("Icon metadata \"", kMetadataPath, "\" is ", size, " bytes, more than the ", kMaxMetadataBytes,
             " allowed; no icons");
    return out;
  }
  auto text = Files::readResource(kMetadataPath);
  // Ordered: results come in file order.
  auto root = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
  // Parsing runs with exceptions off, so malformed text comes back as a discarded value and has to
  // be tested for here.
  if (!text || root.is_discarded() || !root.is_object()) {
    logError("Icon metadata \"", kMetadataPath, "\" is not a JSON object of icons; no icons");
    return out;
  }
  const std::string search = searchString ? lowerCase(*searchString) : "";
  for (auto it = root.begin(); it != root.end(); ++it) {
    const nlohmann::ordered_json& icon = it.value();
    auto unicode = icon.is_object() ? icon.find("unicode") : icon.end();
    if (!icon.is_object() || unicode == icon.end() || !unicode->is_string()) {
      logWarning("Icon metadata \"", kMetadataPath, "\": icon \"", it.key(), "\" has no \"unicode\" text; skipped");
      continue;
    }
    const std::string label = icon.value("label", std::string());
    auto styles = icon.find("styles");
    if (styles == icon.end() || !styles->is_array()) continue;
    // An icon with styles "solid" and "regular" gives two records that differ only in style; with
    // the filter "solid" it gives one.
    for (const auto& s : *styles) {
      if (!s.is_string()) continue;
      const std::string style = s.get<std::string>();
      if (styleName && style != *styleName) continue;
      if (!search.empty() && lowerCase(label).find(search) == std::string::npos &&
          lowerCase(it.key()).find(search) == std::string::npos)
        continue;
      out.push_back({label, it.key(), unicode->get<std::string>(), style});
    }
  }
  return out;
}

IconFontDAL::Lookup IconFontDAL::FindIcon(const std::string& name, const std::string& style) const {
  struct Index {
    std::string key;  // the folder and the whole text indexed (a file rewritten in place counts)
    bool read = false;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> icons;  // name: (style, code point)
  };
  // One index is shared by all callers and lives as long as the process.
  static Index index;
  std::error_code ec;
  const auto size = std::filesystem::file_size(Files::resourcePath(kMetadataPath), ec);
  // The newline makes the key non-empty whatever happens to the file, so the first call always
  // differs from the fresh index and builds it. A missing or oversized file gets its own marker,
  // so that failure is remembered too and not logged again at every lookup.
  std::string key = Files::resourceDir() + "\n";
  if (ec) key += "missing";
  else if (size > kMaxMetadataBytes) key += "huge " + std::to_string(size);
  else if (auto text = Files::readResource(kMetadataPath)) key += *text;
  if (key != index.key) {
    // Parsing is what costs (a screen looks up dozens of icons); reading the text again is cheap.
    index = Index{std::move(key), false, {}};
    const std::vector<IconFontGlyph> all = GetIcons(std::nullopt, std::nullopt);  // logs why there are none
    // Metadata that yields no icon at all counts as unread, so callers then don't blame the icon's
    // name.
    index.read = !all.empty();
    // Styles are appended in file order, so a lookup with an empty style gets the first one the
    // file lists for that icon.
    for (const IconFontGlyph& g : all) index.icons[g.name].emplace_back(g.style, g.unicode);
  }
  Lookup out;
  out.metadataRead = index.read;
  if (auto it = index.icons.find(name); it != index.icons.end())
    for (const auto& [s, unicode] : it->second)
      if (style.empty() || s == style) {
        out.unicode = unicode;
        break;
      }
  return out;
}

void IconFontBrowser::bind(TypeBuilder<IconFontBrowser>& b) {
  using B = IconFontBrowser;
  b.field("SearchIcon", &B::SearchIcon, std::string())
      .field("totalSearchIconResults", &B::totalSearchIconResults, 0)
      .field("styles", &B::styles, std::vector<std::string>{"all styles", "regular", "solid", "brands"})
      .field("perPageValues", &B::perPageValues, std::vector<std::string>{"25", "50", "75", "100"})
      .field("selectedPageNo", &B::selectedPageNo, 1)
      .field("selectedStyleIndex", &B::selectedStyleIndex, 0)
      .field("selectedPerPageIndex", &B::selectedPerPageIndex, 0)
      .field("overrideFontAsset", &B::overrideFontAsset, true)
      .field("AllStylesFontAsset", &B::AllStylesFontAsset, std::string())
      .field("RegularFontAsset", &B::RegularFontAsset, std::string())
      .field("SolidFontAsset", &B::SolidFontAsset, std::string())
      .field("BrandsFontAsset", &B::BrandsFontAsset, std::string())
      .method("ResetIconsPaging", &B::ResetIconsPaging)
      .method("RefreshIcons", &B::RefreshIcons)
      .method("RefreshAll", &B::RefreshAll);
}

std::string IconFontBrowser::GetSelectedStyle() const {
  // The index is a bound field and can hold any number, so it is checked for a negative value
  // before the cast to size_t.
  if (selectedStyleIndex < 0 || size_t(selectedStyleIndex) >= styles.size()) return "";
  return styles[size_t(selectedStyleIndex)];
}

std::string IconFontBrowser::GetFontAssetWithSelectedStyle() const {
  const std::string s = GetSelectedStyle();
  if (s == "all styles") return AllStylesFontAsset;
  if (s == "regular") return RegularFontAsset;
  if (s == "brands") return BrandsFontAsset;
  if (s == "solid") return SolidFontAsset;
  return "";
}

int IconFontBrowser::GetSelectedPerPage() const {
  if (selectedPerPageIndex < 0 || size_t(selectedPerPageIndex) >= perPageValues.size()) return 0;
  char* end = nullptr;
  const std::string& v = perPageValues[size_t(selectedPerPageIndex)];
  const long n = std::strtol(v.c_str(), &end, 10);
  // The whole entry must be a number: "25" gives 25, while "25x" stops strtol at the x and gives
  // 0. Larger values are capped, so "250000" gives 100000 and the result fits an int.
  return v.empty() || *end || n <= 0 ? 0 : int(std::min(n, 100000L));
}

void IconFontBrowser::RefreshIcons() {
  const std::string style = GetSelectedStyle();
  std::optional<std::string> filter, search;
  if (style != "all styles") filter = style;
  if (!SearchIcon.empty()) search = SearchIcon;
  const auto results = IconFontDAL::GetInstance().GetIcons(filter, search);
  // The total counts the matches of all pages and is set before the early returns below. Icons is
  // cleared before them too, so a bad page size or page number leaves an empty page, not the
  // previous one.
  totalSearchIconResults = int(results.size());
  Icons.clear();
  const int perPage = GetSelectedPerPage();
  if (perPage <= 0) {
    logError("IconFontBrowser on \"", object().path(), "\": page size \"",
             selectedPerPageIndex >= 0 && size_t(selectedPerPageIndex) < perPageValues.size()
                 ? perPageValues[size_t(selectedPerPageIndex)]
                 : std::string("?"),
             "\" is not a positive number");
    return;
  }
  // A page beyond the results (or before the first) shows nothing rather than reading outside.
  const long start = long(selectedPageNo - 1) * perPage;
  if (start < 0 || start >= long(results.size())) return;
  // The last page may be short: with 60 results and 25 per page, page 3 starts at 50 and takes
  // min(25, 10) = 10 icons. Page 4 would start at 75 and has already returned above.
  const long count = std::min<long>(perPage, long(results.size()) - start);
  Icons.assign(results.begin() + start, results.begin() + start + count);
}

void ColorPick::start() {
  const auto& children = object().children();
  for (size_t i = 0; i < children.size(); ++i) {
    if (auto* b = children[i]->getComponent<Button>()) {
      // The listener keeps the child's position, not the child itself. ColorSelected looks it up
      // again at the tap, so reordering the children after start changes which swatch a button
      // picks.
      const int index = int(i);
      b->onClick.addListener([this, index](const Variant&) { ColorSelected(index); });
    }
    logInfo("Index i ", i);
  }
}

void ColorPick::ColorSelected(int index) {
  logInfo("Color Selected Index ", index);
  const auto& children = object().children();
  // This method is also bound by name, so the index need not come from the listeners above; the
  // check also covers children removed since start.
  if (index < 0 || size_t(index) >= children.size()) return;
  SceneObject* swatch = children[size_t(index)];
  if (Image* wall = Wall.get())
    if (auto* img = swatch->getComponent<Image>()) wall->color = img->color;
  // Name is updated independently of Wall: a swatch without an image leaves the wall's colour
  // alone but still shows its name.
  if (Text* name = Name.get()) name->text = swatch->name();
}

void ColorPick::ColorSelectedNoIndex() { logInfo("Color Selected"); }

void ImageAlphaHitThreshold::start() {
  theButton = Ref<Image>(getComponent<Image>());
  if (Image* i = theButton.get()) i->alphaHitTestMinimumThreshold = 0.5f;
}

}  // namespace zelk
