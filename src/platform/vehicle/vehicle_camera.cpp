#include "platform/vehicle/vehicle_camera.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/vehicle/car_controller.h"

namespace zelk {

void VehicleCamera::bind(TypeBuilder<VehicleCamera>& b) {
  b.field("playerCar", &VehicleCamera::playerCar)
      .field("cameraSwitchCount", &VehicleCamera::cameraSwitchCount, 0)
      .field("cameraMode", &VehicleCamera::cameraMode, VehicleCameraMode::Chase)
      .field("farViewDistance", &VehicleCamera::farViewDistance, 1000.0f)
      .field("changeCameraButton", &VehicleCamera::changeCameraButton, std::string("Camera"))
      .field("chaseDistance", &VehicleCamera::chaseDistance, 6.0f)
      .field("chaseHeight", &VehicleCamera::chaseHeight, 2.2f)
      .field("lookHeight", &VehicleCamera::lookHeight, 1.0f)
      .field("followRate", &VehicleCamera::followRate, 6.0f)
      .field("driverOffset", &VehicleCamera::driverOffset, Vec3{-0.35f, 1.15f, 0.2f})
      .field("wheelOffset", &VehicleCamera::wheelOffset, Vec3{-1.25f, 0.45f, 1.0f})
      .field("fixedLead", &VehicleCamera::fixedLead, 30.0f)
      .field("cinematicRadius", &VehicleCamera::cinematicRadius, 9.0f)
      .field("cinematicSpeed", &VehicleCamera::cinematicSpeed, 25.0f)
      .field("topHeight", &VehicleCamera::topHeight, 28.0f)
      .method("ChangeCamera", &VehicleCamera::ChangeCamera)
      .method("SetCameraMode", &VehicleCamera::SetCameraMode)
      .method("CinematicMode", &VehicleCamera::CinematicMode)
      .method("SetFarViewDistance", &VehicleCamera::SetFarViewDistance)
      .method("SetTarget", &VehicleCamera::SetTarget);
}

void VehicleCamera::ChangeCamera() {
  ++cameraSwitchCount;
  if (cameraSwitchCount >= kModeCount) cameraSwitchCount = 0;
  if (cameraSwitchCount < 0) cameraSwitchCount = 0;
  cameraMode = static_cast<VehicleCameraMode>(cameraSwitchCount);
  snap_ = true;
  fixedSet_ = false;
}

void VehicleCamera::SetCameraMode(int mode) {
  cameraSwitchCount = (mode >= 0 && mode < kModeCount) ? mode : 0;
  cameraMode = static_cast<VehicleCameraMode>(cameraSwitchCount);
  snap_ = true;
  fixedSet_ = false;
}

void VehicleCamera::CinematicMode() { SetCameraMode(int(VehicleCameraMode::Cinematic)); }

void VehicleCamera::SetFarViewDistance(float metres) {
  if (metres > 0) farViewDistance = metres;
  applyFarDistance();
}

void VehicleCamera::SetTarget(SceneObject* car) {
  playerCar = car ? car->getComponent<CarController>() : nullptr;
  snap_ = true;
}

void VehicleCamera::applyFarDistance() {
  if (auto* cam = getComponent<Camera>(); cam && farViewDistance > 0) cam->farClipPlane = farViewDistance;
}

CarController* VehicleCamera::currentCar() {
  CarController* car = playerCar.get();
  if (car && car->isActiveAndEnabled() && car->canControl) return car;
  // Searching walks the whole scene: while nothing is under control, look again every 10 frames.
  if (searchWait_ > 0) {
    --searchWait_;
    return car && car->isActiveAndEnabled() ? car : nullptr;
  }
  searchWait_ = 10;
  for (CarController* c : engine().findObjectsOfType<CarController>())
    if (c->canControl) {
      if (c != car) snap_ = true;
      playerCar = c;
      searchWait_ = 0;
      return c;
    }
  return car && car->isActiveAndEnabled() ? car : nullptr;
}

void VehicleCamera::start() { applyFarDistance(); }

void VehicleCamera::update() {
  if (!changeCameraButton.empty() && engine().input().getButtonDown(changeCameraButton)) ChangeCamera();
}

void VehicleCamera::lateUpdate() {
  applyFarDistance();
  if (CarController* car = currentCar()) place(*car, engine().time().deltaTime());
}

void VehicleCamera::place(CarController& car, float dt) {
  SceneObject& cam = object();
  SceneObject& c = car.object();
  const Vec3 carPos = c.position();
  const Vec3 aim = carPos + Vec3::up() * lookHeight;
  Vec3 flatFwd = c.forward();
  flatFwd.y = 0;
  flatFwd = flatFwd.lengthSquared() > 1e-6f ? flatFwd.normalized() : Vec3::forward();
  const float follow = snap_ ? 1.0f : 1.0f - std::exp(-followRate * dt);
  snap_ = false;

  switch (cameraMode) {
    case VehicleCameraMode::Chase: {
      const Vec3 want = carPos - flatFwd * chaseDistance + Vec3::up() * chaseHeight;
      cam.setPosition(lerp(cam.position(), want, follow));
      cam.lookAt(aim);
      break;
    }
    case VehicleCameraMode::Driver:
      cam.setPositionAndRotation(c.transformPoint(driverOffset), c.rotation());
      break;
    case VehicleCameraMode::Wheel:
      cam.setPositionAndRotation(c.transformPoint(wheelOffset), c.rotation());
      break;
    case VehicleCameraMode::Fixed: {
      // A new stand ahead (and off to the side) once the car is far from the old one.
      if (!fixedSet_ || distance(fixedSpot_, carPos) > fixedLead * 1.5f) {
        const Vec3 side = cross(Vec3::up(), flatFwd);
        fixedSpot_ = carPos + flatFwd * fixedLead + side * 6.0f + Vec3::up() * 2.0f;
        fixedSet_ = true;
      }
      cam.setPosition(fixedSpot_);
      cam.lookAt(aim);
      break;
    }
    case VehicleCameraMode::Cinematic: {
      orbitAngle_ = std::fmod(orbitAngle_ + cinematicSpeed * dt, 360.0f);
      const float a = orbitAngle_ * kDegToRad;
      const Vec3 want = carPos + Vec3{std::sin(a), 0, std::cos(a)} * cinematicRadius + Vec3::up() * (chaseHeight + 1);
      cam.setPosition(lerp(cam.position(), want, follow));
      cam.lookAt(aim);
      break;
    }
    case VehicleCameraMode::Top: {
      const Vec3 want = carPos + Vec3::up() * topHeight - flatFwd * 0.01f;
      cam.setPosition(lerp(cam.position(), want, follow));
      cam.lookAt(carPos, flatFwd);
      break;
    }
  }
}

}  // namespace zelk
