#pragma once
// The main menu's panels, sound toggle, control schemes, coin labels, level entry and rewarded
// video button. Panels are shown and hidden by activating their objects; only a level entry
// changes scene.
//
// On its first frame the menu restores the sound ("SoundOFF" non-zero: listener volume 0) and
// marks the stored control scheme ("Controls"); it never writes the vehicle package's steering
// settings then: they change only when a scheme button is pressed.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zelk {

inline constexpr const char* kSoundOffKey = "SoundOFF";
inline constexpr const char* kControlsKey = "Controls";

class MainMenuSceneHandler : public Component {
  ZELK_COMPONENT(MainMenuSceneHandler)
 public:
  std::vector<ObjectRef> controls;  // one button per scheme 0, 1, 2; child 0 of each is its marker
  ObjectRef sounds;                 // the scene's SoundController object (button click)
  ObjectRef CompanyProfile;
  ObjectRef MainMenu;
  ObjectRef VehicleSelection;
  ObjectRef LevelSelection;
  ObjectRef SettingsDialog;
  Ref<Image> Sound;  // sound toggle button image
  Sprite SoundOn, SoundOff;
  ObjectRef BlackOut;
  Ref<Text> TotalIncome, TotalIncome2;  // coin balance labels

  void start() override;
  void update() override;

  void PlayBtnPressed();
  void GarageButtonPressed();
  void CompanyProfileButtonPressed();
  void BackToMainMenu();
  void SettingsBtnPressed();
  void closeSettings();
  void LevelSelectionPressed();
  void BackToVehicleSelection();
  void BackToStartingScreen();
  void StartGamePlay();
  void UI_Controls();
  void SteeringControls();
  void AccelerometerControls();
  void SoundSettings();
  void SelectLevel(int i);
  void WatchVideoAd();
  // Marks the stored scheme: child 0 of controls[i] is active exactly when i is the scheme.
  void GameControls();

  static void bind(TypeBuilder<MainMenuSceneHandler>& b);

 private:
  void chooseScheme(int scheme);
  void showSound(bool on);
  int shownCoins_ = -1;
};

}  // namespace zelk
