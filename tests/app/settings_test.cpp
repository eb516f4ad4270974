// The settings dialog, the quality drop-down, the volume sliders and the shared audio lookups,
// through the running engine.
#include <gtest/gtest.h>

#include "app/setting_controller.h"
#include "app/settings_widgets.h"
#include "app/zelk_utility.h"
#include "level_objects/stunt_start.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/assets.h"
#include "platform/core/event_list.h"
#include "platform/core/files.h"
#include "platform/core/scene_object.h"
#include "platform/render/quality_settings.h"
#include "platform/store/preferences.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// One scene serves all the settings tests. The drop-down has three options, so its valid indexes
// are 0 to 2. Both sliders run from -80 to 0, the decibel scale the mixer uses, so a slider value
// reaches the mixer unchanged. "BlackOut" starts inactive so that a test can see it being switched
// on.
const char* kSettingsScene = R"({ "format": 1, "objects": [
  { "name": "Ground", "components": [ { "type": "MeshRenderer", "material": "materials/concrete.json" } ] },
  { "name": "SnowCar" }, { "name": "SnowTps" }, { "name": "Ramp1" }, { "name": "Ramp2" }, { "name": "Ramp3" },
  { "name": "Dressing", "components": [ { "type": "StuntStart",
      "Green": "materials/sky_green.json", "Snow": "materials/sky_snow.json", "Desert": "materials/sky_desert.json",
      "Ground": "Ground", "GreenGroundMat": "materials/ground_green.json", "SnowGroundMat": "materials/ground_snow.json",
      "DesertGroundMat": "materials/ground_desert.json", "SnowEffectsCar": "SnowCar", "SnowEffectsTps": "SnowTps",
      "RampOne": "Ramp1", "RampTwo": "Ramp2", "RampThree": "Ramp3" } ] },
  { "name": "BlackOut", "active": false },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Dialog", "components": [ { "type": "RectTransform" },
        { "type": "SettingController", "BlackOut": "BlackOut", "SettingScreen": "Canvas/Dialog" } ], "children": [
      { "name": "Quality", "components": [ { "type": "RectTransform", "sizeDelta": [200, 40] },
          { "type": "Dropdown", "options": [ { "text": "Low" }, { "text": "Medium" }, { "text": "High" } ] },
          { "type": "QualitySettingsDropDown" } ] },
      { "name": "Music", "components": [ { "type": "RectTransform", "sizeDelta": [200, 20] },
          { "type": "Slider", "minValue": -80, "maxValue": 0 },
          { "type": "BackgroundMusicVolume", "Slide": "Canvas/Dialog/Music" } ] },
      { "name": "Effects", "components": [ { "type": "RectTransform", "sizeDelta": [200, 20] },
          { "type": "Slider", "minValue": -80, "maxValue": 0 },
          { "type": "EffectsVolume", "Slide": "Canvas/Dialog/Effects" } ] } ] } ] } ] })";

// A game with the settings scene loaded and one frame run, so the widgets have already read the
// store when a test body begins. A test that must fill the store first has to use TestGame and
// load the scene itself.
struct SettingsGame : TestGame {
  SettingsGame() {
    std::string errors;
    EXPECT_TRUE(loadText(kSettingsScene, &errors)) << errors;
    step();
  }
  // The scene again, in place of the first one (as a new run would open it).
  void reload() {
    // Only the scene objects go; the engine and its store stay. What the rebuilt widgets show
    // therefore comes from stored values and not from the old objects.
    for (SceneObject* o : engine().rootObjects()) engine().destroyImmediate(o);
    std::string errors;
    EXPECT_TRUE(loadText(kSettingsScene, &errors)) << errors;
    step();
  }
  // These accessors search the scene on each call, so they find the new objects after reload(). A
  // reference kept from before reload() would point at a destroyed component.
  SettingController& dialog() { return *find("Canvas/Dialog")->getComponent<SettingController>(); }
  Dropdown& quality() { return *find("Canvas/Dialog/Quality")->getComponent<Dropdown>(); }
  Slider& slider(const char* name) { return *find(std::string("Canvas/Dialog/") + name)->getComponent<Slider>(); }
};

float mixerParameter(const char* name) {
  // 99 lies outside the slider range of -80 to 0, so a failed read cannot pass for an expected
  // volume.
  float db = 99;
  auto mixer = Assets::load<AudioMixer>(kGameAudioMixerPath);
  EXPECT_TRUE(mixer && mixer->getFloat(name, db)) << name;
  return db;
}

}  // namespace

