// The main menu through the running engine: sound toggle, control schemes, panels, coin labels,
// the exit dialog and the game-start advert.
#include <gtest/gtest.h>

#include "ads/ad_initializer.h"
#include "app/main_menu_exit.h"
#include "app/main_menu_scene_handler.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/event_list.h"
#include "platform/core/files.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/steering_settings.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// Runs the main menu scene with its handler, sound controller, advert component and exit dialog,
// and checks what the player would see and what is stored. Most tests build the scene through one
// helper, call handler methods or send key presses, step a frame and read panel flags, pictures,
// log lines and the time scale. The audio volume, the steering settings and the advert start-up
// delay are static state that outlasts a single game, so tests set or check them explicitly. The
// exit dialog tests centre on one rule: however the dialog goes away, the time scale ends at 1.
const char* kMenu = R"({ "format": 1, "objects": [
  { "name": "Ads", "components": [ { "type": "AdInitializer" } ] },
  { "name": "Sounds", "components": [ { "type": "SoundController" } ] },
  { "name": "Canvas", "children": [
    { "name": "Main" }, { "name": "Garage", "active": false }, { "name": "Levels", "active": false },
    { "name": "Settings", "active": false }, { "name": "Profile", "active": false }, { "name": "BlackOut", "active": false },
    { "name": "SoundButton", "components": [ { "type": "Image" } ] },
    { "name": "Coins", "components": [ { "type": "Text" } ] },
    { "name": "Coins2", "components": [ { "type": "Text" } ] },
    { "name": "Buttons", "children": [
      { "name": "Touch", "children": [ { "name": "Marker", "active": false } ] },
      { "name": "Wheel", "children": [ { "name": "Marker", "active": false } ] },
      { "name": "Tilt", "children": [ { "name": "Marker", "active": false } ] } ] },
    { "name": "ExitDialog", "active": false, "components": [ { "type": "ExitButtonMainMenuHandler" } ] } ] },
  { "name": "Menu", "components": [
    { "type": "MainMenuSceneHandler", "controls": ["Canvas/Buttons/Touch", "Canvas/Buttons/Wheel", "Canvas/Buttons/Tilt"],
      "sounds": "Sounds", "CompanyProfile": "Canvas/Profile", "MainMenu": "Canvas/Main",
      "VehicleSelection": "Canvas/Garage", "LevelSelection": "Canvas/Levels", "SettingsDialog": "Canvas/Settings",
      "Sound": "Canvas/SoundButton", "SoundOn": "ui/check.png", "SoundOff": "ui/circle.png",
      "BlackOut": "Canvas/BlackOut", "TotalIncome": "Canvas/Coins", "TotalIncome2": "Canvas/Coins2" },
    { "type": "MainMenuHandler" },
    { "type": "MainMenuBackHandler", "ExitDialogue": "Canvas/ExitDialog" } ] } ] })";

// Constructing this loads the scene and runs its first frame, so start-up work such as applying
// the stored sound setting is done when a test body begins.
struct Menu {
  TestGame game;
  // The delay is static, so it is set before the load, and the default of 0 also clears what an
  // earlier test left there.
  explicit Menu(float adStartUpSeconds = 0) {
    AdInitializer::StartUpSecondsForTests = adStartUpSeconds;
    load();
  }
  void load() {
    std::string errors;
    EXPECT_TRUE(game.loadText(kMenu, &errors)) << errors;
    game.step();
  }
  MainMenuSceneHandler* menu() { return game.find("Menu")->getComponent<MainMenuSceneHandler>(); }
  // This reads the object's own flag and ignores its parents; a path that leads nowhere counts as
  // hidden.
  bool shown(const char* path) {
    SceneObject* o = game.findAny(path);
    return o && o->activeSelf();
  }
  // The order touch, wheel, tilt matches the stored scheme numbers 0, 1 and 2, so an index in the
  // result is a scheme number.
  std::vector<bool> markers() {
    std::vector<bool> m;
    for (const char* b : {"Canvas/Buttons/Touch/Marker", "Canvas/Buttons/Wheel/Marker", "Canvas/Buttons/Tilt/Marker"})
      m.push_back(shown(b));
    return m;
  }
  const std::string& soundPicture() { return game.find("Canvas/SoundButton")->getComponent<Image>()->sprite.texture.path; }
  // The scene's own ExitDialog is inactive and is left out by the false argument, so 0 means
  // closed. Objects waiting to be destroyed are skipped, so a closed dialog stops counting at
  // once.
  int dialogs() {
    int n = 0;
    game.engine().visitObjects(false, [&](SceneObject& o) {
      n += o.name() == "ExitDialog" && !o.isPendingDestroy();
      return true;
    });
    return n;
  }
  float timeScale() { return game.engine().time().timeScale(); }
  // The event name follows the log text without a space, as in "Trying To Show AdGameStart";
  // adding one would make every count 0.
  int adverts(const char* event) { return game.log().count(std::string("Trying To Show Ad") + event); }
};
}  // namespace

