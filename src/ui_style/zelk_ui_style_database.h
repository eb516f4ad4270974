#pragma once
// The style database: lists every theme asset of the packaged resources and remembers which one
// is selected. Stored as JSON text at the root of the resources,
// "ZELK UI Styling Database.json": { "format": 1, "type": "ZELKUIStyleDatabase",
// "selectedStyleIndex": 0 }. Themes are the files of the resource tree whose "type" is
// "ZELKUIStyle", in order of their asset name, so an index means the same theme between runs.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui_style/zelk_ui_style.h"

namespace zelk {

class ZELKUIStyleDatabase {
 public:
  static constexpr const char* styleAssetName = "ZELK UI Styling Database";
  static constexpr const char* styleAbsolutePath = "ZELKAds/ZELKAdsEditorUI/ZELKUIStyle/Resources";
  static constexpr const char* styleResourcesRelativePath = "";
  static constexpr const char* styleExtension = ".json";

  int selectedStyleIndex = 0;
  std::optional<std::vector<std::string>> AllFileNamesOnlyInDirectory;  // absent until the first refresh
  std::optional<std::vector<std::shared_ptr<ZELKUIStyle>>> allstyles;

  // The database in use, loaded on first use; an empty one when the asset is missing or unusable.
  static ZELKUIStyleDatabase& Instance();
  static void ResetInstance();

  void RefreshDatabase();
  std::shared_ptr<ZELKUIStyle> GetSelectedStyle() const;  // null: index outside, or no refresh yet
  void ApplySelectedZELKUIStyle() const;
  int GetSelectedStyleIndex() const { return selectedStyleIndex; }
  void SetSelectedStyleIndex(int v) { selectedStyleIndex = v; }
  void SetSelectedStyleIndexWithStyleName(const std::string& n);
  std::vector<std::string> GetAllFileNamesOnlyInDirectory() const {
    return AllFileNamesOnlyInDirectory.value_or(std::vector<std::string>{});
  }
  std::vector<std::shared_ptr<ZELKUIStyle>> GetAllStyles() const {
    return allstyles.value_or(std::vector<std::shared_ptr<ZELKUIStyle>>{});
  }
  static std::string GetStylesDirectoryFullPath();
  void DirtyEditor() {}

  // Resource path of the database asset, and its text for a selected index (the style command
  // writes it back).
  static std::string resourcePath();
  static std::string text(int selectedIndex);
  // Problems met by the last refresh (themes that failed to load), one line each.
  const std::vector<std::string>& loadErrors() const { return loadErrors_; }

 private:
  std::vector<std::string> loadErrors_;
};

}  // namespace zelk