// Follows the level through three places that must agree: the store, the drop-down and the
// engine's quality level. The first start writes 1, a choice of 2 survives a reload, and the reset
// brings back 1.
TEST(QualitySettingsDropDown, FirstUseStoresOneSelectsItAndAStoredChoiceComesBack) {
  SettingsGame g;
  // The default of -1 shows that the key was really written, not just read with a fallback.
  EXPECT_EQ(g.store().getInt(kQualityLevelKey, -1), 1);
  EXPECT_EQ(g.quality().value, 1);
  EXPECT_EQ(QualitySettings::level(), 1);

  g.quality().SetValue(2);  // the scene binds the change to SetQualityLevel; here it is called
  g.find("Canvas/Dialog/Quality")->getComponent<QualitySettingsDropDown>()->SetQualityLevel();
  EXPECT_EQ(g.store().getInt(kQualityLevelKey), 2);
  g.reload();
  EXPECT_EQ(g.quality().value, 2);
  EXPECT_EQ(QualitySettings::level(), 2);

  g.find("Canvas/Dialog/Quality")->getComponent<QualitySettingsDropDown>()->ResetToDefault();
  EXPECT_EQ(g.quality().value, 1);
  EXPECT_EQ(g.store().getInt(kQualityLevelKey), 1);
}

TEST(QualitySettingsDropDown, AStoredLevelOutsideTheListFallsBackToTheDefaultWithALogLine) {
  // One value below and one above the valid indexes 0 to 2.
  for (int stored : {-3, 7}) {
    // A plain TestGame is used because SettingsGame loads the scene in its constructor, before the
    // bad level could be stored.
    TestGame g;
    g.store().setInt(kQualityLevelKey, stored);
    ASSERT_TRUE(g.loadText(kSettingsScene));
    g.step();
    EXPECT_EQ(g.find("Canvas/Dialog/Quality")->getComponent<Dropdown>()->value, 1) << stored;
    // The store is mended along with the display, so the bad value does not come back at the next
    // start.
    EXPECT_EQ(g.store().getInt(kQualityLevelKey), 1) << stored;
    EXPECT_TRUE(g.log().contains("stored \"QualityLevel\" " + std::to_string(stored))) << stored;
  }
}

// The dialog's choices are not engine levels: 0, 1 and 2 map to levels 0, 3 and 5. This differs
// from the drop-down, where option 1 selects level 1. Snow effects are off for the lowest choice
// and on for the other two.
TEST(SettingController, QualityChoicesSetTheLevelSnowAndLogLine) {
  struct Case {
    int choice, level;
    bool snow;
    const char* line;
  };
  const Case cases[] = {
      {0, 0, false, "quality setting is Simple"},
      {1, 3, true, "quality setting is Beautiful"},
      {2, 5, true, "quality setting is Fantastic"},
  };
  SettingsGame g;
  SceneObject* car = g.findAny("SnowCar");
  SceneObject* tps = g.findAny("SnowTps");
  for (const Case& c : cases) {
    // Start from the opposite state, so the choice must switch both.
    car->setActive(!c.snow);
    tps->setActive(!c.snow);
    // The blackout is switched off before each choice, so finding it on afterwards is the work of
    // that choice alone.
    g.findAny("BlackOut")->setActive(false);
    ASSERT_TRUE(callOperation(*g.find("Canvas/Dialog"), "SettingController", "SetQualitySettings", Variant(c.choice)));
    EXPECT_EQ(QualitySettings::level(), c.level) << c.choice;
    EXPECT_EQ(car->activeSelf(), c.snow) << c.choice;
    EXPECT_EQ(tps->activeSelf(), c.snow) << c.choice;
    EXPECT_TRUE(g.findAny("BlackOut")->activeSelf()) << c.choice;
    // One log runs through all cases, but each choice has its own text, so each line must appear
    // exactly once.
    EXPECT_EQ(g.log().count(c.line), 1) << c.line;
  }
  // Any other choice does nothing.
  g.findAny("BlackOut")->setActive(false);
  // 3 is the first value past the known choices. The level stays at the 5 that the last case set,
  // and the blackout stays off.
  g.dialog().SetQualitySettings(3);
  EXPECT_EQ(QualitySettings::level(), 5);
  EXPECT_FALSE(g.findAny("BlackOut")->activeSelf());
}

// The mute is kept as 1 for off and 0 for on, and the listener volume follows at once. Ending with
// sound on also leaves the static listener volume at 1 for later tests.
TEST(SettingController, SoundButtonsStoreTheMuteAndCloseRestoresTheTimeScale) {
  SettingsGame g;
  g.dialog().SoundOffBtn();
  EXPECT_EQ(g.store().getInt(kSoundOffKey), 1);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  g.dialog().SoundOnBtn();
  EXPECT_EQ(g.store().getInt(kSoundOffKey), 0);
  EXPECT_EQ(AudioListener::volume(), 1.0f);

  // The time scale starts near a standstill, so the 1 expected after closing must come from
  // Close().
  g.engine().time().setTimeScale(0.01f);
  g.dialog().Close();
  // A frame is run before the dialog is looked for, so that its removal has taken effect.
  g.step();
  EXPECT_EQ(g.find("Canvas/Dialog"), nullptr);
  EXPECT_EQ(g.engine().time().timeScale(), 1.0f);
}

