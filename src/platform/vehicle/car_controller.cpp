#include "platform/vehicle/car_controller.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <btBulletDynamicsCommon.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/car_drivetrain.h"
#include "platform/vehicle/car_raycaster.h"
#include "platform/vehicle/driver_input.h"
#include "platform/vehicle/wheel_collider.h"

namespace zelk {

namespace {
constexpr float kGravity = 9.81f;          // m/s^2, for weight-based resistances
constexpr float kKmhPerMs = 3.6f;
constexpr float kStandstillKmh = 1.0f;     // below this the car counts as stopped
constexpr float kShiftDelay = 0.5f;        // seconds stopped with the pedal held before reversing
constexpr float kTopSpeedTaper = 3.0f;     // km/h below the limit over which the engine lets off

float moveTowards(float v, float target, float maxStep) {
  if (std::fabs(target - v) <= maxStep) return target;
  return v + (target > v ? maxStep : -maxStep);
}

std::string vecText(Vec3 v) {
  std::ostringstream s;
  s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return s.str();
}

void checkCar(const CarController& c, const std::vector<const TypeInfo*>& siblings, std::vector<FieldProblem>& out) {
  bool hasBody = false;
  for (const TypeInfo* t : siblings)
    if (t->isA(typeOf<Rigidbody>())) hasBody = true;
  if (!hasBody) out.push_back({"", "needs a Rigidbody on the same object (the car's body)"});
  if (!(c.chassisSize.x > 0 && c.chassisSize.y > 0 && c.chassisSize.z > 0))
    out.push_back({"chassisSize", "every extent must be above 0, got " + vecText(c.chassisSize)});
  if (c.wheels.size() < 4)
    out.push_back({"wheels", "a car needs at least four wheels, got " + std::to_string(c.wheels.size())});
  bool anyDrive = false;
  const Vec3 half = c.chassisSize * 0.5f;
  for (size_t i = 0; i < c.wheels.size(); ++i) {
    const WheelSetup& w = c.wheels[i];
    const std::string at = "wheels[" + std::to_string(i) + "]";
    anyDrive |= w.drive;
    if (!(w.radius > 0)) out.push_back({at + ".radius", "must be above 0"});
    if (!(w.width > 0)) out.push_back({at + ".width", "must be above 0"});
    // The wheel centre lies within the body's footprint and below its top; it may hang below
    // the body by its radius and the suspension's reach.
    const Vec3 d = w.position - c.chassisCenter;
    const float below = half.y + w.radius + c.suspensionRestLength + c.suspensionTravel;
    if (std::fabs(d.x) > half.x || std::fabs(d.z) > half.z || d.y > half.y || d.y < -below)
      out.push_back({at + ".position", "wheel centre " + vecText(w.position) + " lies outside the chassis (size " +
                                           vecText(c.chassisSize) + " centred at " + vecText(c.chassisCenter) + ")"});
  }
  if (!c.wheels.empty() && !anyDrive) out.push_back({"wheels", "no wheel is driven (set \"drive\" on some)"});
  if (!(c.topSpeed > 0)) out.push_back({"topSpeed", "must be above 0"});
  if (c.torqueCurve.empty()) out.push_back({"torqueCurve", "needs at least one point (rpm, N*m)"});
  for (size_t i = 1; i < c.torqueCurve.size(); ++i)
    if (!(c.torqueCurve[i].x > c.torqueCurve[i - 1].x))
      out.push_back({"torqueCurve[" + std::to_string(i) + "]", "rpm must rise from point to point"});
  if (c.gearRatios.empty()) out.push_back({"gearRatios", "needs at least one forward gear"});
  for (size_t i = 0; i < c.gearRatios.size(); ++i)
    if (!(c.gearRatios[i] > 0)) out.push_back({"gearRatios[" + std::to_string(i) + "]", "must be above 0"});
  if (!(c.maxRpm > c.idleRpm)) out.push_back({"maxRpm", "must be above idleRpm"});
  if (!(c.suspensionRestLength > 0)) out.push_back({"suspensionRestLength", "must be above 0"});
  if (!(c.suspensionStiffness > 0)) out.push_back({"suspensionStiffness", "must be above 0"});
}
}  // namespace

void WheelSetup::bind(RecordBuilder<WheelSetup>& b) {
  b.field("position", &WheelSetup::position)
      .field("radius", &WheelSetup::radius, 0.35f)
      .field("width", &WheelSetup::width, 0.25f)
      .field("steer", &WheelSetup::steer, false)
      .field("drive", &WheelSetup::drive, false)
      .field("handbrake", &WheelSetup::handbrake, false)
      .field("visual", &WheelSetup::visual);
}

void CarController::bind(TypeBuilder<CarController>& b) {
  b.field("canControl", &CarController::canControl, true)
      .field("engineRunning", &CarController::engineRunning, true)
      .field("engineStarting", &CarController::engineStarting, false)
      .field("engineStartDelay", &CarController::engineStartDelay, 1.0f)
      .field("engineStartSound", &CarController::engineStartSound)
      .field("currentSpeed", &CarController::currentSpeed, 0.0f)
      .field("topSpeed", &CarController::topSpeed, 160.0f)
      .field("maxReverseSpeed", &CarController::maxReverseSpeed, 35.0f)
      .field("steerInput", &CarController::steerInput, 0.0f)
      .field("throttleInput", &CarController::throttleInput, 0.0f)
      .field("brakeInput", &CarController::brakeInput, 0.0f)
      .field("handbrakeInput", &CarController::handbrakeInput, false)
      .field("steerSpeed", &CarController::steerSpeed, 4.0f)
      .field("maxSteerAngle", &CarController::maxSteerAngle, 35.0f)
      .field("highSpeedSteerAngle", &CarController::highSpeedSteerAngle, 10.0f)
      .field("highSpeedSteerAngleAtSpeed", &CarController::highSpeedSteerAngleAtSpeed, 120.0f)
      .field("autoShift", &CarController::autoShift, true)
      .field("holdWhenUncontrolled", &CarController::holdWhenUncontrolled, true)
      .field("chassisSize", &CarController::chassisSize, Vec3{1.8f, 0.6f, 4.4f})
      .field("chassisCenter", &CarController::chassisCenter, Vec3{0, 0.6f, 0})
      .field("wheels", &CarController::wheels)
      .field("suspensionRestLength", &CarController::suspensionRestLength, 0.25f)
      .field("suspensionTravel", &CarController::suspensionTravel, 0.2f)
      .field("suspensionStiffness", &CarController::suspensionStiffness, 30.0f)
      .field("suspensionDamping", &CarController::suspensionDamping, 0.45f)
      .field("tireGrip", &CarController::tireGrip, 1.8f)
      .field("rollInfluence", &CarController::rollInfluence, 0.1f)
      .field("torqueCurve", &CarController::torqueCurve,
             std::vector<Vec2>{{1000, 200}, {3000, 260}, {4500, 280}, {6000, 250}, {7000, 200}})
      .field("idleRpm", &CarController::idleRpm, 900.0f)
      .field("maxRpm", &CarController::maxRpm, 7000.0f)
      .field("gearRatios", &CarController::gearRatios, std::vector<float>{3.4f, 2.1f, 1.45f, 1.1f, 0.9f})
      .field("reverseRatio", &CarController::reverseRatio, 3.3f)
      .field("finalDriveRatio", &CarController::finalDriveRatio, 3.6f)
      .field("shiftUpRpm", &CarController::shiftUpRpm, 6000.0f)
      .field("shiftDownRpm", &CarController::shiftDownRpm, 2500.0f)
      .field("gear", &CarController::gear, Gear::Drive)
      .field("currentGear", &CarController::currentGear, 1)
      .field("engineRpm", &CarController::engineRpm, 0.0f)
      .field("brakeForce", &CarController::brakeForce, 14000.0f)
      .field("handbrakeForce", &CarController::handbrakeForce, 9000.0f)
      .field("handbrakeGrip", &CarController::handbrakeGrip, 0.5f)
      .field("rollingResistance", &CarController::rollingResistance, 0.015f)
      .field("engineBraking", &CarController::engineBraking, 0.04f)
      .field("airDrag", &CarController::airDrag, 0.4f)
      .field("airControl", &CarController::airControl, true)
      .field("airYawRate", &CarController::airYawRate, 60.0f)
      .field("airPitchRate", &CarController::airPitchRate, 60.0f)
      .field("airTorque", &CarController::airTorque, 4.0f)
      .field("airControlDelay", &CarController::airControlDelay, 0.25f)
      .field("color", &CarController::color, Color{0.8f, 0.1f, 0.1f, 1})
      .field("paintedParts", &CarController::paintedParts)
      .field("trimColor", &CarController::trimColor, Color{0.12f, 0.12f, 0.14f, 1})
      .field("trimParts", &CarController::trimParts)
      .method("StartEngine", &CarController::StartEngine)
      .method("KillEngine", &CarController::KillEngine)
      .method("FinishEngineStart", &CarController::FinishEngineStart)
      .method("SetGear", &CarController::SetGear)
      .method("SetControl", &CarController::SetControl)
      .check(checkCar);
}

CarController::~CarController() {
  // Destroyed without onDisable (engine teardown): leave the Bullet world cleanly.
  if (world_) {
    dropVehicle();
    world_->removeStepListener(this);
  }
}

Rigidbody* CarController::body() const { return body_.get(); }

void CarController::awake() {
  world_ = &PhysicsWorld::of(engine());
  body_ = getComponent<Rigidbody>();
  if (!body_) logError("CarController on \"", object().path(), "\" has no Rigidbody beside it; the car cannot drive");
  // Wheels start at their rest places, their collision shapes sized like the layout.
  for (WheelSetup& w : wheels) {
    SceneObject* v = w.visual.get();
    if (!v) continue;
    v->setPosition(object().transformPoint(w.position));
    if (auto* wc = v->getComponent<WheelCollider>(); wc && (wc->radius != w.radius || wc->width != w.width)) {
      wc->radius = w.radius;
      wc->width = w.width;
      wc->refreshShape();
    }
  }
  reportedSpeed_ = currentSpeed;
}

void CarController::onEnable() {
  if (!world_) world_ = &PhysicsWorld::of(engine());
  world_->addStepListener(this);
  wasControlled_ = canControl;
}

void CarController::onDisable() {
  dropVehicle();
  if (world_) world_->removeStepListener(this);
}

void CarController::start() {
  auto paint = [](const std::vector<ObjectRef>& parts, Color c) {
    for (const ObjectRef& part : parts)
      if (SceneObject* o = part.get())
        if (auto* r = o->getComponent<MeshRenderer>()) r->SetColor(c);
  };
  paint(paintedParts, color);
  paint(trimParts, trimColor);
}

void CarController::update() {
  // Control taken away while the engine was being started (the driver got out): no start.
  if (wasControlled_ && !canControl && engineStarting) {
    engineStarting = false;
    cancelInvoke("FinishEngineStart");
  }
  wasControlled_ = canControl;
}

void CarController::lateUpdate() { placeWheelVisuals(); }

// ----- Engine -----

void CarController::StartEngine() {
  if (engineRunning || engineStarting) return;
  engineStarting = true;
  if (SceneObject* s = engineStartSound.get()) s->sendMessage("Play");
  invoke("FinishEngineStart", engineStartDelay);
}

void CarController::FinishEngineStart() {
  if (!engineStarting) return;
  engineStarting = false;
  engineRunning = true;
}

void CarController::KillEngine() {
  engineRunning = false;
  engineStarting = false;
  cancelInvoke("FinishEngineStart");
}

void CarController::SetGear(int g) { gear = static_cast<Gear>(std::clamp(g, 0, 2)); }

// ----- Bullet vehicle -----

bool CarController::ensureVehicle() {
  Rigidbody* rb = body_.get();
  btRigidBody* b = rb && rb->isActiveAndEnabled() ? world_->builtBody(*rb) : nullptr;
  if (!b) {
    dropVehicle();
    return false;
  }
  if (vehicle_ && b == chassis_) return true;
  dropVehicle();
  chassis_ = b;
  raycaster_ = std::make_unique<CarRaycaster>(*world_, object(), b);
  btRaycastVehicle::btVehicleTuning tuning;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, b, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);
  // The raycast vehicle pushes the chassis from outside the solver; a sleeping chassis would
  // ignore it.
  b->setActivationState(DISABLE_DEACTIVATION);
  const float n = float(std::max<size_t>(wheels.size(), 1));
  const float critical = 2.0f * std::sqrt(suspensionStiffness / n);
  // Bullet's suspension ray reaches only to its rest length, so a wheel could never hang below
  // its rest place. Mount and rest length both grow by the travel: the spring and the ride height
  // stay the same, and the wheel can droop by the travel before it leaves the ground.
  const float rayRest = suspensionRestLength + suspensionTravel;
  for (const WheelSetup& w : wheels) {
    const Vec3 mount = w.position + Vec3{0, rayRest, 0} - rb->centerOfMass;
    btWheelInfo& info = vehicle_->addWheel(toBt(mount), btVector3(0, -1, 0), btVector3(-1, 0, 0), rayRest, w.radius,
                                           tuning, w.steer);
    info.m_suspensionStiffness = suspensionStiffness;
    info.m_wheelsDampingRelaxation = suspensionDamping * critical;
    info.m_wheelsDampingCompression = 0.8f * suspensionDamping * critical;
    info.m_maxSuspensionTravelCm = 2.0f * suspensionTravel * 100.0f;  // compresses `travel` below rest
    info.m_maxSuspensionForce = rb->mass * kGravity * 8.0f;  // N per wheel: an 8 g landing
    info.m_frictionSlip = tireGrip;
    info.m_rollInfluence = rollInfluence;
  }
  world_->bulletWorld().addAction(vehicle_.get());
  return true;
}

