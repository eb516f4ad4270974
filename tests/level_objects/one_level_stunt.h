#pragma once
// A one-level stunt scene's controller, result panels and labels, for level-object tests whose
// objects complete or fail the level. Tests put their own objects beside these.
namespace zelk::test {

// Result screens and labels the level controllers report to.
inline const char* kOneLevelPanels = R"(
  { "name": "Screens", "components": [ { "type": "GameplayScreensHandler", "RandomCardScreen": "CardScreen" } ] },
  { "name": "PauseScreen" }, { "name": "GameCompleteScreen" }, { "name": "GameFailScreen" },
  { "name": "CardScreen", "active": false }, { "name": "Level0" },
  { "name": "Start0", "position": [0, 1, 0] },
  { "name": "DamageLabel", "components": [ { "type": "Text" } ] },
  { "name": "RewardLabel", "components": [ { "type": "Text" } ] })";

// The stunt controller of level 0 ("Level0", starting at "Start0"), with its panels.
inline const char* kOneLevelStuntController = R"(
    { "name": "ObjectiveScreen" }, { "name": "FailedScreen", "active": false }, { "name": "StuntPause" },
    { "name": "StuntSettings", "active": false }, { "name": "LackCoins", "active": false },
    { "name": "Controller", "tag": "GameController", "components": [
      { "type": "Timer" },
      { "type": "GameController", "Vehicles": ["Car0"],
        "levelInfo": [ { "PlayerPosition": "Start0", "levelTime": 7200, "levelDetail": "Level0", "levelReward": 250 } ],
        "lackCoinsDialog": "LackCoins", "gameCompleteScreen": "GameCompleteScreen",
        "gameFailedScreen": "FailedScreen", "gamePauseScreen": "StuntPause", "gameSettingScreen": "StuntSettings",
        "objectiveScreen": "ObjectiveScreen", "damageText": "DamageLabel", "coinsText": "CoinsLabel",
        "levelReward": "RewardLabel" } ] })";

}  // namespace zelk::test
