/*
 * Drives the main menu from stored preferences and button presses. The start method restores
 * sound, quality level and scheme markers, and update keeps the coin labels in step with the
 * stored balance. Button methods switch panels by activating objects, or write a preference and
 * then refresh what the menu shows from it. The preferences hold the lasting state; the component
 * itself remembers only the last balance shown.
 */
#include "app/main_menu_scene_handler.h"

#include "ads/ad_initializer.h"
#include "app/menu_steps.h"
#include "app/settings_widgets.h"
#include "app/zelk_application.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"
#include "platform/vehicle/steering_settings.h"

namespace zelk {

namespace {
// Scheme numbers run from 0 to kSchemeCount - 1 and are also positions in the controls list.
constexpr int kSchemeCount = 3;  // on-screen buttons, steering wheel, tilt
}

void MainMenuSceneHandler::bind(TypeBuilder<MainMenuSceneHandler>& b) {
  using M = MainMenuSceneHandler;
  b.field("controls", &M::controls).required()
      .field("sounds", &M::sounds)
      .field("CompanyProfile", &M::CompanyProfile)
      .field("MainMenu", &M::MainMenu).required()
      .field("VehicleSelection", &M::VehicleSelection).required()
      .field("LevelSelection", &M::LevelSelection).required()
      .field("SettingsDialog", &M::SettingsDialog).required()
      .field("Sound", &M::Sound)
      .field("SoundOn", &M::SoundOn)
      .field("SoundOff", &M::SoundOff)
      .field("BlackOut", &M::BlackOut).required()
      .field("TotalIncome", &M::TotalIncome)
      .field("TotalIncome2", &M::TotalIncome2)
      .method("PlayBtnPressed", &M::PlayBtnPressed)
      .method("GarageButtonPressed", &M::GarageButtonPressed)
      .method("CompanyProfileButtonPressed", &M::CompanyProfileButtonPressed)
      .method("BackToMainMenu", &M::BackToMainMenu)
      .method("SettingsBtnPressed", &M::SettingsBtnPressed)
      .method("closeSettings", &M::closeSettings)
      .method("LevelSelectionPressed", &M::LevelSelectionPressed)
      .method("BackToVehicleSelection", &M::BackToVehicleSelection)
      .method("BackToStartingScreen", &M::BackToStartingScreen)
      .method("StartGamePlay", &M::StartGamePlay)
      .method("UI_Controls", &M::UI_Controls)
      .method("SteeringControls", &M::SteeringControls)
      .method("AccelerometerControls", &M::AccelerometerControls)
      .method("SoundSettings", &M::SoundSettings)
      .method("SelectLevel", &M::SelectLevel)
      .method("WatchVideoAd", &M::WatchVideoAd)
      .method("GameControls", &M::GameControls);
}

void MainMenuSceneHandler::start() {
  // The preference records "off", so a value of 0 means that sound is on.
  const bool muted = prefs().getInt(kSoundOffKey) != 0;
  AudioListener::setVolume(muted ? 0.0f : 1.0f);
  showSound(!muted);
  applyStoredQualityLevel(prefs());
  GameControls();
}

void MainMenuSceneHandler::update() {
  // The balance is polled, so a change made to "TotalCoins" elsewhere shows up without anyone
  // telling this class.
  const int coins = prefs().getInt("TotalCoins");
  // shownCoins_ starts at -1, so a first balance of 0 still counts as a change and fills the
  // labels.
  if (coins == shownCoins_) return;  // the labels are rebuilt only when the balance changes
  shownCoins_ = coins;
  const std::string text = std::to_string(coins);
  if (Text* t = TotalIncome.get()) t->text = text;
  if (Text* t = TotalIncome2.get()) t->text = text;
}

void MainMenuSceneHandler::showSound(bool on) {
  if (Image* img = Sound.get()) img->sprite = on ? SoundOn : SoundOff;
}

void MainMenuSceneHandler::GameControls() {
  const int scheme = storedChoice(kControlsKey, 0, kSchemeCount - 1, 0);
  // A button is matched to its scheme by position alone, so the list must stay in the order of the
  // scheme numbers. An empty entry is skipped without shifting the others: with scheme 2 stored,
  // only the marker of controls[2] is active.
  for (size_t i = 0; i < controls.size(); ++i) {
    SceneObject* button = controls[i].get();
    if (!button) continue;
    if (SceneObject* marker = button->child(0)) marker->setActive(int(i) == scheme);
    else logError("MainMenuSceneHandler: control button \"", button->path(), "\" has no marker child");
  }
}

// Shared path of the three scheme buttons: applies the scheme to the steering settings, stores it
// and redraws the markers.
void MainMenuSceneHandler::chooseScheme(int scheme) {
  playClick(sounds);
  SteeringSettings::shared().applyControlScheme(scheme);
  // Must come before GameControls, which reads the scheme back from the preferences and would
  // otherwise mark the previous one.
  prefs().setInt(kControlsKey, scheme);
  GameControls();
}

void MainMenuSceneHandler::UI_Controls() { chooseScheme(0); }
void MainMenuSceneHandler::SteeringControls() { chooseScheme(1); }
void MainMenuSceneHandler::AccelerometerControls() { chooseScheme(2); }

void MainMenuSceneHandler::SoundSettings() {
  playClick(sounds);
  // The mute is the listener volume: it silences every sound of the game, the click included.
  if (prefs().getInt(kSoundOffKey) != 0) {
    // Preference, listener volume and button image change together in both branches, so the state
    // restored by start on the next entry matches what the player last saw and heard.
    prefs().setInt(kSoundOffKey, 0);
    AudioListener::setVolume(1);
    showSound(true);
  } else {
    prefs().setInt(kSoundOffKey, 1);
    AudioListener::setVolume(0);
    showSound(false);
  }
}

void MainMenuSceneHandler::PlayBtnPressed() {
  playClick(sounds);
  setShown(MainMenu, false);
  setShown(VehicleSelection, true);
  setShown(BlackOut, true);
  AdInitializer::ShowStartButtonPressAdd();
}

// Makes the same panel change as PlayBtnPressed, but without the click sound and the advert.
void MainMenuSceneHandler::GarageButtonPressed() {
  setShown(MainMenu, false);
  setShown(VehicleSelection, true);
  setShown(BlackOut, true);
}

void MainMenuSceneHandler::CompanyProfileButtonPressed() { setShown(CompanyProfile, true); }

// Hides both selection panels, so it works from either one; hiding a panel that is already hidden
// changes nothing.
void MainMenuSceneHandler::BackToMainMenu() {
  playClick(sounds);
  setShown(MainMenu, true);
  setShown(LevelSelection, false);
  setShown(VehicleSelection, false);
  setShown(BlackOut, true);
}

// The dialog opens over the current panel, which stays active, so closeSettings has only the
// dialog to hide and no earlier panel to bring back.
void MainMenuSceneHandler::SettingsBtnPressed() {
  playClick(sounds);
  setShown(BlackOut, true);
  setShown(SettingsDialog, true);
}

void MainMenuSceneHandler::closeSettings() {
  playClick(sounds);
  setShown(SettingsDialog, false);
}

void MainMenuSceneHandler::LevelSelectionPressed() {
  playClick(sounds);
  setShown(MainMenu, false);
  setShown(LevelSelection, true);
}

void MainMenuSceneHandler::BackToVehicleSelection() {
  playClick(sounds);
  setShown(BlackOut, true);
  setShown(VehicleSelection, true);
}

void MainMenuSceneHandler::BackToStartingScreen() {
  playClick(sounds);
  setShown(MainMenu, false);
  setShown(BlackOut, true);
}

// Changes panels and preferences only; the scene change to the game is made in SelectLevel.
void MainMenuSceneHandler::StartGamePlay() {
  setShown(MainMenu, true);
  // Written only when the key is missing, so a value stored earlier under it is kept.
  if (!prefs().hasKey("FirstTime")) prefs().setInt("FirstTime", 1);
  playClick(sounds);
  setShown(BlackOut, true);
}

// "SelectedState" only records the choice; the level scene plays "SelectedLevel".
void MainMenuSceneHandler::SelectLevel(int i) {
  // Stored before the load is requested, so the choice is already recorded when the scene changes.
  prefs().setInt("SelectedState", i);
  ZELKApplication::LoadLevel(reachableScene("GamePlay", "MainMenuSceneHandler.SelectLevel"));
}

void MainMenuSceneHandler::WatchVideoAd() { AdInitializer::ShowDirectAdsIncentivizedGetCoins(); }

}  // namespace zelk