void CarController::dropVehicle() {
  if (vehicle_ && world_) world_->bulletWorld().removeAction(vehicle_.get());
  onGround_.clear();
  vehicle_.reset();
  raycaster_.reset();
  chassis_ = nullptr;
}

void CarController::bodyRemoving(Rigidbody& rb) {
  if (&rb == body_.get()) dropVehicle();
}

std::vector<btRigidBody*> CarController::jointedBodies() const {
  // Joints link bodies both ways (a part's joint names the chassis; a towing hitch may sit on
  // the chassis and name the trailer), so follow the world's live constraints (one per built
  // joint) from the chassis. Static and kinematic bodies are not carried along, nor is anything
  // beyond them. The constraints are the world's own list: no walk over the scene.
  btDiscreteDynamicsWorld& world = world_->bulletWorld();
  const int constraints = world.getNumConstraints();
  std::vector<btRigidBody*> reached{chassis_};
  for (size_t next = 0; next < reached.size(); ++next) {
    for (int i = 0; i < constraints; ++i) {
      btTypedConstraint* c = world.getConstraint(i);
      if (!c->isEnabled()) continue;
      btRigidBody* a = &c->getRigidBodyA();
      btRigidBody* b = &c->getRigidBodyB();
      btRigidBody* far = a == reached[next] ? b : b == reached[next] ? a : nullptr;
      if (!far || far->isStaticOrKinematicObject() || !far->isInWorld()) continue;
      if (std::find(reached.begin(), reached.end(), far) != reached.end()) continue;
      reached.push_back(far);
    }
  }
  reached.erase(reached.begin());  // the chassis itself
  return reached;
}

