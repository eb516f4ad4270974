#include "vehicle/on_foot_rig.h"

#include <algorithm>

#include "catalogue/character_selection.h"
#include "level/dialog_queue.h"
#include "level/game_controller.h"
#include "level/timer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/store/preferences.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/character_follow_camera.h"
#include "ui_anim/panel_switch.h"
#include "vehicle/enter_exit_car.h"

namespace zelk {

namespace {
void show(const ObjectRef& o, bool on) {
  if (SceneObject* s = o.get(); s && s->activeSelf() != on) s->setActive(on);
}

Vec3 flatForward(const SceneObject& o) {
  Vec3 f = o.forward();
  f.y = 0;
  return f.lengthSquared() > 1e-6f ? f.normalized() : Vec3::forward();
}

void stopBody(SceneObject& o) {
  if (auto* rb = o.getComponent<Rigidbody>()) {
    rb->setVelocity({});
    rb->angularVelocity = {};
  }
}
}  // namespace

// ----- OnFootRig -----

void OnFootRig::bind(TypeBuilder<OnFootRig>& b) {
  b.field("character", &OnFootRig::character)
      .field("view", &OnFootRig::view)
      .field("controls", &OnFootRig::controls)
      .field("lineUp", &OnFootRig::lineUp)
      .field("lineUpScreen", &OnFootRig::lineUpScreen)
      .field("vehicleCamera", &OnFootRig::vehicleCamera)
      .field("timer", &OnFootRig::timer)
      .field("drivingOnly", &OnFootRig::drivingOnly)
      .field("weatherSource", &OnFootRig::weatherSource)
      .field("weather", &OnFootRig::weather)
      .field("browseThreshold", &OnFootRig::browseThreshold, 0.5f)
      .field("keysBlockedBy", &OnFootRig::keysBlockedBy)
      .method("CharacterChosen", &OnFootRig::CharacterChosen);
}

bool OnFootRig::walking() const {
  const SceneObject* c = character.get();
  return c && c->activeInHierarchy();
}

void OnFootRig::start() {
  if (!character) logError("OnFootRig on \"", object().path(), "\": character is not set; nobody walks");
  if (!view) logWarning("OnFootRig on \"", object().path(), "\": view is not set; walking has no camera of its own");
  viewShown_ = view && view->activeSelf();
  applyStoredLook();
}

// Getting out of a vehicle in a level that never showed the line-up still shows the look the
// player chose last time.
void OnFootRig::applyStoredLook() {
  CharacterSelection* selection = lineUp.get();
  if (!selection || selection->OriginalCharacters.empty()) return;
  const int count = int(selection->OriginalCharacters.size());
  int chosen = prefs().getInt(kSelectedCharacterKey, 0);
  if (chosen < 0 || chosen >= count) chosen = 0;
  Animator* walker = character ? character->getComponent<Animator>() : nullptr;
  for (int i = 0; i < count; ++i) {
    SceneObject* model = selection->OriginalCharacters[size_t(i)].get();
    if (!model) continue;
    model->setActive(i == chosen);
    if (i != chosen || !walker) continue;
    if (Animator* own = model->getComponentInChildren<Animator>(true)) walker->avatar = own->avatar;
  }
}

void OnFootRig::BeginOnFoot(OnFootStart& at) {
  SceneObject* walker = character.get();
  if (!walker) {
    logError("OnFootStart on \"", at.object().path(), "\": the on-foot rig has no character; the level starts in the vehicle");
    return;
  }
  GameController* controller = GameController::Instance.get();
  SceneObject* vehicle = controller ? controller->currentVehicle.get() : nullptr;
  if (!vehicle) {
    logWarning("OnFootStart on \"", at.object().path(), "\": the level controller has no current vehicle; "
               "the level starts on foot without one");
  } else if (at.hideVehicle) {
    vehicle->setActive(false);
  } else if (!vehicle->getComponent<EnterExitCar>()) {
    logError("OnFootStart on \"", at.object().path(), "\": vehicle \"", vehicle->path(),
             "\" has no EnterExitCar, so nobody could get in; the level starts in the vehicle");
    return;
  } else {
    parkVehicle(*vehicle, at);
  }

  walker->setPositionAndRotation(at.object().position(), Quat::lookRotation(flatForward(at.object())));
  stopBody(*walker);
  show(vehicleCamera, false);
  placeView();

  CharacterSelection* selection = lineUp.get();
  if (at.openLineUp && selection) {
    choosing_ = true;
    browseDirection_ = 0;
    show(character, false);
    show(controls, false);
    if (Timer* t = timer.get()) t->PauseTimer();
    // The line-up is a dialog like the objective: it waits its turn instead of standing over it.
    // Until it shows, the walker stays hidden and the controls off.
    DialogRequest r;
    r.panel = lineUpScreen;
    r.kind = DialogKind::Help;
    r.show = [figures = ObjectRef(&selection->object()), screen = lineUpScreen] {
      show(figures, true);
      show(screen, true);
    };
    DialogQueue::request(std::move(r));
  } else {
    if (at.openLineUp) logWarning("OnFootStart on \"", at.object().path(), "\": the on-foot rig has no line-up; walking at once");
    show(character, true);
    show(controls, true);
  }
}

void OnFootRig::parkVehicle(SceneObject& vehicle, const OnFootStart& at) {
  auto* door = vehicle.getComponent<EnterExitCar>();
  door->isPlayerIn = false;
  if (CarController* car = door->carController.get()) {
    car->canControl = false;
    car->KillEngine();
  }
  show(door->dashboard, false);
  if (!at.trailer) return;
  auto* joint = vehicle.getComponent<FixedJoint>();
  if (!joint) {
    logError("OnFootStart on \"", at.object().path(), "\": vehicle \"", vehicle.path(),
             "\" has no FixedJoint to couple the trailer to; it drives without");
    return;
  }
  coupling_ = joint;
  trailer_ = at.trailer;
  trailerHitch_ = at.trailerHitch;
  couplingWait_ = 0;
  holdTrailer();
}

// The trailer stands behind the vehicle, hitch under or over the joint's anchor, heading the
// same way, on the ground below it (its origin is the bottom of its skids): a tall vehicle's
// anchor would otherwise hold it in the air, a low one press it into the ground.
void OnFootRig::holdTrailer() {
  FixedJoint* joint = coupling_.get();
  Rigidbody* trailer = trailer_.get();
  if (!joint || !trailer) return;
  const SceneObject& vehicle = joint->object();
  const Rigidbody* vehicleBody = vehicle.getComponent<Rigidbody>();
  const Quat heading = vehicle.rotation();
  Vec3 place = vehicle.transformPoint(joint->anchor) - heading * trailerHitch_;
  for (const RaycastHit& hit : Physics::raycastAll(place + Vec3::up() * kGroundProbeUp, -Vec3::up(), 2 * kGroundProbeUp)) {
    if (hit.rigidbody && (hit.rigidbody == trailer || hit.rigidbody == vehicleBody)) continue;
    place.y = hit.point.y;
    break;
  }
  trailer->object().setPositionAndRotation(place, heading);
  stopBody(trailer->object());
}

// The vehicle settles on its springs after being put at the start; the trailer is held at the
// hitch until then, so that the coupling locks the two together level and touching.
void OnFootRig::coupleWhenSettled() {
  FixedJoint* joint = coupling_.get();
  Rigidbody* trailer = trailer_.get();
  if (!joint || !trailer) {
    coupling_ = {};
    return;
  }
  holdTrailer();
  // Settled: the vehicle's place hardly changes from frame to frame (its body's velocity keeps a
  // residue of the suspension's push at rest, so the place is what counts).
  const float dt = engine().time().deltaTime();
  const Vec3 at = joint->object().position();
  const bool still = couplingWait_ > 0 && dt > 0 && (at - lastVehiclePlace_).length() / dt < kSettledSpeed;
  lastVehiclePlace_ = at;
  couplingWait_ += dt;
  if (couplingWait_ < kSettleSeconds || (!still && couplingWait_ < kSettleSecondsMax)) return;
  joint->connectedBody = trailer;
  joint->refresh();
  if (!joint->enabled()) joint->setEnabled(true);
  logInfo("Trailer \"", trailer->object().path(), "\" coupled to \"", joint->object().path(), "\"");
  coupling_ = {};
}

// The follow camera stands behind the character, looking the way it faces, before it is shown,
// so that the first drawn frame is already the walking view (and the walking directions, which
// are relative to the view, start out straight ahead of the character).
void OnFootRig::placeView() {
  SceneObject* cam = view.get();
  SceneObject* walker = character.get();
  if (!cam || !walker) return;
  float distance = 4.5f, height = 2.0f, lookHeight = 1.4f;
  if (auto* follow = cam->getComponent<CharacterFollowCamera>()) {
    distance = follow->distance;
    height = follow->height;
    lookHeight = follow->lookHeight;
  }
  const Vec3 heading = flatForward(*walker);
  cam->setPosition(walker->position() - heading * distance + Vec3::up() * height);
  cam->lookAt(walker->position() + Vec3::up() * lookHeight);
}

void OnFootRig::CharacterChosen() {
  if (!choosing_) return;
  choosing_ = false;
  show(character, true);
  show(controls, true);
  if (Timer* t = timer.get()) t->ResumeTimer();
}

void OnFootRig::update() {
  if (coupling_) coupleWhenSettled();
  if (!choosing_) return;
  CharacterSelection* selection = lineUp.get();
  if (!selection || !selection->isActiveAndEnabled()) return;
  const float h = engine().input().getAxis("Horizontal");
  const int direction = h > browseThreshold ? 1 : h < -browseThreshold ? -1 : 0;
  // The press that closes a panel over the line-up (its OK) is not also a choice on it; a panel
  // fading out is closed already.
  const bool blocked = std::any_of(keysBlockedBy.begin(), keysBlockedBy.end(), [](const ObjectRef& o) {
    const SceneObject* s = o.get();
    return s && openToPlayer(*s);
  });
  const bool wasBlocked = keysWereBlocked_;
  keysWereBlocked_ = blocked;
  if (blocked || wasBlocked) {
    browseDirection_ = direction;
    return;
  }
  if (direction != 0 && direction != browseDirection_) {
    if (direction > 0) selection->NextCharacter();
    else selection->PreviousCharacter();
  }
  browseDirection_ = direction;
  if (engine().input().getButtonUp("Enter")) {
    selection->SelectCharacter();
    CharacterChosen();
  }
}

void OnFootRig::lateUpdate() {
  if (const SceneObject* source = weatherSource.get()) show(weather, source->activeSelf());
  const bool onFoot = walking();
  if (onFoot != viewShown_) {
    if (onFoot) {
      // Out of a vehicle: the view starts behind the character, looking the way it faces.
      if (SceneObject* cam = view.get(); cam && !cam->activeSelf()) {
        placeView();
        cam->setActive(true);
      }
    } else {
      show(view, false);
    }
    viewShown_ = onFoot;
  }

  const bool hide = onFoot || choosing_;
  if (hide == drivingHidden_) return;
  drivingHidden_ = hide;
  if (hide) {
    drivingWasShown_.assign(drivingOnly.size(), false);
    for (size_t i = 0; i < drivingOnly.size(); ++i)
      if (SceneObject* w = drivingOnly[i].get()) {
        drivingWasShown_[i] = w->activeSelf();
        w->setActive(false);
      }
  } else {
    for (size_t i = 0; i < drivingOnly.size() && i < drivingWasShown_.size(); ++i)
      if (drivingWasShown_[i]) show(drivingOnly[i], true);
  }
}

// ----- OnFootStart -----

void OnFootStart::bind(TypeBuilder<OnFootStart>& b) {
  b.field("hideVehicle", &OnFootStart::hideVehicle, false)
      .field("openLineUp", &OnFootStart::openLineUp, true)
      .field("trailer", &OnFootStart::trailer)
      .field("trailerHitch", &OnFootStart::trailerHitch, Vec3{0, 0.5f, 2.3f});
}

// On the first update, not the first frame: by then the level controller has put the vehicle at
// the level's start even when both were created in the same frame.
void OnFootStart::update() {
  setEnabled(false);
  auto* rig = engine().findObjectOfType<OnFootRig>();
  if (!rig) {
    logError("OnFootStart on \"", object().path(), "\": no OnFootRig in the scene; the level starts in the vehicle");
    return;
  }
  rig->BeginOnFoot(*this);
}

}  // namespace zelk
