#pragma once
// A drivable car on Bullet's raycast vehicle. It sits on the car's root object beside the car's
// Rigidbody (mass, centre of mass) and its colliders (the body shapes). Every physics step it
// reads the driver's inputs (when `canControl`), runs the engine through its torque curve and
// automatic gearbox, and drives, brakes and steers the wheels; each frame it places the wheel
// objects where the suspension put them.
//
// Units: km/h for speeds the game reads and writes (`currentSpeed`, `topSpeed`), metres, kg,
// newtons, N*m, rpm, degrees. The car looks along its local +Z with +X to its right.
//
// Gears: Drive and Reverse drive the car, Park holds it. With `autoShift` (the default) the
// pedals choose: the brake pedal held at a standstill selects Reverse, in which that pedal
// drives backwards; the throttle at a standstill selects Drive; either leaves Park.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/car_raycaster.h"

namespace zelk {

class Rigidbody;

enum class Gear { Drive, Reverse, Park };
ZELK_ENUM_NAMES(Gear, "Drive", "Reverse", "Park");

// One wheel of the layout, in the car root's local frame.
struct WheelSetup {
  Vec3 position;         // wheel centre with the spring unloaded, metres (the car settles by its sag)
  float radius = 0.35f;  // metres
  float width = 0.25f;   // metres
  bool steer = false;    // turned by the steering
  bool drive = false;    // driven by the engine
  bool handbrake = false;  // locked by the handbrake
  ObjectRef visual;      // object placed, turned and spun as this wheel (may carry a WheelCollider)
  static void bind(RecordBuilder<WheelSetup>& b);
};

class CarController : public Component, public PhysicsStepListener {
  ZELK_COMPONENT(CarController)
 public:
  ~CarController() override;

  // ----- Switches -----
  bool canControl = true;     // false: driving inputs are ignored (and the car holds still)
  bool engineRunning = true;  // false: no engine force, from the next step
  bool engineStarting = false;  // set by StartEngine until the engine runs
  float engineStartDelay = 1.0f;  // seconds of game time from StartEngine to a running engine
  ObjectRef engineStartSound;  // receives the named message "Play" when the engine is started

  // ----- Speed (km/h) -----
  float currentSpeed = 0;  // speed of the body over the ground (its motion along its own up left
                           // out); writing it sets that speed of the body and of every part jointed
                           // to it, same direction (the car's nose when it stands still)
  float topSpeed = 160;    // the engine pulls no further forwards
  float maxReverseSpeed = 35;

  // ----- Driver's controls (read; set every step from the inputs) -----
  float steerInput = 0;     // -1 left .. 1 right, smoothed
  float throttleInput = 0;  // 0..1
  float brakeInput = 0;     // 0..1
  bool handbrakeInput = false;
  float steerSpeed = 4;     // steering travel per second (full lock to centre in 0.25 s)
  float maxSteerAngle = 35;        // degrees of the steered wheels at a standstill
  float highSpeedSteerAngle = 10;  // degrees at and above highSpeedSteerAngleAtSpeed
  float highSpeedSteerAngleAtSpeed = 120;  // km/h
  bool autoShift = true;
  bool holdWhenUncontrolled = true;  // an empty car keeps its brakes on

  // ----- Layout -----
  Vec3 chassisSize{1.8f, 0.6f, 4.4f};  // full extents of the body, metres: wheels sit inside
  Vec3 chassisCenter{0, 0.6f, 0};      // centre of that box in the root's frame
  std::vector<WheelSetup> wheels;

  // ----- Suspension and tyres -----
  float suspensionRestLength = 0.25f;  // metres from mount to wheel centre at rest
  float suspensionTravel = 0.2f;       // metres either side of rest
  float suspensionStiffness = 30;      // per unit of carried mass (1/s^2): 30 sinks a car 8 cm
  float suspensionDamping = 0.45f;     // fraction of critical damping
  float tireGrip = 1.8f;               // friction coefficient of the tyres
  float rollInfluence = 0.1f;          // 0: tyre forces at the centre of mass (no body roll)

