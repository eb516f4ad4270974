/*
 * Moves the player between walking and driving by switching scene objects on and off around one
 * flag, isPlayerIn. The awake step resolves the car, dashboard, get-out point and camera; GetIn
 * and GetOut then set the flag and swap what is shown. A release of "Exit" leads to GetOut only
 * when canGetOut agrees. Both update steps copy the flag into the car's canControl, so code that
 * wants to change who drives has to go through the flag.
 */
#include "vehicle/enter_exit_car.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_dashboard.h"

namespace zelk {

namespace {
void show(const ObjectRef& o, bool on) {
  if (SceneObject* s = o.get()) s->setActive(on);
}
// The get-out point's heading, standing upright: the character keeps its rotation frozen and
// would otherwise stay tilted beside a vehicle that lies on its side.
Quat uprightFacing(const SceneObject& point) {
  Vec3 f = point.forward();
  f.y = 0;
  if (f.length() < 1e-3f) {  // nose straight up or down: face away from the vehicle's underside
    f = point.up() * -1.0f;
    f.y = 0;
  }
  // With the nose straight up, forward (0, 1, 0) flattens to zero; up then lies level, say (0, 0,
  // -1), and its negative (0, 0, 1) becomes the heading. The raw rotation is the last resort, so
  // that a near-zero vector is not normalized.
  return f.length() < 1e-3f ? point.rotation() : Quat::lookRotation(f.normalized());
}
}  // namespace

void EnterExitCar::bind(TypeBuilder<EnterExitCar>& b) {
  b.field("carController", &EnterExitCar::carController)
      .field("carCamera", &EnterExitCar::carCamera)
      .field("player", &EnterExitCar::player)
      .field("PlayerControls", &EnterExitCar::PlayerControls)
      .field("dashboard", &EnterExitCar::dashboard)
      .field("getOutPosition", &EnterExitCar::getOutPosition)
      .field("InsideDriver", &EnterExitCar::InsideDriver)
      .field("isPlayerIn", &EnterExitCar::isPlayerIn, false)
      .field("exitButton", &EnterExitCar::exitButton)
      .field("onlyAfterGettingIn", &EnterExitCar::onlyAfterGettingIn, false)
      .field("maxGetOutSpeed", &EnterExitCar::maxGetOutSpeed, 6.0f)
      .method("Act", &EnterExitCar::Act)
      .method("GetIn", &EnterExitCar::GetIn)
      .method("GetOut", &EnterExitCar::GetOut)
      .method("GetCamera", &EnterExitCar::GetCamera)
      .method("GetDashboard", &EnterExitCar::GetDashboard)
      .method("RefreshAllConnectedMasses", &EnterExitCar::RefreshAllConnectedMasses)
      .check([](const EnterExitCar&, const std::vector<const TypeInfo*>& siblings, std::vector<FieldProblem>& problems) {
        for (const TypeInfo* t : siblings)
          if (t->isA(CarController::staticType())) return;
        problems.push_back({"", "needs a CarController on the same object (the vehicle it lets the player drive)"});
      });
}

void EnterExitCar::awake() {
  carController = getComponent<CarController>();
  if (!carController) logError("EnterExitCar on \"", object().path(), "\": no CarController on the vehicle");
  if (!player) logError("EnterExitCar on \"", object().path(), "\": player is not set; getting in and out moves no character");
  GetDashboard();
  if (!getOutPosition) {
    SceneObject* point = engine().createObject(kGetOutPositionName);
    point->setPositionAndRotation(object().position(), object().rotation());
    point->setParent(&object(), true);
    point->setLocalPosition({kDefaultGetOutSide, 0, 0});
    point->setLocalRotation(Quat());
    getOutPosition = point;
  }
  GetCamera();
}

void EnterExitCar::start() {
  if (dashboard && !isPlayerIn) startRoutine(DisableDashboard());
}

Routine EnterExitCar::DisableDashboard() {
  co_await endOfFrame();
  show(dashboard, false);
}

// Writes the flag both ways: a canControl value set elsewhere lasts only until the next call.
void EnterExitCar::applyControl() {
  if (CarController* car = carController.get()) car->canControl = isPlayerIn;
}

bool EnterExitCar::canGetOut() const {
  if (!isPlayerIn || (onlyAfterGettingIn && !gotIn_)) return false;
  // Reversing counts like driving forward: with the limit at 6, a speed of -5 or exactly 6 passes
  // and -7 is refused. Without a car there is no speed to test, so the occupant may leave.
  const CarController* car = carController.get();
  // A non-finite limit or speed never lets the driver out onto a moving road.
  return !car || (std::isfinite(car->currentSpeed) && std::fabs(car->currentSpeed) <= maxGetOutSpeed);
}

void EnterExitCar::update() {
  if (isPlayerIn && engine().input().getButtonUp("Exit")) {
    if (canGetOut()) {
      logInfo("Get out");
      GetOut();
    } else if (!onlyAfterGettingIn || gotIn_) {
      // Speed is the only reason left here; an occupant held by onlyAfterGettingIn gets no
      // message.
      logInfo("Get out refused: slow down to walking pace first");
    }
  }
  if (SceneObject* b = exitButton.get()) {
    // Asked after a possible GetOut above, so the button goes off in the same frame the player
    // leaves.
    const bool shown = canGetOut();
    if (b->activeSelf() != shown) b->setActive(shown);
  }
  applyControl();
}

// The car reads its switch in the physics step, which runs before the frame's updates.
void EnterExitCar::fixedUpdate() { applyControl(); }

void EnterExitCar::GetCamera() {
  if (carCamera) return;
  // The vehicle camera of an on-foot level waits switched off until someone gets in.
  if (auto* cam = engine().findObjectOfType<VehicleCamera>(true)) carCamera = &cam->object();
}

// Searches on each call and replaces a dashboard set in the scene when it finds one, unlike
// GetCamera, which keeps what is set. An empty search leaves the reference as it was.
void EnterExitCar::GetDashboard() {
  if (auto* d = engine().findObjectOfType<VehicleDashboard>(true)) dashboard = &d->object();
}

void EnterExitCar::Act(SceneObject*) {
  GetIn();
  // RefreshAllConnectedMasses sets the joint of each car it finds to 0.1, which can include this
  // one, so the own scale has to be put back to 1 afterwards. A vehicle without a joint leaves the
  // other couplings alone.
  if (auto* own = getComponent<FixedJoint>()) {
    RefreshAllConnectedMasses();
    own->connectedMassScale = 1.0f;
  }
}

void EnterExitCar::GetIn() {
  GetCamera();
  isPlayerIn = true;
  gotIn_ = true;
  show(carCamera, true);
  if (SceneObject* c = carCamera.get())
    if (auto* cam = c->getComponent<VehicleCamera>()) {
      cam->cameraSwitchCount = 10;
      cam->ChangeCamera();  // at 6 or more it goes back to 0: the chase view
      cam->SetTarget(&object());
    }
  show(player, false);
  show(PlayerControls, false);
  applyControl();
  show(dashboard, true);
  object().sendMessage("StartEngine", {}, true);
  show(InsideDriver, true);
}

// Applies no speed test of its own: update asks canGetOut first, and another caller has to do the
// same if the limit matters.
void EnterExitCar::GetOut() {
  logInfo("Get out 2");
  GetDashboard();
  isPlayerIn = false;
  // Placed before it is shown further down, so the character does not appear first at the spot
  // where it got in.
  if (SceneObject* p = player.get(); p && getOutPosition) {
    p->setPosition(getOutPosition->position());
    p->setRotation(uprightFacing(*getOutPosition));
    // The character steps out standing still, not with the walk it had when it got in.
    if (auto* rb = p->getComponent<Rigidbody>()) rb->setVelocity({});
  }
  show(PlayerControls, true);
  GetCamera();
  show(carCamera, false);
  show(player, true);
  if (CarController* car = carController.get()) {
    car->canControl = false;
    car->KillEngine();
  }
  show(dashboard, false);
  show(InsideDriver, false);
}

void EnterExitCar::RefreshAllConnectedMasses() {
  for (CarController* car : engine().findObjectsOfType<CarController>())
    if (auto* joint = car->object().getComponent<FixedJoint>()) joint->connectedMassScale = kOtherCouplingMassScale;
}

}  // namespace zelk
