#pragma once
// Hazards that fail a stunt level through the stunt controller (`GameController`).
//   GameFail:          a "PlayerCar" collision fails the level 3 s of game time later (each
//                      collision schedules one call); free mode only logs.
//   GameFailForPlayer: a "Player" body entering fails the level 1 s later, in any mode.
//   DesertCollision:   a "PlayerCar" collision fails at once while `flag` is set, in any mode.
#include "platform/core/component.h"

namespace zelk {

class GameFail : public Component {
  ZELK_COMPONENT(GameFail)
 public:
  static constexpr float kFailDelay = 3;  // seconds of game time
  void onCollisionEnter(const Contact& c) override;
  void GameFailNow();
  static void bind(TypeBuilder<GameFail>& b) { b.method("GameFailNow", &GameFail::GameFailNow); }
};

class GameFailForPlayer : public Component {
  ZELK_COMPONENT(GameFailForPlayer)
 public:
  static constexpr float kFailDelay = 1;  // seconds of game time
  void onTriggerEnter(const Contact& c) override;
  void GameFailNow();
  static void bind(TypeBuilder<GameFailForPlayer>& b) {
    b.method("GameFailNow", &GameFailForPlayer::GameFailNow);
  }
};

class DesertCollision : public Component {
  ZELK_COMPONENT(DesertCollision)
 public:
  bool flag = true;  // enabled switch; the component never clears it
  void onCollisionEnter(const Contact& c) override;
  static void bind(TypeBuilder<DesertCollision>& b) { b.field("flag", &DesertCollision::flag, true); }
};

}  // namespace zelk
