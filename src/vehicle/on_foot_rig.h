#pragma once
// The on-foot set-up of a level scene and the levels that start on foot.
//
// OnFootRig (one per scene, on an always-active object) owns the walking side of the scene: the
// on-foot character, its follow camera, the on-foot controls and the character line-up. Its
// camera is active exactly while the character is, so after getting out of a vehicle the walk is
// seen from behind the character and inside a vehicle the vehicle camera alone draws. While the
// player walks or chooses a character the driving-only widgets of the HUD (exit button, pedals,
// gears, engine button) are hidden and afterwards shown as they were. On the line-up the
// keyboard and gamepad browse too: the "Horizontal" axis steps along the line, "Enter" selects.
//
// OnFootStart sits inside a level's root, so it runs only in that level: on its first frame the
// level's vehicle (GameController's current one, already at the level's start) is parked empty
// with its engine off, or hidden with `hideVehicle`; the vehicle camera goes off; the character
// waits at this object's placement; the line-up opens and the countdown pauses until a
// character is chosen. With `trailer` the vehicle's FixedJoint is coupled to that body, placed
// so that the trailer's `trailerHitch` (local, metres) meets the joint's anchor.
#include <vector>

#include "platform/core/component.h"

namespace zelk {

class CharacterSelection;
class FixedJoint;
class OnFootStart;
class Rigidbody;
class Timer;

class OnFootRig : public Component {
  ZELK_COMPONENT(OnFootRig)
 public:
  ObjectRef character;                // the on-foot character: `player` of every EnterExitCar
  ObjectRef view;                     // its follow camera
  ObjectRef controls;                 // on-foot controls: `PlayerControls` of every EnterExitCar
  Ref<CharacterSelection> lineUp;     // on the line-up's root; opened by an on-foot start
  ObjectRef lineUpScreen;             // the line-up's buttons
  ObjectRef vehicleCamera;            // switched off until the player gets in
  Ref<Timer> timer;                   // the level countdown, paused during the line-up
  std::vector<ObjectRef> drivingOnly;  // HUD widgets hidden while walking or choosing
  float browseThreshold = 0.5f;       // "Horizontal" axis value that steps the line-up once

  void start() override;
  void update() override;
  void lateUpdate() override;

  // The level starts on foot (called by the level's OnFootStart on its first frame).
  void BeginOnFoot(OnFootStart& at);
  // The line-up's select button (after CharacterSelection.SelectCharacter): the walk begins.
  void CharacterChosen();

  bool choosing() const { return choosing_; }
  bool walking() const;

  static void bind(TypeBuilder<OnFootRig>& b);

 private:
  void parkVehicle(SceneObject& vehicle, const OnFootStart& at);
  void placeView();
  void applyStoredLook();
  void holdTrailer();
  void coupleWhenSettled();

  static constexpr float kSettleSeconds = 0.4f;     // game seconds the vehicle gets to settle
  static constexpr float kSettleSecondsMax = 2.0f;  // coupled then even if still moving
  static constexpr float kSettledSpeed = 0.05f;     // m/s

  bool choosing_ = false;
  bool drivingHidden_ = false;
  std::vector<bool> drivingWasShown_;
  int browseDirection_ = 0;  // -1, 0, 1: the axis side last stepped, until it comes back
  bool viewShown_ = false;
  Ref<FixedJoint> coupling_;  // waiting to take the trailer
  Ref<Rigidbody> trailer_;
  Vec3 trailerHitch_;
  float couplingWait_ = 0;  // game seconds
};

class OnFootStart : public Component {
  ZELK_COMPONENT(OnFootStart)
 public:
  bool hideVehicle = false;      // hide the level's vehicle instead of parking it empty
  bool openLineUp = true;        // open on the character line-up; false: walk at once
  Ref<Rigidbody> trailer;        // coupled to the vehicle's FixedJoint at the start
  Vec3 trailerHitch{0, 0.5f, 2.3f};  // trailer-local point that meets the joint's anchor, metres

  void update() override;
  static void bind(TypeBuilder<OnFootStart>& b);
};

}  // namespace zelk
