#pragma once
// Theme asset: ten ordered lists of style records, one per kind of UI element. A record's
// position in its list is what the elements that use it name (ZELKUIStyleApply). The current
// theme (`Instance`) comes from the style database on first use (zelk_ui_style_database.h).
//
// Stored as JSON text in the packaged resources (folder "ZELKUIStylingDatabase"):
//   { "format": 1, "type": "ZELKUIStyle", "selectedUIControls": 1, "TextStyles": [ {...} ], ... }
// A wrong field or type, or a sprite, font or clip that does not exist, fails the load naming
// the file, the record and the field.
#include <memory>
#include <string>
#include <vector>

#include "ui_style/style_records.h"

namespace zelk {

class ZELKUIStyle {
 public:
  static constexpr const char* styleAssetName = "ZELK UI Styling";
  static constexpr const char* styleAbsolutePath = "ZELKAds/ZELKAdsEditorUI/ZELKUIStyle/Resources/ZELKUIStylingDatabase";
  static constexpr const char* styleResourcesRelativePath = "ZELKUIStylingDatabase";
  static constexpr const char* styleExtension = ".json";

  std::string name;  // asset name (file name without extension)
  int selectedUIControls = UIComponentType_Text;
  std::vector<ZELKUIStyleComponentPlacement> PlacementStyles;
  std::vector<ZELKUIStyleComponentImage> ImageStyles;
  std::vector<ZELKUIStyleComponentText> TextStyles;
  std::vector<ZELKUIStyleComponentButton> ButtonStyles;
  std::vector<ZELKUIStyleComponentToggle> ToggleStyles;
  std::vector<ZELKUIStyleComponentSlider> SliderStyles;
  std::vector<ZELKUIStyleComponentScrollBar> ScrollBarStyles;
  std::vector<ZELKUIStyleComponentDropDown> DropDownStyles;
  std::vector<ZELKUIStyleComponentInputField> InputFieldStyles;
  std::vector<ZELKUIStyleComponentScrollView> ScrollViewFieldStyles;

  // The current theme; on first use the database's selected one, else a new empty theme.
  static std::shared_ptr<ZELKUIStyle> Instance();
  static void SetInstance(std::shared_ptr<ZELKUIStyle> theme);
  static void ResetInstance();  // forgets the current theme (tests, the style command)

  static std::string GetStylesDirectoryFullPath();
  // Lists of the current theme (not of the object they are called on).
  std::vector<ZELKUIStyleComponentPlacement>& GetPlacementStyles() { return Instance()->PlacementStyles; }
  std::vector<ZELKUIStyleComponentText>& GetTextStyles() { return Instance()->TextStyles; }
  std::vector<ZELKUIStyleComponentImage>& GetImageStyles() { return Instance()->ImageStyles; }
  std::vector<ZELKUIStyleComponentButton>& GetButtonStyles() { return Instance()->ButtonStyles; }
  std::vector<ZELKUIStyleComponentToggle>& GetToggleStyles() { return Instance()->ToggleStyles; }
  std::vector<ZELKUIStyleComponentSlider>& GetSliderStyles() { return Instance()->SliderStyles; }
  std::vector<ZELKUIStyleComponentScrollBar>& GetScrollBarStyles() { return Instance()->ScrollBarStyles; }
  std::vector<ZELKUIStyleComponentDropDown>& GetDropDownStyles() { return Instance()->DropDownStyles; }
  std::vector<ZELKUIStyleComponentInputField>& GetInputFieldStyles() { return Instance()->InputFieldStyles; }
  std::vector<ZELKUIStyleComponentScrollView>& GetScrollViewFieldStyles() { return Instance()->ScrollViewFieldStyles; }
  void AddPlacementStyle(ZELKUIStyleComponentPlacement r) { GetPlacementStyles().push_back(std::move(r)); }
  void AddTextStyle(ZELKUIStyleComponentText r) { GetTextStyles().push_back(std::move(r)); }
  void AddImageStyle(ZELKUIStyleComponentImage r) { GetImageStyles().push_back(std::move(r)); }
  void AddButtonStyle(ZELKUIStyleComponentButton r) { GetButtonStyles().push_back(std::move(r)); }
  void AddToggleStyle(ZELKUIStyleComponentToggle r) { GetToggleStyles().push_back(std::move(r)); }
  void AddSliderStyle(ZELKUIStyleComponentSlider r) { GetSliderStyles().push_back(std::move(r)); }
  void AddScrollBarStyle(ZELKUIStyleComponentScrollBar r) { GetScrollBarStyles().push_back(std::move(r)); }
  void AddDropDownStyle(ZELKUIStyleComponentDropDown r) { GetDropDownStyles().push_back(std::move(r)); }
  void AddInputFieldStyle(ZELKUIStyleComponentInputField r) { GetInputFieldStyles().push_back(std::move(r)); }
  void AddScrollViewStyle(ZELKUIStyleComponentScrollView r) { GetScrollViewFieldStyles().push_back(std::move(r)); }
  int GetSelectedUIControls() { return Instance()->selectedUIControls; }
  void SetSelectedUIControls(int v) { Instance()->selectedUIControls = v; }
  void DirtyEditor() {}

  // Names of the records of kind `type` in list order (empty for an unknown kind).
  std::vector<std::string> recordNames(int type) const;

  // Reads a theme from JSON text; null after logging every problem, each naming `file`, the
  // record and the field.
  static std::shared_ptr<ZELKUIStyle> parse(const std::string& file, const std::string& text);

  static void bind(RecordBuilder<ZELKUIStyle>& b);
};

}  // namespace zelk
