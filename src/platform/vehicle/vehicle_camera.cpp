#include "platform/vehicle/vehicle_camera.h"

#include <cmath>

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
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
      .field("speedFovGain", &VehicleCamera::speedFovGain, 8.0f)
      .field("fullSpeed", &VehicleCamera::fullSpeed, 160.0f)
      .field("shakeFromSpeed", &VehicleCamera::shakeFromSpeed, 120.0f)
      .field("shakeAmplitude", &VehicleCamera::shakeAmplitude, 0.04f)
      .field("collisionRadius", &VehicleCamera::collisionRadius, 0.25f)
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

void VehicleCamera::applyFarDistance() { applyFarDistance(getComponent<Camera>()); }

void VehicleCamera::applyFarDistance(Camera* cam) {
  if (cam && farViewDistance > 0) cam->farClipPlane = farViewDistance;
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
  Camera* lens = getComponent<Camera>();  // looked up once a frame, for both uses
  applyFarDistance(lens);
  if (CarController* car = currentCar()) place(*car, lens, engine().time().deltaTime());
}

namespace {

struct Box {
  Vec3 min, max;
  bool contains(Vec3 p) const {
    return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y && p.z > min.z && p.z < max.z;
  }
};

// The car's drawn parts as boxes in the car's own axes (metres).
std::vector<Box> drawnParts(const SceneObject& car) {
  std::vector<Box> out;
  for (MeshRenderer* r : car.getComponentsInChildren<MeshRenderer>()) {
    if (!r->enabled()) continue;
    const auto* filter = r->object().getComponent<MeshFilter>();
    const auto mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh) continue;
    Box b{Vec3{1e9f, 1e9f, 1e9f}, Vec3{-1e9f, -1e9f, -1e9f}};
    for (int k = 0; k < 8; ++k) {
      const Vec3 corner{k & 1 ? mesh->boundsMax.x : mesh->boundsMin.x, k & 2 ? mesh->boundsMax.y : mesh->boundsMin.y,
                        k & 4 ? mesh->boundsMax.z : mesh->boundsMin.z};
      const Vec3 p = car.inverseTransformPoint(r->object().transformPoint(corner));
      b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
      b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    out.push_back(b);
  }
  return out;
}

// Whether a part covers the middle of a view along the car's +Z from `lens`: it lies ahead within
// a few metres, across the line of sight. A part around the lens is seen from inside: its faces
// turn away and draw nothing.
bool covers(const Box& b, Vec3 lens) {
  constexpr float kReach = 2.5f, kHalfWidth = 0.25f, kBelow = 0.12f, kAbove = 0.2f;  // metres
  return !b.contains(lens) && b.max.z > lens.z + 0.02f && b.min.z < lens.z + kReach && b.min.x < lens.x + kHalfWidth &&
         b.max.x > lens.x - kHalfWidth && b.min.y < lens.y + kAbove && b.max.y > lens.y - kBelow;
}

}  // namespace

Vec3 VehicleCamera::clearLens(CarController& car, Vec3 lens, bool outward) const {
  const std::vector<Box> parts = drawnParts(car.object());
  // Each move clears one part; a few parts in a row are all a car has in front of a lens.
  for (int pass = 0; pass < 8; ++pass) {
    const Box* blocker = nullptr;
    for (const Box& b : parts)
      if (covers(b, lens)) blocker = &b;
    if (!blocker) break;
    if (outward) lens.x = std::min(lens.x, blocker->min.x - collisionRadius);
    else lens.z = blocker->max.z + 0.05f;
  }
  return lens;
}

Vec3 VehicleCamera::sweep(const CarController& car, Vec3 from, Vec3 to) const {
  const Vec3 d = to - from;
  const float length = d.length();
  if (!(length > 1e-3f)) return to;
  // Where the lens stands only changes what is drawn and heard (the views aim at the same point
  // either way); a run that draws nothing spares the sweep, ~a tenth of a headless frame.
  if (Renderer::drawsNothing(engine())) return to;
  const Vec3 dir = d / length;
  // A sphere of the lens's radius swept out from the car: where it first touches scenery its
  // centre keeps `collisionRadius` from it.
  RaycastHit h;
  if (!Physics::sphereCastPast(car.object(), from, std::max(0.0f, collisionRadius), dir, length, h)) return to;
  return from + dir * std::max(h.distance, 0.1f);
}