// Takes each slider through a change, a restart and a reset, comparing the slider, the store and
// the mixer parameter.
TEST(VolumeSliders, AValueIsStoredSetsTheMixerInDecibelsAndComesBackAfterARestart) {
  struct Case {
    const char* slider;
    const char* key;
    const char* parameter;
  };
  // The key also serves as the component's type name in the calls below. The mixer parameter has a
  // separate field because the music one differs from its key.
  for (const Case& c : {Case{"Music", "BackgroundMusicVolume", "MusicVolume"},
                        Case{"Effects", "EffectsVolume", "EffectsVolume"}}) {
    SCOPED_TRACE(c.slider);
    SettingsGame g;
    // The number at the end is not twenty: the fixed text ends in "2" and the value 0 follows it.
    // After the restart the same line ends in "2-20", for a value of -20.
    EXPECT_TRUE(g.log().contains("Geting Camera Far Setings 20"));
    g.slider(c.slider).SetValue(-20);
    // Moving the slider and telling the volume component are separate steps. The call carries an
    // empty Variant, so the component takes the value from its slider.
    callOperation(*g.find(std::string("Canvas/Dialog/") + c.slider), c.key, "SetValue", Variant());
    EXPECT_FLOAT_EQ(g.store().getFloat(c.key), -20.0f);
    EXPECT_FLOAT_EQ(mixerParameter(c.parameter), -20.0f);
    EXPECT_TRUE(g.log().contains("Seting Camera Far Setings -20"));

    // A new run on the same data folder: the store file is opened again.
    g.engine().setService<Preferences>(Preferences::open(Files::dataPath("prefs.db")));
    // The scene is rebuilt after the store has been reopened, so the -20 below has been read back
    // from the file.
    g.reload();
    EXPECT_FLOAT_EQ(g.slider(c.slider).value, -20.0f);
    EXPECT_TRUE(g.log().contains("Geting Camera Far Setings 2-20"));

    // The reset goes to 0, the top of the slider range, and has to reach the slider, the store and
    // the mixer alike.
    callOperation(*g.find(std::string("Canvas/Dialog/") + c.slider), c.key, "ResetToDefault", Variant());
    EXPECT_FLOAT_EQ(g.slider(c.slider).value, 0.0f);
    EXPECT_FLOAT_EQ(g.store().getFloat(c.key), 0.0f);
    EXPECT_FLOAT_EQ(mixerParameter(c.parameter), 0.0f);
  }
}

TEST(ZELKUtility, AudioSourcesGoUnderOneSoundManagerAndTheDefaultsAreFound) {
  TestGame g;
  // The scene is empty, so the sound manager found below was created by the calls themselves.
  ASSERT_TRUE(g.loadText(R"({ "format": 1, "objects": [] })"));
  g.step();
  AudioSource* first = ZELKUtility::AddAudioSourceWithName("Click");
  AudioSource* second = ZELKUtility::AddAudioSourceWithName("Music");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  SceneObject* manager = g.find(kSoundManagerObjectName);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(first->object().parent(), manager);
  EXPECT_EQ(second->object().parent(), manager);
  EXPECT_EQ(manager->children().size(), 2u);
  // find() gives back one object and would hide a duplicate, so the whole scene is walked and the
  // managers are counted. Returning true keeps the walk going to the end.
  int managers = 0;
  g.engine().visitObjects(true, [&](SceneObject& o) {
    managers += o.name() == kSoundManagerObjectName;
    return true;
  });
  EXPECT_EQ(managers, 1);

  EXPECT_NE(ZELKUtility::GetButtonClickDefaultAudioClip(), nullptr);
  EXPECT_NE(ZELKUtility::GetBackgroundMusicDefaultAudioClip(), nullptr);
  AudioMixerGroup* effects = ZELKUtility::GetDefaultAudioMixerGroupEffects();
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(effects->name, "Effects");
  EXPECT_EQ(ZELKUtility::GetDefaultAudioMixerGroupMusic()->name, "Music");
  EXPECT_TRUE(g.log().contains("Got Audio Mixer"));
  // A group name that the mixer does not have gives null, not some default group.
  EXPECT_EQ(ZELKUtility::GetDefaultAudioMixerGroupWithGroupName("Voices"), nullptr);
}