  // ----- Engine and gearbox -----
  std::vector<Vec2> torqueCurve;  // x rpm, y N*m, rising rpm
  float idleRpm = 900;
  float maxRpm = 7000;
  std::vector<float> gearRatios;  // forward gears, first first
  float reverseRatio = 3.3f;
  float finalDriveRatio = 3.6f;
  float shiftUpRpm = 6000;
  float shiftDownRpm = 2500;
  Gear gear = Gear::Drive;
  int currentGear = 1;  // forward gear in use, 1-based
  float engineRpm = 0;

  // ----- Brakes and resistance -----
  float brakeForce = 14000;     // N, all wheels together at full pedal
  float handbrakeForce = 9000;  // N, the handbrake wheels together
  float handbrakeGrip = 0.5f;   // tyre grip factor of handbrake wheels while it is pulled
  float rollingResistance = 0.015f;  // fraction of the car's weight
  float engineBraking = 0.04f;  // fraction of the weight, in gear with the throttle released
  float airDrag = 0.4f;         // N per (m/s)^2

  // ----- Air control -----
  // While no wheel and nothing of the body touches anything, the steering turns the car about its
  // own vertical axis and the pedals pitch it (throttle nose down, brake nose up; a pedal held
  // since the take-off counts only once it has been let go, so flooring it over a ramp does not
  // tip the car onto its nose). The input asks for a turn rate; a torque of at most airTorque per
  // kg of the car drives towards it, so a long, heavy vehicle (whose inertia grows with its length
  // squared) answers more slowly than a short car. It never pushes beyond the asked rate and
  // never against the input; with no input it does nothing. It starts only after the car has
  // flown for airControlDelay, so bumps, kerbs and a reset's short drop never steer it.
  bool airControl = true;
  float airControlDelay = 0.25f;  // seconds airborne before air control starts
  float airYawRate = 60;    // degrees per second at full steering
  float airPitchRate = 60;  // degrees per second at a full pedal
  float airTorque = 4;      // N*m per kg of the car's mass at most

  // ----- Looks -----
  Color color{0.8f, 0.1f, 0.1f, 1};
  std::vector<ObjectRef> paintedParts;  // their MeshRenderers get `color` on the first frame
  Color trimColor{0.12f, 0.12f, 0.14f, 1};
  std::vector<ObjectRef> trimParts;     // glass, tyres, bumpers: `trimColor`

  // ----- Operations -----
  void StartEngine();   // starting sound, then the engine runs after engineStartDelay
  void KillEngine();    // stops at once, cancelling a start
  void FinishEngineStart();
  void SetGear(int g);  // 0 Drive, 1 Reverse, 2 Park
  void SetControl(bool on) { canControl = on; }

  // ----- Reads -----
  float forwardSpeed() const { return forwardSpeed_; }  // km/h along the car, negative backwards
  int wheelsOnGround() const;
  bool wheelOnGround(int i) const;
  bool airborne() const;  // after the last step: no wheel on the ground, the body touching nothing
  float wheelSteerAngle(int i) const;  // degrees
  Rigidbody* body() const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;
  void lateUpdate() override;
  void beforePhysicsStep(float dt) override;
  void afterPhysicsStep(float dt) override;
  void bodyRemoving(Rigidbody& body) override;

  static void bind(TypeBuilder<CarController>& b);

 private:
  bool ensureVehicle();
  void dropVehicle();
  void applySpeedWrite();
  std::vector<btRigidBody*> jointedBodies() const;  // dynamic bodies linked to the chassis by joints
  void updateGear(float forwardKmh, float throttle, float brake, float dt);
  void driveWheels(float dt);
  float airPedal(bool flying, float pedal);  // the pedal as air control reads it (see airControl)
  void applyAirControl(bool inAir, float pedal, float dt);
  void placeWheelVisuals();

  PhysicsWorld* world_ = nullptr;
  Ref<Rigidbody> body_;
  btRigidBody* chassis_ = nullptr;
  std::unique_ptr<CarRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  std::vector<char> onGround_;  // per wheel, after the last step (Bullet clears its flag on every pose query)
  float reportedSpeed_ = 0;    // currentSpeed as last written by the controller
  float forwardSpeed_ = 0;     // km/h
  float standstillTime_ = 0;   // seconds at a standstill with a pedal held (shift delay)
  bool wasControlled_ = true;
  float airTime_ = 0;  // seconds since the wheels and the body last touched anything
  int pedalSinceTakeOff_ = 0;  // sign of the pedal held since the wheels left the ground, 0: none
};

}  // namespace zelk