void CarController::applySpeedWrite() {
  if (std::fabs(currentSpeed - reportedSpeed_) < 1e-3f) return;
  // Game code wrote the speed: the body moves on at that speed, in its direction of travel over
  // the ground, or along its own nose when it hardly moves. The speed is the one
  // afterPhysicsStep reads, without the motion along the car's up: that part is the springs
  // settling or the car falling, so it stays as it was. Taken into the direction, a car bobbing
  // on its springs at a standstill would be thrown straight up (or into the road).
  const btMatrix3x3& basis = chassis_->getWorldTransform().getBasis();
  const btVector3 up = basis.getColumn(1);
  const btVector3 v = chassis_->getLinearVelocity();
  const btVector3 overGround = v - up * v.dot(up);
  btVector3 dir = basis.getColumn(2);
  if (overGround.length() * kKmhPerMs > kStandstillKmh) dir = overGround.normalized();
  const btVector3 change = dir * (std::max(currentSpeed, 0.0f) / kKmhPerMs) - overGround;
  chassis_->setLinearVelocity(v + change);
  chassis_->activate(true);
  // The parts jointed to the body (bumpers, doors, a coupled trailer) take the same change:
  // their motion relative to the body, and so every joint's load, stays as it was. Left behind,
  // a 12 kg bumper jerked from 30 to 250 km/h in one step pulls some 40 kN on its joint.
  for (btRigidBody* part : jointedBodies()) {
    part->setLinearVelocity(part->getLinearVelocity() + change);
    part->activate(true);
  }
  reportedSpeed_ = currentSpeed;
}