TEST(MainMenu, FreshInstallStartsWithSoundOnAndTheTouchSchemeMarked) {
  Menu m;
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
  EXPECT_EQ(m.soundPicture(), "ui/check.png");
  EXPECT_EQ(m.markers(), (std::vector<bool>{true, false, false}));
}

TEST(MainMenu, SoundToggleMutesEverythingAndIsRememberedByTheNextRun) {
  std::string store;
  {
    Menu m;
    // The path is fetched before the second game exists, because the data folder is one setting
    // for the whole process and another game may change it.
    store = Files::dataPath("prefs.db");
    m.menu()->SoundSettings();
    EXPECT_EQ(m.game.store().getInt("SoundOFF"), 1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(m.soundPicture(), "ui/circle.png");
    // A new run on the same data folder: the stored mute is applied on the menu's first frame.
    TestGame next;
    // The second game is given the first one's store before its menu loads, since the mute is read
    // on the menu's first frame.
    next.engine().setService<Preferences>(Preferences::open(store));
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1) << "a new engine starts unmuted";
    ASSERT_TRUE(next.loadText(kMenu));
    next.step();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(next.find("Canvas/SoundButton")->getComponent<Image>()->sprite.texture.path, "ui/circle.png");
    // Toggling again in the second run shows that it started from the stored mute: the volume goes
    // from 0 to 1 and the key from 1 to 0.
    next.find("Menu")->getComponent<MainMenuSceneHandler>()->SoundSettings();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(next.store().getInt("SoundOFF"), 0);
  }
}

TEST(MainMenu, ControlMarkersFollowTheStoreAndOnlySchemeButtonsWriteTheSteering) {
  // Schemes run from 0 to 2. The values 7 and -1 lie outside, so the touch marker is shown and a
  // log line names the key.
  struct Case {
    int stored;
    std::vector<bool> marked;
    bool logged;
  } cases[] = {{0, {true, false, false}, false},
               {1, {false, true, false}, false},
               {2, {false, false, true}, false},
               {7, {true, false, false}, true},
               {-1, {true, false, false}, true}};
  for (const Case& c : cases) {
    // The shared settings are put on the wheel before every case. With 0 or 2 stored, a menu that
    // applied the stored scheme on entry would turn the wheel off, and the last check of the loop
    // would fail.
    SteeringSettings::shared().applyControlScheme(1);  // what an earlier scheme press left
    TestGame game;
    game.store().setInt("Controls", c.stored);
    ASSERT_TRUE(game.loadText(kMenu));
    game.step();
    std::vector<bool> marks;
    for (const char* b : {"Canvas/Buttons/Touch/Marker", "Canvas/Buttons/Wheel/Marker", "Canvas/Buttons/Tilt/Marker"})
      marks.push_back(game.findAny(b)->activeSelf());
    EXPECT_EQ(marks, c.marked) << c.stored;
    // The search includes the quotes, so only a line that names the key as "Controls" counts.
    EXPECT_EQ(game.log().contains("\"Controls\""), c.logged) << c.stored;
    EXPECT_TRUE(SteeringSettings::shared().useSteeringWheelSteering) << "entering the menu writes no steering";
  }

  // Each row ties an operation to the stored number and the three steering values it must leave.
  // Touch is the scheme with both tilt and wheel off.
  struct Press {
    const char* op;
    int scheme;
    bool tilt, wheel;
    MobileController controller;
  } presses[] = {{"AccelerometerControls", 2, true, false, MobileController::TiltSensor},
                 {"SteeringControls", 1, false, true, MobileController::SteeringWheel},
                 {"UI_Controls", 0, false, false, MobileController::TouchButtons}};
  Menu m;
  for (const Press& p : presses) {
    ASSERT_TRUE(callOperation(*m.game.find("Menu"), "MainMenuSceneHandler", p.op, {}));
    const SteeringSettings& s = SteeringSettings::shared();
    EXPECT_EQ(s.useTiltSteering, p.tilt) << p.op;
    EXPECT_EQ(s.useSteeringWheelSteering, p.wheel) << p.op;
    EXPECT_EQ(s.mobileController, p.controller) << p.op;
    EXPECT_EQ(m.game.store().getInt("Controls"), p.scheme);
    // For SteeringControls the scheme is 1, so the expected markers are false, true, false: the
    // marker of the previous press has to go out.
    std::vector<bool> expected(3, false);
    expected[size_t(p.scheme)] = true;
    EXPECT_EQ(m.markers(), expected) << p.op;
  }
}

