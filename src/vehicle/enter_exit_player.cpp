/*
 * Looks for a vehicle in front of the character each frame and turns the result into the prompt,
 * the "Act" message and a condensed log. The ray's hit is resolved to the car that owns it, and
 * reportHit sees that pair before any message goes out. Two small components stand beside this:
 * one copies the joystick into the walking control, the other looks up the level controller.
 */
#include "vehicle/enter_exit_player.h"

#include "level/game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/third_person_character.h"

namespace zelk {

void EnterExitPlayer::bind(TypeBuilder<EnterExitPlayer>& b) {
  b.field("maxRayDistance", &EnterExitPlayer::maxRayDistance, 2.0f)
      .field("showGui", &EnterExitPlayer::showGui, false)
      .field("RayStart", &EnterExitPlayer::RayStart)
      .field("EnterUI", &EnterExitPlayer::EnterUI);
}

void EnterExitPlayer::awake() {
  if (!RayStart)
    logWarning("EnterExitPlayer on \"", object().path(), "\": RayStart is not set; the ray starts at the character");
}

void EnterExitPlayer::update() {
  const Vec3 direction = object().forward();
  const Vec3 origin = RayStart ? RayStart->position() : object().position();
  showGui = false;
  RaycastHit hit;
  SceneObject* hitObject = nullptr;
  CarController* car = nullptr;
  if (Physics::raycast(origin, direction, maxRayDistance, hit) && hit.object) {
    hitObject = hit.object;
    // The collider hit may be a door or another child, so the car is searched up the parents and
    // the message goes to the car's own object, not to the part.
    car = hit.object->getComponentInParent<CarController>();
  }
  reportHit(hitObject, car ? &car->object() : nullptr);
  if (car) {
    showGui = true;
    if (engine().input().getButtonUp("Enter")) car->object().sendMessage("Act", ObjectRef(&object()), false);
  }
  if (SceneObject* ui = EnterUI.get()) ui->setActive(showGui);
}

// Thirty frames on one car, even if the ray moves from door to body, log one "Hitting" line at the
// start and "29 more frames" at the end, both under the name of the part hit first. Hitting
// nothing is not counted, so empty frames log nothing.
void EnterExitPlayer::reportHit(SceneObject* hit, SceneObject* vehicle) {
  // The parts of one vehicle (door, body, cabin) are one thing in reach.
  SceneObject* thing = vehicle ? vehicle : hit;
  if (thing && thing == lastHit_.get()) {
    ++repeatedFrames_;
    return;
  }
  // Has to run before the name and counter are overwritten, as it reports on the previous thing.
  if (repeatedFrames_ > 0) logInfo("Hitting ", lastHitName_, ": ", repeatedFrames_, " more frames");
  repeatedFrames_ = 0;
  lastHit_ = ObjectRef(thing);
  lastHitName_ = hit ? hit->name() : std::string();
  if (!hit) return;
  logInfo("Hitting ", lastHitName_);
  if (vehicle) logInfo("Found a vehicle component");
}

void thirdPersonInput::bind(TypeBuilder<thirdPersonInput>& b) {
  b.field("leftJoystick", &thirdPersonInput::leftJoystick).field("userControl", &thirdPersonInput::userControl);
}

void thirdPersonInput::start() {
  userControl = getComponent<ThirdPersonUserControl>();
  if (!userControl) logError("thirdPersonInput on \"", object().path(), "\": no ThirdPersonUserControl on the character");
  if (!leftJoystick) logWarning("thirdPersonInput on \"", object().path(), "\": leftJoystick is not set");
}

void thirdPersonInput::update() {
  ThirdPersonUserControl* control = userControl.get();
  FixedJoystick* stick = leftJoystick.get();
  if (!control || !stick) return;
  // Overwrites both axes every frame, zeros included; with no joystick set, the early return
  // leaves them to other input.
  control->Horizontal = stick->Horizontal();
  control->Vertical = stick->Vertical();
}

void EnterExitCharacter::bind(TypeBuilder<EnterExitCharacter>& b) {
  b.field("showGui", &EnterExitCharacter::showGui, false).field("gpController", &EnterExitCharacter::gpController);
}

void EnterExitCharacter::awake() {
  if (!gpController) gpController = engine().findObjectOfType<GameController>(true);
}

}  // namespace zelk