void CarController::beforePhysicsStep(float dt) {
  if (!isActiveAndEnabled() || !ensureVehicle()) return;
  applySpeedWrite();

  DriverInput in;
  if (canControl) in = readDriverInput(engine().input(), SteeringSettings::shared());
  throttleInput = in.throttle;
  brakeInput = in.brake;
  handbrakeInput = in.handbrake;
  steerInput = moveTowards(steerInput, in.steer, steerSpeed * dt);

  const btVector3 fwd = chassis_->getWorldTransform().getBasis().getColumn(2);
  forwardSpeed_ = chassis_->getLinearVelocity().dot(fwd) * kKmhPerMs;
  if (canControl && autoShift) updateGear(forwardSpeed_, throttleInput, brakeInput, dt);
  driveWheels(dt);
  // Air control; the contact scan behind `airborne` runs only while no wheel is on the ground.
  airTime_ = airControl && canControl && airborne() ? airTime_ + dt : 0.0f;
  const float pedal = airPedal(airTime_ > 0, in.throttle - in.brake);  // remembers the take-off
  applyAirControl(airTime_ > 0 && airTime_ >= airControlDelay, pedal, dt);

  // Air resistance grows with the square of the speed.
  const btVector3 v = chassis_->getLinearVelocity();
  if (airDrag > 0 && v.length2() > 1e-6f) chassis_->applyCentralForce(-v * v.length() * airDrag);
}