TEST(MainMenu, PanelButtonsSwitchPanelsAndOnlyPlayRequestsAnAdvert) {
  Menu m;
  MainMenuSceneHandler* h = m.menu();
  h->GarageButtonPressed();
  EXPECT_FALSE(m.shown("Canvas/Main"));
  EXPECT_TRUE(m.shown("Canvas/Garage"));
  EXPECT_TRUE(m.shown("Canvas/BlackOut"));
  // The garage is opened before Play is ever pressed, so a count of 0 shows that this way into the
  // garage asks for no advert.
  EXPECT_EQ(m.adverts("PlayButtonPress"), 0);
  h->BackToMainMenu();
  EXPECT_TRUE(m.shown("Canvas/Main"));
  EXPECT_FALSE(m.shown("Canvas/Garage"));
  h->PlayBtnPressed();
  h->BackToMainMenu();
  h->PlayBtnPressed();
  // Play was pressed twice with a return to the menu in between, and each press makes its own
  // request.
  EXPECT_EQ(m.adverts("PlayButtonPress"), 2);
  h->LevelSelectionPressed();
  EXPECT_TRUE(m.shown("Canvas/Levels"));
  h->SettingsBtnPressed();
  EXPECT_TRUE(m.shown("Canvas/Settings"));
  h->closeSettings();
  EXPECT_FALSE(m.shown("Canvas/Settings"));
  h->CompanyProfileButtonPressed();
  EXPECT_TRUE(m.shown("Canvas/Profile"));

  // Visiting all the panels above must not write the key; StartGamePlay() is what sets it to 1.
  EXPECT_FALSE(m.game.store().hasKey("FirstTime"));
  h->StartGamePlay();
  EXPECT_EQ(m.game.store().getInt("FirstTime"), 1);
  EXPECT_TRUE(m.shown("Canvas/Main"));

  m.game.store().setInt("TotalCoins", 1234);
  // The labels are refreshed during a frame, so a change made straight in the store shows after
  // one step, on both labels.
  m.game.step();
  EXPECT_EQ(m.game.find("Canvas/Coins")->getComponent<Text>()->text, "1234");
  EXPECT_EQ(m.game.find("Canvas/Coins2")->getComponent<Text>()->text, "1234");

  h->SelectLevel(3);
  // Choosing a level stores both the number and the name of the scene to load, which makes the
  // choice available to a later scene.
  EXPECT_EQ(m.game.store().getInt("SelectedState"), 3);
  EXPECT_EQ(m.game.store().getString("ZELKSceneToLoadName"), "GamePlay");
}

TEST(MainMenuExit, BackKeyTwiceOpensAndClosesTheDialogAndTimeScaleEndsAtOne) {
  Menu m;
  m.game.tap(Key::Escape);
  EXPECT_EQ(m.dialogs(), 1);
  EXPECT_FLOAT_EQ(m.timeScale(), 0.01f);
  EXPECT_EQ(m.game.log().count("Exit Dialogue"), 1);
  EXPECT_EQ(m.adverts("MainMenuExitDialogue"), 1);
  m.game.tap(Key::Escape);
  EXPECT_EQ(m.dialogs(), 0);
  EXPECT_FLOAT_EQ(m.timeScale(), 1);
  // Both taps are logged as presses, but the first one creates the dialog and the second destroys
  // it, hence two lines here and one of each below.
  EXPECT_EQ(m.game.log().count("Escape Button Pressed"), 2);
  EXPECT_EQ(m.game.log().count("Instantiating Exit Dialogue"), 1);
  EXPECT_EQ(m.game.log().count("Destroy Exit Dialogue"), 1);
}

TEST(MainMenuExit, BackKeyInConsecutiveFramesStillEndsAtTimeScaleOne) {
  Menu m;
  // Two different keys are used because a single one would have to come up before it could go down
  // again. This way the second press lands in the frame right after the dialog opened.
  m.game.press(Key::Escape);
  m.game.step();  // opens
  m.game.release(Key::Escape);
  m.game.press(Key::Back);
  m.game.step();  // the dialog's first frame slows the menu, then the back key closes it
  m.game.release(Key::Back);
  m.game.step();
  EXPECT_EQ(m.dialogs(), 0);
  EXPECT_FLOAT_EQ(m.timeScale(), 1);
}

TEST(MainMenuExit, NoClosesAndTheNextBackKeyOpensANewDialog) {
  Menu m;
  m.game.tap(Key::Escape);
  auto* dialog = m.game.engine().findObjectOfType<ExitButtonMainMenuHandler>();
  ASSERT_NE(dialog, nullptr);
  // The dialog closes itself here without the back handler's part, so the handler's "Destroy Exit
  // Dialogue" line is never written. The handler must still notice that the dialog is gone, or the
  // next Escape would not open a new one.
  dialog->ExitGameplayNoPressed();
  m.game.step();
  EXPECT_EQ(m.dialogs(), 0);
  EXPECT_FLOAT_EQ(m.timeScale(), 1);
  m.game.tap(Key::Escape);
  EXPECT_EQ(m.dialogs(), 1);
  EXPECT_EQ(m.game.log().count("Instantiating Exit Dialogue"), 2);
  EXPECT_EQ(m.game.log().count("Destroy Exit Dialogue"), 0);
  EXPECT_FLOAT_EQ(m.timeScale(), 0.01f);
}

