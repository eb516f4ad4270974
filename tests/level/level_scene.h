/*
 * Builds scenes as JSON text, loads them into a TestGame and reads back what the player would see.
 * A test takes the text from one of the two scene builders, may splice in objects of its own, and
 * hands it to startLevel, which stores the player's choices, loads the scene and runs one frame.
 * The remaining helpers then look objects up by path to check labels and panels. Because tests
 * splice by searching for literal text, the spacing and commas in these strings are part of what
 * they depend on.
 */
#pragma once
// Small level scenes for the level-play tests: the stunt scene (GameController) and the mission
// scene (GameplayController), each with two levels, two vehicles, the result screens and just
// the labels and panels the rules look at.
#include <gtest/gtest.h>

#include <string>

#include "level/progress_keys.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "test_game.h"

namespace zelk::test {

// A bare list of objects with no comma at either end; the builders add the commas when joining.
// The inline keyword lets several test files include this header without defining the pointer
// twice.
inline const char* kResultScreens = R"(
  { "name": "Screens", "components": [ { "type": "GameplayScreensHandler", "RandomCardScreen": "CardScreen" } ] },
  { "name": "PauseScreen" }, { "name": "GameCompleteScreen" }, { "name": "GameFailScreen" },
  { "name": "CardScreen", "active": false })";

// The two starts differ in position and rotation, so a test can tell which level placed the car.
// Both controllers refer to the same stars, damage label and reward label.
inline const char* kTwoLevelsTwoCars = R"(
  { "name": "Level0" }, { "name": "Level1" },
  { "name": "Start0", "position": [1, 2, 3], "rotation": [0, 90, 0] },
  { "name": "Start1", "position": [-5, 0, 40], "rotation": [0, 180, 0] },
  { "name": "Car0", "tag": "Player" }, { "name": "Car1", "tag": "Player" },
  { "name": "Star1", "active": false }, { "name": "Star2", "active": false }, { "name": "Star3", "active": false },
  { "name": "DamageLabel", "components": [ { "type": "Text" } ] },
  { "name": "RewardLabel", "components": [ { "type": "Text" } ] })";

// The stunt scene: levels with rewards 250 and 400.
inline std::string stuntScene() {
  // ObjectiveScreen starts active here, unlike the mission's Objective. Tests insert objects after
  // its entry, or before the last "] }", which closes the object list. Level times are in
  // sixtieths of a second, so 7200 is 120 s and 3600 is 60 s.
  return std::string(R"({ "format": 1, "objects": [)") + kTwoLevelsTwoCars + "," + kResultScreens + R"(,
    { "name": "CoinsLabel", "components": [ { "type": "Text" } ] },
    { "name": "ObjectiveScreen" }, { "name": "FailedScreen", "active": false },
    { "name": "StuntPause" }, { "name": "StuntSettings", "active": false }, { "name": "LackCoins", "active": false },
    { "name": "Controller", "tag": "GameController", "components": [
      { "type": "Timer" },
      { "type": "GameController",
        "Vehicles": ["Car0", "Car1"],
        "levelInfo": [ { "PlayerPosition": "Start0", "levelTime": 7200, "levelDetail": "Level0", "levelReward": 250 },
                       { "PlayerPosition": "Start1", "levelTime": 3600, "levelDetail": "Level1", "levelReward": 400 } ],
        "starsArray": ["Star1", "Star2", "Star3"],
        "lackCoinsDialog": "LackCoins", "gameCompleteScreen": "GameCompleteScreen",
        "gameFailedScreen": "FailedScreen", "gamePauseScreen": "StuntPause", "gameSettingScreen": "StuntSettings",
        "objectiveScreen": "ObjectiveScreen",
        "damageText": "DamageLabel", "coinsText": "CoinsLabel", "levelReward": "RewardLabel" } ] } ] })";
}

// The mission scene: levels with 3 and 0 chances, cash rewards 500 and 700, bonuses 300/200/100,
// two chance-counting walls.
inline std::string missionScene() {
  // Objective starts hidden because the mission opens it about a second into play. The Timer and
  // the GameplayController sit on one object and refer to each other through its name. The
  // EngineButton entry and the EngineStartButton field serve as splice anchors, so their text must
  // stay as it is.
  return std::string(R"({ "format": 1, "objects": [)") + kTwoLevelsTwoCars + "," + kResultScreens + R"(,
    { "name": "ChancesLabel", "components": [ { "type": "Text" } ] },
    { "name": "BonusLabel", "components": [ { "type": "Text" } ] },
    { "name": "Angry" }, { "name": "Smiling" }, { "name": "Objective", "active": false },
    { "name": "VehiclePanel", "active": false }, { "name": "EngineButton" },
    { "name": "WallA", "components": [ { "type": "ColDetector" } ] },
    { "name": "WallB", "components": [ { "type": "ColDetector" } ] },
    { "name": "Controller", "components": [
      { "type": "Timer", "g_Controller": "Controller" },
      { "type": "GameplayController",
        "Vehicles": ["Car0", "Car1"],
        "Levels": [ { "PlayerPosition": "Start0", "LevelItem": "Level0", "CashReward": 500, "NoOfChances": 3, "Time": 7200 },
                    { "PlayerPosition": "Start1", "LevelItem": "Level1", "CashReward": 700, "NoOfChances": 0, "Time": 600 } ],
        "LevelCompleteStars": ["Star1", "Star2", "Star3"],
        "EngineStartButton": "EngineButton", "missionSelection": "Objective", "vehicleSelection": "VehiclePanel",
        "timer": "Controller", "CashReward": "RewardLabel", "ChancesText": "ChancesLabel",
        "AngryEmoji": "Angry", "SmilingEmoji": "Smiling",
        "coins1": 300, "coins2": 200, "coins3": 100,
        "coinsTextOnLevelComplete": "BonusLabel", "damageText": "DamageLabel" } ] } ] })";
}

// Loads `json` after storing the chosen level, vehicle and mode, then runs the first frame.
inline void startLevel(TestGame& game, const std::string& json, int level, int vehicle = 0, int mode = 0) {
  // The choices are stored before loading, so they are already in place for whatever reads them
  // while the scene loads or in its first frame.
  game.store().setInt(keys::SelectedLevel, level);
  game.store().setInt(keys::SelectedVehicleNum, vehicle);
  game.store().setInt(keys::SelectedMode, mode);
  std::string errors;
  // A failed load returns from this helper only, before the first frame; the calling test carries
  // on unless it checks for the failure itself.
  ASSERT_TRUE(game.loadText(json, &errors)) << errors;
  game.step();
}

inline std::string textOf(TestGame& game, const char* path) {
  // find() skips inactive objects, so a hidden label gives the same "<no label>" as a missing one
  // or an object without Text. An empty label still reads as an empty string.
  SceneObject* o = game.find(path);
  Text* t = o ? o->getComponent<Text>() : nullptr;
  return t ? t->text : "<no label>";
}

inline bool shown(TestGame& game, const char* path) {
  // find() skips inactive objects; look through every object instead.
  SceneObject* found = nullptr;
  // Compares whole paths, so a nested object needs its parents too, as in "TutorialUI/Tip0". The
  // callback returns true only while nothing has matched.
  game.engine().visitObjects(true, [&](SceneObject& o) {
    if (o.path() == path) found = &o;
    return found == nullptr;
  });
  // Reads the object's own active flag. An unknown path also gives false, so a false result does
  // not prove that the object exists.
  return found && found->activeSelf();
}

inline float timeScale(TestGame& game) { return game.engine().time().timeScale(); }

}  // namespace zelk::test