void CarController::updateGear(float forwardKmh, float throttle, float brake, float dt) {
  switch (gear) {
    case Gear::Park:
      if (throttle > 0) gear = Gear::Drive;
      else if (brake > 0) gear = Gear::Reverse;
      standstillTime_ = 0;
      break;
    case Gear::Drive:
      if (brake > 0 && throttle == 0 && forwardKmh < kStandstillKmh) {
        standstillTime_ += dt;
        if (standstillTime_ >= kShiftDelay) {
          gear = Gear::Reverse;
          standstillTime_ = 0;
        }
      } else {
        standstillTime_ = 0;
      }
      break;
    case Gear::Reverse:
      if (throttle > 0 && brake == 0 && forwardKmh > -kStandstillKmh) {
        standstillTime_ += dt;
        if (standstillTime_ >= kShiftDelay) {
          gear = Gear::Drive;
          standstillTime_ = 0;
        }
      } else {
        standstillTime_ = 0;
      }
      break;
  }
}

void CarController::driveWheels(float dt) {
  const int n = vehicle_->getNumWheels();
  if (n == 0) return;
  int driven = 0, handbraked = 0;
  float driveRadius = 0;
  for (const WheelSetup& w : wheels) {
    if (w.drive) {
      ++driven;
      driveRadius += w.radius;
    }
    if (w.handbrake) ++handbraked;
  }
  driveRadius = driven ? driveRadius / float(driven) : 0.35f;

  // Pedals as the gear reads them.
  float drivePedal = 0, brakePedal = 0;
  switch (gear) {
    case Gear::Drive: drivePedal = throttleInput; brakePedal = brakeInput; break;
    case Gear::Reverse: drivePedal = brakeInput; brakePedal = throttleInput; break;
    case Gear::Park: brakePedal = 1; break;
  }
  if (!canControl && holdWhenUncontrolled) brakePedal = 1;
  if (!engineRunning) drivePedal = 0;

  // Engine speed through the gearbox; the automatic picks the forward gear.
  const float speedMs = forwardSpeed_ / kKmhPerMs;
  const float wheelRevs = wheelRpm(speedMs, driveRadius);
  Gearbox box{&gearRatios, finalDriveRatio, idleRpm, maxRpm, shiftUpRpm, shiftDownRpm};
  if (gear == Gear::Drive && !gearRatios.empty()) currentGear = nextForwardGear(box, currentGear - 1, wheelRevs) + 1;
  currentGear = std::clamp(currentGear, 1, std::max<int>(1, int(gearRatios.size())));
  const float ratio = gear == Gear::Reverse ? reverseRatio
                      : gearRatios.empty()  ? 1.0f
                                            : gearRatios[size_t(currentGear - 1)];
  if (!engineRunning) engineRpm = 0;
  else if (gear == Gear::Park) engineRpm = idleRpm;
  else engineRpm = engineRpmAt(box, wheelRevs, ratio);

  // Tractive force, let off near the speed limit of the gear's direction.
  const float along = gear == Gear::Reverse ? -forwardSpeed_ : forwardSpeed_;
  const float limit = gear == Gear::Reverse ? maxReverseSpeed : topSpeed;
  const float limiter = std::clamp((limit - along) / kTopSpeedTaper, 0.0f, 1.0f);
  const float torque = engineRpm < maxRpm ? sampleTorqueCurve(torqueCurve, engineRpm) : 0.0f;
  float tractive = torque * ratio * finalDriveRatio / driveRadius * drivePedal * limiter;
  if (gear == Gear::Reverse) tractive = -tractive;

  const float weight = (body_ ? body_->mass : 1000.0f) * kGravity;
  float idleDrag = rollingResistance * weight;
  if (engineRunning && gear != Gear::Park && drivePedal == 0) idleDrag += engineBraking * weight;

  // Steering angle narrows with speed.
  const float t = highSpeedSteerAngleAtSpeed > 0 ? std::clamp(std::fabs(forwardSpeed_) / highSpeedSteerAngleAtSpeed, 0.0f, 1.0f) : 0.0f;
  const float steerAngle = lerp(maxSteerAngle, highSpeedSteerAngle, t) * steerInput * kDegToRad;

  for (int i = 0; i < n && i < int(wheels.size()); ++i) {
    const WheelSetup& w = wheels[size_t(i)];
    btWheelInfo& info = vehicle_->getWheelInfo(i);
    const bool locked = handbrakeInput && w.handbrake;
    float brakeN = brakePedal * brakeForce / float(n);
    if (locked) brakeN += handbrakeForce / float(std::max(handbraked, 1));
    const float engineN = w.drive && driven ? tractive / float(driven) : 0.0f;
    // Bullet ignores a wheel's brake while it has an engine force: braking wins.
    if (brakeN > 0 || engineN == 0) {
      vehicle_->applyEngineForce(0, i);
      vehicle_->setBrake((brakeN > 0 ? brakeN : idleDrag / float(n)) * dt, i);
    } else {
      vehicle_->applyEngineForce(engineN, i);
      vehicle_->setBrake(0, i);
    }
    info.m_frictionSlip = tireGrip * (locked ? handbrakeGrip : 1.0f);
    vehicle_->setSteeringValue(w.steer ? steerAngle : 0.0f, i);
  }
}

