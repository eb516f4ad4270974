#pragma once
// The driving camera: sits on the camera object (beside its Camera) and moves that object to
// follow the current car. Six modes, walked through by ChangeCamera: the mode-switch counter
// goes up by one and, at 6 or more, back to 0, the chase view; the mode is the counter's value.
//
//   0 Chase      behind and above the car, trailing its heading at a steady distance; the field
//                of view widens a little with speed and the view shakes slightly when fast
//   1 Driver     at the driver's eye (the car's "DriverEye" child, else `driverOffset` raised
//                above the car's body), looking where the car looks
//   2 Wheel      low beside the front-left wheel, outside the body, looking ahead
//   3 Fixed      stands by the road ahead and watches the car pass, then moves on
//   4 Cinematic  slowly circles the car
//   5 Top        high above the car, looking down
//
// No part of the car sits in front of the lens: in the Driver and Wheel views the lens moves past
// any of the car's drawn parts that would cover the middle of the view (a part that encloses the
// lens is seen from inside and draws nothing). The views from outside (Chase, Cinematic, Top,
// Fixed) sweep from the car to the lens and stop short of scenery in between, ignoring the car's
// own bodies, so the camera never sits inside a ramp or a wall. A run that draws nothing
// (headless) follows the car without that sweep: the lens's place then serves no one's eyes.
//
// The current car is `playerCar`; when it is unset, gone or not under control the camera takes
// the first active car controller that is under control.
#include "platform/core/component.h"

namespace zelk {

class Camera;
class CarController;

enum class VehicleCameraMode { Chase, Driver, Wheel, Fixed, Cinematic, Top };
ZELK_ENUM_NAMES(VehicleCameraMode, "Chase", "Driver", "Wheel", "Fixed", "Cinematic", "Top");

class VehicleCamera : public Component {
  ZELK_COMPONENT(VehicleCamera)
 public:
  static constexpr int kModeCount = 6;

  Ref<CarController> playerCar;
  int cameraSwitchCount = 0;  // the mode-switch counter
  VehicleCameraMode cameraMode = VehicleCameraMode::Chase;
  float farViewDistance = 1000;  // metres, the Camera's far plane
  std::string changeCameraButton = "Camera";  // virtual button that calls ChangeCamera

  float chaseDistance = 6;   // metres behind the car
  float chaseHeight = 2.2f;  // metres above the car's origin
  float lookHeight = 1;      // metres above the car's origin the views aim at
  float followRate = 6;      // per second: fraction of the gap closed is 1 - e^(-rate * dt)
  Vec3 driverOffset{-0.35f, 1.15f, 0.2f};  // car-local seat position, metres
  Vec3 wheelOffset{-1.25f, 0.45f, 1.0f};   // car-local, beside the front-left wheel
  float fixedLead = 30;         // metres ahead of the car where the fixed view stands
  float cinematicRadius = 9;    // metres
  float cinematicSpeed = 25;    // degrees per second around the car
  float topHeight = 28;         // metres
  float speedFovGain = 8;       // degrees added to the chase view's field of view at `fullSpeed`
  float fullSpeed = 160;        // km/h
  float shakeFromSpeed = 120;   // km/h above which the chase view shakes
  float shakeAmplitude = 0.04f; // metres at `fullSpeed` and above
  float collisionRadius = 0.25f;  // metres the lens keeps from scenery

  void ChangeCamera();
  void SetCameraMode(int mode);  // jumps to a mode (0..5), the counter with it
  void CinematicMode();
  void SetFarViewDistance(float metres);
  void SetTarget(SceneObject* car);

  CarController* currentCar();

  void onEnable() override { snap_ = true; }  // back in use (getting in): jump to the view
  void start() override;
  void update() override;
  void lateUpdate() override;
  static void bind(TypeBuilder<VehicleCamera>& b);

 private:
  void applyFarDistance();
  void applyFarDistance(Camera* lens);
  void place(CarController& car, Camera* lens, float dt);
  // The car-local eye of the Driver or Wheel view with nothing of the car in front of it.
  Vec3 clearLens(CarController& car, Vec3 lens, bool outward) const;
  // The point at most `collisionRadius` short of the first scenery between `from` and `to`.
  Vec3 sweep(const CarController& car, Vec3 from, Vec3 to) const;

  bool snap_ = true;         // jump to the new view instead of gliding (new mode or car)
  Vec3 chaseOffset_;         // the chase lens relative to the car, eased towards its place
  float baseFov_ = -1;       // the Camera's own field of view, degrees (-1: not read yet)
  float shakeTime_ = 0;      // seconds of shaking, drives the shake's phase
  float orbitAngle_ = 0;     // degrees, cinematic
  Vec3 fixedSpot_;
  bool fixedSet_ = false;
  int searchWait_ = 0;  // frames until the next scene search while no car is under control
};

}  // namespace zelk