void VehicleCamera::place(CarController& car, Camera* lens, float dt) {
  SceneObject& cam = object();
  SceneObject& c = car.object();
  const Vec3 carPos = c.position();
  const Vec3 aim = carPos + Vec3::up() * lookHeight;
  Vec3 flatFwd = c.forward();
  flatFwd.y = 0;
  flatFwd = flatFwd.lengthSquared() > 1e-6f ? flatFwd.normalized() : Vec3::forward();
  const bool snap = snap_;
  const float follow = snap ? 1.0f : 1.0f - std::exp(-followRate * dt);
  snap_ = false;
  const float speed = std::isfinite(car.currentSpeed) ? std::fabs(car.currentSpeed) : 0.0f;
  const float pace = fullSpeed > 0 ? std::clamp(speed / fullSpeed, 0.0f, 1.0f) : 0.0f;

  if (lens && baseFov_ < 0) baseFov_ = lens->fieldOfView;
  float fov = baseFov_;

  switch (cameraMode) {
    case VehicleCameraMode::Chase: {
      // The offset from the car eases round behind it, so the distance holds at any speed; only
      // the turn of the view lags.
      const Vec3 want = flatFwd * -chaseDistance + Vec3::up() * chaseHeight;
      chaseOffset_ = snap ? want : lerp(chaseOffset_, want, follow);
      Vec3 flat{chaseOffset_.x, 0, chaseOffset_.z};
      flat = flat.lengthSquared() > 1e-6f ? flat.normalized() * chaseDistance : flatFwd * -chaseDistance;
      chaseOffset_ = flat + Vec3::up() * chaseHeight;
      Vec3 spot = sweep(car, aim, carPos + chaseOffset_);
      fov = baseFov_ + speedFovGain * pace;
      const float shake =
          shakeAmplitude * std::clamp((speed - shakeFromSpeed) / std::max(1.0f, fullSpeed - shakeFromSpeed), 0.0f, 1.0f);
      if (shake > 0) {
        shakeTime_ += dt;
        const float t = shakeTime_;
        spot += cross(Vec3::up(), flatFwd) * (shake * (0.6f * std::sin(t * 37.0f) + 0.4f * std::sin(t * 23.0f))) +
                Vec3::up() * (shake * (0.5f * std::sin(t * 41.0f + 1.0f) + 0.5f * std::sin(t * 29.0f)));
      }
      cam.setPosition(spot);
      cam.lookAt(aim);
      break;
    }
    case VehicleCameraMode::Driver: {
      Vec3 eye = driverOffset;
      if (SceneObject* marked = c.find("DriverEye")) {
        eye = c.inverseTransformPoint(marked->position());
      } else {
        // Above the top of the body whatever the car's size, at the driver's side.
        eye.y = std::max(eye.y, car.chassisCenter.y + car.chassisSize.y / 2 + 0.3f);
      }
      cam.setPositionAndRotation(c.transformPoint(clearLens(car, eye, false)), c.rotation());
      break;
    }
    case VehicleCameraMode::Wheel: {
      // Beside the front wheel and clear of the body's side, whatever the car's size: little
      // of the car's own flank is left between the lens and the road ahead.
      Vec3 eye = wheelOffset;
      eye.x = std::min(eye.x, car.chassisCenter.x - car.chassisSize.x / 2 - 0.4f);
      eye.z = std::max(eye.z, car.chassisCenter.z + car.chassisSize.z / 2 - 0.9f);
      cam.setPositionAndRotation(c.transformPoint(clearLens(car, eye, true)), c.rotation());
      break;
    }
    case VehicleCameraMode::Fixed: {
      // A new stand ahead (and off to the side) once the car is far from the old one.
      if (!fixedSet_ || distance(fixedSpot_, carPos) > fixedLead * 1.5f) {
        const Vec3 side = cross(Vec3::up(), flatFwd);
        fixedSpot_ = carPos + flatFwd * fixedLead + side * 6.0f + Vec3::up() * 2.0f;
        fixedSet_ = true;
      }
      cam.setPosition(sweep(car, aim, fixedSpot_));
      cam.lookAt(aim);
      break;
    }
    case VehicleCameraMode::Cinematic: {
      orbitAngle_ = std::fmod(orbitAngle_ + cinematicSpeed * dt, 360.0f);
      const float a = orbitAngle_ * kDegToRad;
      const Vec3 want = carPos + Vec3{std::sin(a), 0, std::cos(a)} * cinematicRadius + Vec3::up() * (chaseHeight + 1);
      cam.setPosition(sweep(car, aim, lerp(cam.position(), want, follow)));
      cam.lookAt(aim);
      break;
    }
    case VehicleCameraMode::Top: {
      const Vec3 want = carPos + Vec3::up() * topHeight - flatFwd * 0.01f;
      cam.setPosition(sweep(car, aim, lerp(cam.position(), want, follow)));
      cam.lookAt(carPos, flatFwd);
      break;
    }
  }
  if (lens && baseFov_ > 0) lens->fieldOfView = lerp(lens->fieldOfView, fov, snap ? 1.0f : follow);
}

}  // namespace zelk