float CarController::airPedal(bool flying, float pedal) {
  // Everyone holds the throttle over a ramp: a pedal held since the take-off leaves the car as it
  // was launched. Let go (or swap pedals) in the air, and the pedals pitch it.
  const int sign = (pedal > 0) - (pedal < 0);
  if (onGround_.empty()) pedalSinceTakeOff_ = 0;  // no step yet: no take-off to remember
  else if (!flying) pedalSinceTakeOff_ = sign;
  else if (sign != pedalSinceTakeOff_) pedalSinceTakeOff_ = 0;
  return pedalSinceTakeOff_ == 0 ? pedal : 0.0f;
}

void CarController::applyAirControl(bool inAir, float pedal, float dt) {
  if (!inAir || !(airTorque > 0)) return;
  const btMatrix3x3& basis = chassis_->getWorldTransform().getBasis();
  // Bullet keeps a body's inertia diagonal in its own axes, so a torque about the car's own axis
  // turns it about that axis alone.
  const btVector3 invInertia = chassis_->getInvInertiaDiagLocal();
  const btVector3 spin = chassis_->getAngularVelocity();
  const float maxTorque = airTorque * (body_ ? body_->mass : 1000.0f);  // N*m
  auto turn = [&](int axis, float input, float rateDeg) {
    if (input == 0 || !(rateDeg > 0) || !(invInertia[axis] > 0)) return;
    const btVector3 a = basis.getColumn(axis);
    const float gap = input * rateDeg * kDegToRad - spin.dot(a);  // rad/s short of the asked rate
    if (gap * input <= 0) return;  // turning that way as fast as asked, or faster: leave it be
    const float torque = std::min(std::fabs(gap) / invInertia[axis] / dt, maxTorque);
    chassis_->applyTorque(a * (gap > 0 ? torque : -torque));
  };
  // +Y turns the nose (+Z) to the right (+X); +X turns it down.
  turn(1, steerInput, airYawRate);
  turn(0, pedal, airPitchRate);
}

