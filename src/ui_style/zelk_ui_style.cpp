/*
 * Loads a theme from JSON text and keeps the one the rest of the UI shares. parse() fills a theme
 * through the field table in bind(), then checks that the assets it refers to exist, and hands
 * back a theme only when both steps pass. Instance() asks the style database for the selected
 * theme the first time and holds the result until SetInstance() or ResetInstance() replaces it.
 * The database in turn calls parse() for the files it finds.
 */
#include "ui_style/zelk_ui_style.h"

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "ui_style/style_asset_reader.h"
#include "ui_style/zelk_ui_style_database.h"

namespace zelk {

namespace {
// Returned by reference so the callers can fill, replace or clear the one shared pointer. Being a
// function-local static, it is created at the first call.
std::shared_ptr<ZELKUIStyle>& current() {
  static std::shared_ptr<ZELKUIStyle> theme;
  return theme;
}

// Keeps list order and duplicates, so entry i is the name of record i.
template <class R>
std::vector<std::string> namesOf(const std::vector<R>& records) {
  std::vector<std::string> out;
  out.reserve(records.size());
  for (const R& r : records) out.push_back(r.stylename);
  return out;
}

// Fonts are plain resource paths, and a sprite or clip that is missing still reads (logged, as a
// scene allows): check them here, so a record naming one that does not exist fails the load.
bool referencesExist(const std::string& file, const ZELKUIStyle& theme) {
  // A failure clears this flag but does not stop the checks, so one load reports each missing
  // reference it meets.
  bool ok = true;
  auto fail = [&](const std::string& list, size_t i, const std::string& name, const std::string& field,
                  const std::string& what, const std::string& path) {
    logError(file, ": ", list, "[", i, "] \"", name, "\".", field, ": ", what, " \"", path, "\" does not exist");
    ok = false;
  };
  auto sprite = [&](const std::string& list, size_t i, const std::string& name, const std::string& field,
                    const Sprite& s) {
    // An empty path means no sprite was chosen and passes. A path without a loaded asset is the
    // failing case.
    if (!s.texture.path.empty() && !s.texture.asset) fail(list, i, name, field, "sprite", s.texture.path);
  };
  for (size_t i = 0; i < theme.TextStyles.size(); ++i) {
    const auto& r = theme.TextStyles[i];
    if (!r.font.empty() && !Files::resourceExists(r.font)) fail("TextStyles", i, r.stylename, "font", "font", r.font);
  }
  for (size_t i = 0; i < theme.ImageStyles.size(); ++i)
    sprite("ImageStyles", i, theme.ImageStyles[i].stylename, "sourceImage", theme.ImageStyles[i].sourceImage);
  auto sound = [&](const std::string& list, size_t i, const std::string& name, const std::string& field,
                   const ZELKUISoundEffectSource& s) {
    if (!s.Clip.path.empty() && !s.Clip.asset) fail(list, i, name, field + ".Clip", "clip", s.Clip.path);
    if (!s.Mixer.path.empty() && !s.Mixer.asset) fail(list, i, name, field + ".Mixer", "mixer group", s.Mixer.path);
  };
  for (size_t i = 0; i < theme.InputFieldStyles.size(); ++i)
    sound("InputFieldStyles", i, theme.InputFieldStyles[i].stylename, "onEndEdit", theme.InputFieldStyles[i].onEndEdit);
  for (size_t i = 0; i < theme.ScrollViewFieldStyles.size(); ++i)
    sound("ScrollViewFieldStyles", i, theme.ScrollViewFieldStyles[i].stylename, "onValueChange",
          theme.ScrollViewFieldStyles[i].onValueChange);
  // Generic over the record type: the lists passed below share the sound and the three state
  // sprites under the same field names. Input fields come through here as well as through the
  // onEndEdit check above, since they carry both sounds.
  auto selectables = [&](const std::string& list, const auto& records) {
    for (size_t i = 0; i < records.size(); ++i) {
      const auto& r = records[i];
      sound(list, i, r.stylename, "Sound.eventSoundSource", r.Sound.eventSoundSource);
      sprite(list, i, r.stylename, "HighlitedSprite", r.HighlitedSprite);
      sprite(list, i, r.stylename, "PressedSprite", r.PressedSprite);
      sprite(list, i, r.stylename, "DisabledSprite", r.DisabledSprite);
    }
  };
  selectables("ButtonStyles", theme.ButtonStyles);
  selectables("ToggleStyles", theme.ToggleStyles);
  selectables("SliderStyles", theme.SliderStyles);
  selectables("ScrollBarStyles", theme.ScrollBarStyles);
  selectables("DropDownStyles", theme.DropDownStyles);
  selectables("InputFieldStyles", theme.InputFieldStyles);
  // Option images sit one level deeper, so the message carries both positions: the first option of
  // the third record is reported as DropDownStyles[2] with field optionsList[0].image.
  for (size_t i = 0; i < theme.DropDownStyles.size(); ++i)
    for (size_t o = 0; o < theme.DropDownStyles[i].optionsList.size(); ++o)
      sprite("DropDownStyles", i, theme.DropDownStyles[i].stylename, "optionsList[" + std::to_string(o) + "].image",
             theme.DropDownStyles[i].optionsList[o].image);
  return ok;
}
}  // namespace

void ZELKUIStyle::bind(RecordBuilder<ZELKUIStyle>& b) {
  // These strings are the keys used in the stored JSON, so renaming one makes existing theme files
  // fail to load.
  b.field("selectedUIControls", &ZELKUIStyle::selectedUIControls, int(UIComponentType_Text))
      .field("PlacementStyles", &ZELKUIStyle::PlacementStyles)
      .field("ImageStyles", &ZELKUIStyle::ImageStyles)
      .field("TextStyles", &ZELKUIStyle::TextStyles)
      .field("ButtonStyles", &ZELKUIStyle::ButtonStyles)
      .field("ToggleStyles", &ZELKUIStyle::ToggleStyles)
      .field("SliderStyles", &ZELKUIStyle::SliderStyles)
      .field("ScrollBarStyles", &ZELKUIStyle::ScrollBarStyles)
      .field("DropDownStyles", &ZELKUIStyle::DropDownStyles)
      .field("InputFieldStyles", &ZELKUIStyle::InputFieldStyles)
      .field("ScrollViewFieldStyles", &ZELKUIStyle::ScrollViewFieldStyles);
}

// The refresh has to come before GetSelectedStyle(), which returns null while no themes are
// listed. The empty fallback is stored too, so later calls return that same object instead of
// scanning the resources again.
std::shared_ptr<ZELKUIStyle> ZELKUIStyle::Instance() {
  auto& theme = current();
  if (!theme) {
    ZELKUIStyleDatabase& db = ZELKUIStyleDatabase::Instance();
    db.RefreshDatabase();
    theme = db.GetSelectedStyle();
    if (!theme) {
      logInfo("Creating Arrays 2");
      theme = std::make_shared<ZELKUIStyle>();
    }
  }
  return theme;
}

// Passing null has the same effect as ResetInstance(): the next Instance() call goes back to the
// database.
void ZELKUIStyle::SetInstance(std::shared_ptr<ZELKUIStyle> theme) { current() = std::move(theme); }
void ZELKUIStyle::ResetInstance() { current().reset(); }

std::string ZELKUIStyle::GetStylesDirectoryFullPath() { return Files::dataPath(styleAbsolutePath); }

// Reads the lists of this object, unlike the Get...Styles() accessors, which go through
// Instance().
std::vector<std::string> ZELKUIStyle::recordNames(int type) const {
  switch (type) {
    case UIComponentType_Placement: return namesOf(PlacementStyles);
    case UIComponentType_Text: return namesOf(TextStyles);
    case UIComponentType_Image: return namesOf(ImageStyles);
    case UIComponentType_Button: return namesOf(ButtonStyles);
    case UIComponentType_Toggle: return namesOf(ToggleStyles);
    case UIComponentType_Slider: return namesOf(SliderStyles);
    case UIComponentType_ScrollBar: return namesOf(ScrollBarStyles);
    case UIComponentType_DropDown: return namesOf(DropDownStyles);
    case UIComponentType_InputField: return namesOf(InputFieldStyles);
    case UIComponentType_ScrollView: return namesOf(ScrollViewFieldStyles);
    default: return {};
  }
}

// The references are checked only after a successful read, because a partly filled theme would
// give misleading results.
std::shared_ptr<ZELKUIStyle> ZELKUIStyle::parse(const std::string& file, const std::string& text) {
  auto theme = std::make_shared<ZELKUIStyle>();
  StyleAssetReader reader(file);
  if (!reader.read(text, "ZELKUIStyle", recordTypeOf<ZELKUIStyle>(), theme.get())) return nullptr;
  if (!referencesExist(file, *theme)) return nullptr;
  // The name is the last path part without its extension: "a/b/Dark.json" has its last slash at 3,
  // leaving "Dark.json", and dropping 5 characters gives "Dark". A path without a slash is taken
  // from position 0, and a file called just ".json" keeps its name rather than ending up empty.
  const size_t slash = file.find_last_of('/');
  std::string stem = file.substr(slash == std::string::npos ? 0 : slash + 1);
  if (stem.size() > 5 && stem.ends_with(".json")) stem.resize(stem.size() - 5);
  theme->name = stem;
  return theme;
}

}  // namespace zelk
