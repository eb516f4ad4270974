#pragma once
// The on-foot side of getting into vehicles. EnterExitPlayer casts a ray along the character's
// forward axis from `RayStart`; when it hits a vehicle (a collider whose object or a parent
// carries a CarController) within `maxRayDistance` it shows the enter prompt, and the "Enter"
// button sends the named message "Act" to that vehicle. thirdPersonInput feeds the on-screen
// joystick into the character's walking; EnterExitCharacter only holds the level controller.
#include <string>

#include "platform/core/component.h"

namespace zelk {

class FixedJoystick;
class GameController;
class ThirdPersonUserControl;

class EnterExitPlayer : public Component {
  ZELK_COMPONENT(EnterExitPlayer)
 public:
  float maxRayDistance = 2.0f;  // metres
  bool showGui = false;         // a vehicle is in reach this frame
  ObjectRef RayStart;           // origin of the search ray; empty: the character's own position
  ObjectRef EnterUI;            // shown exactly while showGui

  void awake() override;
  void update() override;
  static void bind(TypeBuilder<EnterExitPlayer>& b);

 private:
  // The ray hits the same thing frame after frame while the character stands at it: the log
  // says so when the hit begins, and how many frames it lasted when it ends. All parts of one
  // vehicle count as the same thing.
  void reportHit(SceneObject* hit, SceneObject* vehicle);
  ObjectRef lastHit_;
  std::string lastHitName_;
  long repeatedFrames_ = 0;
};

class thirdPersonInput : public Component {
  ZELK_COMPONENT(thirdPersonInput)
 public:
  Ref<FixedJoystick> leftJoystick;
  Ref<ThirdPersonUserControl> userControl;  // taken from the own object on the first frame

  void start() override;
  void update() override;
  static void bind(TypeBuilder<thirdPersonInput>& b);
};

class EnterExitCharacter : public Component {
  ZELK_COMPONENT(EnterExitCharacter)
 public:
  bool showGui = false;
  Ref<GameController> gpController;  // found when created

  void awake() override;
  static void bind(TypeBuilder<EnterExitCharacter>& b);
};

}  // namespace zelk