void CarController::afterPhysicsStep(float) {
  if (!vehicle_ || !chassis_) return;
  // Speed over the ground: the chassis' own up component is suspension travel (and, between
  // steps, the gravity the suspension is about to cancel), not driving.
  const btVector3 up = chassis_->getWorldTransform().getBasis().getColumn(1);
  btVector3 v = chassis_->getLinearVelocity();
  v -= up * v.dot(up);
  currentSpeed = reportedSpeed_ = v.length() * kKmhPerMs;
  onGround_.resize(size_t(vehicle_->getNumWheels()));
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) onGround_[size_t(i)] = vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
  forwardSpeed_ = v.dot(chassis_->getWorldTransform().getBasis().getColumn(2)) * kKmhPerMs;
}

void CarController::placeWheelVisuals() {
  if (!vehicle_) return;
  for (int i = 0; i < vehicle_->getNumWheels() && i < int(wheels.size()); ++i) {
    SceneObject* v = wheels[size_t(i)].visual.get();
    if (!v) continue;
    vehicle_->updateWheelTransform(i, false);
    const btTransform& t = vehicle_->getWheelInfo(i).m_worldTransform;
    v->setPositionAndRotation(fromBt(t.getOrigin()), fromBt(t.getRotation()));
  }
}

int CarController::wheelsOnGround() const {
  int on = 0;
  for (int i = 0; vehicle_ && i < vehicle_->getNumWheels(); ++i) on += wheelOnGround(i) ? 1 : 0;
  return on;
}

bool CarController::wheelOnGround(int i) const {
  return vehicle_ && i >= 0 && size_t(i) < onGround_.size() && onGround_[size_t(i)];
}

bool CarController::airborne() const {
  if (!vehicle_ || !chassis_ || onGround_.empty() || wheelsOnGround() > 0) return false;
  // The body itself may rest on something: a car on its roof or side is not flying.
  btDispatcher& d = *world_->bulletWorld().getDispatcher();
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const btCollisionObject* other = m->getBody0() == chassis_ ? m->getBody1()
                                     : m->getBody1() == chassis_ ? m->getBody0()
                                                                 : nullptr;
    if (!other || !other->hasContactResponse()) continue;  // triggers
    const Rigidbody* rb = world_->rigidbodyOf(other);
    if (rb && rb->object().isChildOf(&object())) continue;  // its own parts
    for (int p = 0; p < m->getNumContacts(); ++p)
      if (m->getContactPoint(p).getDistance() <= 0) return false;
  }
  return true;
}

float CarController::wheelSteerAngle(int i) const {
  return vehicle_ && i >= 0 && i < vehicle_->getNumWheels() ? vehicle_->getWheelInfo(i).m_steering * kRadToDeg : 0.0f;
}

}  // namespace zelk
