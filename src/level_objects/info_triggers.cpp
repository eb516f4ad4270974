/*
 * Small triggers that show, hide or change something in the scene when a player body enters, stays
 * or leaves. Warning, UnderwaterCol and Barrier accept the Player tag alone and undo their effect
 * on exit. ActiveTrigger and SetFarTrigger accept any of the three player tags and have no exit
 * handler, so their change remains. Required references are checked in awake, and later uses skip
 * a missing one.
 */
#include "level_objects/info_triggers.h"

#include "level/dialog_queue.h"
#include "level_objects/player_tags.h"
#include "level_objects/required_refs.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/animator.h"
#include "platform/vehicle/vehicle_camera.h"

namespace zelk {

namespace {
bool isPlayer(const Contact& c) { return c.other && c.other->compareTag(tags::Player); }
// An empty reference is skipped silently.
void show(const ObjectRef& o, bool on) {
  if (SceneObject* s = o.get()) s->setActive(on);
}
}  // namespace

bool isAnyPlayerTag(const Contact& c) {
  return c.other && (c.other->compareTag(tags::PlayerCar) || c.other->compareTag(tags::Player) ||
                     c.other->compareTag(tags::PlayerBody));
}

// ----- Warning -----

void Warning::awake() { requireRef(*this, "WarningText", bool(WarningText)); }
// The warning is a short HUD text: it keeps hidden while a dialog is up.
void Warning::start() { DialogQueue::showText(WarningText, false); }

void Warning::onTriggerEnter(const Contact& c) {
  if (!isPlayer(c)) return;
  // Goes through the dialog queue instead of the show helper, so that an open dialog can keep the
  // text hidden.
  DialogQueue::showText(WarningText, true);
  logInfo("player is detected");
}

void Warning::onTriggerExit(const Contact& c) {
  if (!isPlayer(c)) return;
  DialogQueue::showText(WarningText, false);
  logInfo("player is escaped");
}

// ----- UnderwaterCol -----

void UnderwaterCol::awake() { requireRef(*this, "UnderWaterImage", bool(UnderWaterImage)); }
// Handled on stay, not on enter: if one of several player bodies leaves and hides the image, the
// next stay contact of another shows it again.
void UnderwaterCol::onTriggerStay(const Contact& c) {
  if (isPlayer(c)) show(UnderWaterImage, true);
}
void UnderwaterCol::onTriggerExit(const Contact& c) {
  if (isPlayer(c)) show(UnderWaterImage, false);
}

// ----- Barrier -----

void Barrier::awake() {
  if (requireRef(*this, "Barriers", bool(Barriers)) && !Barriers->getComponent<Animator>())
    logError("Barrier on ", object().path(), ": Barriers (", Barriers->path(), ") has no Animator");
}
// The Animator is switched off at the start, so the barrier does not move until a player enters.
void Barrier::start() { setAnimating(false); }
void Barrier::onTriggerEnter(const Contact& c) {
  if (isPlayer(c)) setAnimating(true);
}
void Barrier::onTriggerExit(const Contact& c) {
  if (isPlayer(c)) setAnimating(false);
}
void Barrier::setAnimating(bool on) {
  SceneObject* o = Barriers.get();
  // Covers both a missing object and an object without an Animator; awake has already logged
  // either case.
  if (Animator* a = o ? o->getComponent<Animator>() : nullptr) a->setEnabled(on);
}

// ----- ActiveTrigger -----

void ActiveTrigger::awake() { requireRef(*this, "Object", bool(Object)); }
void ActiveTrigger::onTriggerEnter(const Contact& c) {
  // The state field decides whether entering switches Object on or off, so one component type
  // serves both uses. Entering again applies the same value and changes nothing further.
  if (isAnyPlayerTag(c)) show(Object, state);
}

// ----- SetFarTrigger -----

void SetFarTrigger::onTriggerEnter(const Contact& c) {
  if (!isAnyPlayerTag(c)) return;
  for (const Ref<Camera>& cam : AllCameras) {
    Camera* k = cam.get();
    // An empty entry in the list is passed over and the remaining cameras still get the new
    // distance.
    if (!k) continue;
    k->farClipPlane = far;
    // A chase camera re-applies its own far distance every frame: give it the new one too, or
    // the change would last a single frame.
    if (auto* chase = k->object().getComponent<VehicleCamera>()) chase->SetFarViewDistance(far);
  }
}

}  // namespace zelk