TEST(MainMenuExit, TimeScaleIsOneAgainWhenTheSceneEndsWithTheDialogOpen) {
  Menu m;
  m.game.engine().scenes().addScene("Elsewhere", "tests/app/menu_stub.json");
  m.game.tap(Key::Escape);
  ASSERT_FLOAT_EQ(m.timeScale(), 0.01f);
  // The time scale belongs to the engine and not to the scene, so it would stay at 0.01 in the
  // next scene unless the dialog puts it back as it goes.
  m.game.engine().scenes().loadScene("Elsewhere");
  m.game.step();
  EXPECT_EQ(m.dialogs(), 0);
  EXPECT_FLOAT_EQ(m.timeScale(), 1);
}

TEST(MainMenuExit, ButtonsPressedBeforeTheDialogIsShownDoNothing) {
  Menu m;
  // The exit button opens the dialog; a press reaches its buttons before its first frame.
  m.menu()->getComponent<MainMenuBackHandler>()->GameExitButtonPressed();
  auto* dialog = m.game.engine().findObjectOfType<ExitButtonMainMenuHandler>();
  ASSERT_NE(dialog, nullptr);
  // Neither call may act before the dialog's first frame: Yes must not request a quit, and No must
  // not close it.
  dialog->ExitGameplayYesPressed();
  dialog->ExitGameplayNoPressed();
  EXPECT_FALSE(m.game.engine().quitRequested());
  EXPECT_EQ(m.game.log().count("Quting Application"), 0);
  m.game.step();
  EXPECT_EQ(m.dialogs(), 1) << "still open, and now shown";
  EXPECT_FLOAT_EQ(m.timeScale(), 0.01f);
  m.menu()->getComponent<MainMenuBackHandler>()->GameExitButtonPressed();
  EXPECT_EQ(m.dialogs(), 1) << "the exit button does not stack a second dialog";

  // The same call on the same dialog works now that a frame has shown it, and it brings the time
  // scale back to 1 as well as requesting the quit.
  dialog->ExitGameplayYesPressed();
  EXPECT_TRUE(m.game.engine().quitRequested());
  EXPECT_EQ(m.game.log().count("Quting Application"), 1);
  EXPECT_FLOAT_EQ(m.timeScale(), 1);
}

TEST(GameStartAdvert, RequestedOnceOnTheFirstCheckAfterTheAdLayerIsReady) {
  // The expected times are whole seconds at or after the end of the start-up: 3.5 seconds leads to
  // a request at about 4, and 0.5 to one at about 1.
  struct Case {
    float startUp;     // seconds the ad start-up takes
    double requested;  // about when the advert is requested
  } cases[] = {{0, 0}, {3.5f, 4}, {0.5f, 1}};
  for (const Case& c : cases) {
    Menu m(c.startUp);
    double seen = -1;
    // The loop watches for up to six seconds at 60 frames a second and stops at the first request.
    // The log is read before each step, so a request made in the constructor's frame gives time 0.
    for (int i = 0; i < 6 * 60 && seen < 0; ++i) {
      if (m.adverts("GameStart") > 0) seen = i / 60.0;
      m.game.step();
    }
    EXPECT_NEAR(seen, c.requested, 0.1) << c.startUp;
    // Three more seconds pass so that a check which kept repeating would show up as a second
    // request.
    m.game.stepSeconds(3);
    EXPECT_EQ(m.adverts("GameStart"), 1) << c.startUp;
    EXPECT_EQ(m.game.log().count("Adinitializer Initialized True"), 1);
  }
}

TEST(MainMenu, MissingPanelReferencesFailTheSceneNamingTheField) {
  struct Case {
    const char* component;
    const char* field;
  } cases[] = {{"MainMenuBackHandler", "ExitDialogue"},
               {"MainMenuSceneHandler", "MainMenu"},
               {"MySelectionScreenManager", "ModeSelection"}};
  for (const Case& c : cases) {
    // Each scene holds one component with no references at all, so the load must fail. The message
    // has to contain the field in question but may name others too.
    TestGame game;
    std::string errors;
    EXPECT_FALSE(game.loadText(std::string(R"({ "format": 1, "objects": [ { "name": "Menu", "components": [ { "type": ")") +
                                   c.component + R"(" } ] } ] })",
                               &errors));
    EXPECT_NE(errors.find(c.field), std::string::npos) << errors;
  }
}
