#pragma once
// The player's transport company: a company name, a driver name, a driver picture (avatar) and a
// company logo, kept in the preference store. On the first start (no driver name yet) the
// editing screen opens; the main menu's badge shows the stored values every frame and the
// profile panel shows them with a few statistics.
//
// Pickers preview a picture at once (SelectLogo / SelectAvatar) and store it only with their
// choose button. A stored picture index outside the lists, or negative, shows picture 0 (one log
// line per key); a list without pictures leaves the images as they are.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "vehicle/sound_controllers.h"

namespace zelk {

inline constexpr const char* kCompanyNameKey = "CompanyName";
inline constexpr const char* kDriverNameKey = "DriverName";
inline constexpr const char* kSelectedAvatarKey = "SelectedAvatar";
inline constexpr const char* kSelectedLogoKey = "SelectedLogo";

class CompanyInfo : public Component {
  ZELK_COMPONENT(CompanyInfo)
 public:
  Ref<SoundController> sound;
  std::vector<Sprite> Logo_Sprites, Avatar_Sprites;
  Ref<Text> OwnerName, CompanyName;
  Ref<Image> DriverAvatar, CompanyLogo;
  ObjectRef EditScreen, Profile, LogoSelection, AvatarSelection, MainEditingInfo, SettingDailogue;
  Ref<Image> Logo, Avatar;
  Ref<InputField> companyName, DriverName;
  Ref<Text> TotalVehicles, TotalLevels, TotalIncome;
  int selectedAvatar = 0, selectedLogo = 0;
  ObjectRef Dialog;
  Ref<Image> DriverAvatarInMM, LogoImageInMM;
  Ref<Text> CompanyNameInMM, OwnerNameInMM;

  void start() override;
  void update() override;

  void CompanyProfilePressed();
  void EditButtonPressed();
  void closeCompanyScreen();
  void LogoSelectionButtonPressed();
  void AvatarSelectionButtonPressed();
  void MM_LogoSelectionButtonPressed();
  void MM_AvatarSelectionButtonPressed();
  void SelectLogo(int i);
  void SelectAvatar(int i);
  void ChooseLogo();
  void ChooseAvatar();
  void OnEndEditString_CompanyName();
  void OnEndEditString_DriverName();
  void Close();
  void AllBusSettings() {}
  void LogoSettings(int) {}

  static void bind(TypeBuilder<CompanyInfo>& b);

 private:
  void click();
  void loadProfile();
  void showStoredPictures(Image* avatar, Image* logo);
  // The stored index of `key`, or 0 when it is not an entry of `list` (logged once per key).
  int storedIndex(const char* key, const std::vector<Sprite>& list, bool& warned);
  bool warnedAvatar_ = false, warnedLogo_ = false;
};

}  // namespace zelk
