/*
 * Walks a physics body from two input values. The control component turns them into a flat world
 * direction relative to a view. Each fixed step the character finds its feet, tests for ground,
 * trims the wanted velocity against obstacles and writes it to the body, then turns towards the
 * input and tries to climb a ledge. The ground test comes first because steering, climbing and the
 * animation flag all depend on it.
 */
#include "platform/vehicle/third_person_character.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"

namespace zelk {

namespace {
// Compares size, not sign: -0.8 beats 0.5. On a tie the first value stays.
float stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

// Gives the zero vector when v is nearly vertical; moveDirection tests for that.
Vec3 flat(Vec3 v) {
  v.y = 0;
  return v.lengthSquared() > 1e-8f ? v.normalized() : Vec3{};
}

float moveTowardsAngle(float from, float to, float maxStep) {
  // Wraps the difference so the turn goes the short way: from 350 to 10 gives fmod(200, 360) - 180
  // = 20, not -340.
  float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  if (std::fabs(d) <= maxStep) return to;
  return from + (d > 0 ? maxStep : -maxStep);
}
}  // namespace

// ----- ThirdPersonUserControl -----

void ThirdPersonUserControl::bind(TypeBuilder<ThirdPersonUserControl>& b) {
  b.field("Horizontal", &ThirdPersonUserControl::Horizontal, 0.0f)
      .field("Vertical", &ThirdPersonUserControl::Vertical, 0.0f)
      .field("readInputAxes", &ThirdPersonUserControl::readInputAxes, true)
      .field("viewCamera", &ThirdPersonUserControl::viewCamera);
}

Vec3 ThirdPersonUserControl::moveDirection() const {
  float h = Horizontal, v = Vertical;
  if (readInputAxes) {
    h = stronger(h, engine().input().getAxis("Horizontal"));
    v = stronger(v, engine().input().getAxis("Vertical"));
  }
  h = std::clamp(h, -1.0f, 1.0f);
  v = std::clamp(v, -1.0f, 1.0f);
  Vec3 fwd = Vec3::forward(), right = Vec3::right();
  const SceneObject* view = viewCamera.get();
  if (!view)
    if (Camera* main = Camera::main()) view = &main->object();
  if (view) {
    Vec3 f = flat(view->forward());
    if (f.lengthSquared() == 0) f = flat(view->up());  // looking straight down: screen up is ahead
    if (f.lengthSquared() > 0) {
      fwd = f;
      // This order of the cross product gives right; swapping the operands would mirror the
      // sideways input.
      right = cross(Vec3::up(), fwd);
    }
  }
  Vec3 move = fwd * v + right * h;
  // Full input on both axes has length 1.41 and is cut to 1, so diagonals are no faster; a
  // half-pushed stick keeps its smaller length.
  return move.length() > 1 ? move.normalized() : move;
}

// ----- ThirdPersonCharacter -----

void ThirdPersonCharacter::bind(TypeBuilder<ThirdPersonCharacter>& b) {
  b.field("moveSpeed", &ThirdPersonCharacter::moveSpeed, 3.5f)
      .field("turnSpeed", &ThirdPersonCharacter::turnSpeed, 720.0f)
      .field("stepHeight", &ThirdPersonCharacter::stepHeight, 0.35f)
      .field("groundCheckDistance", &ThirdPersonCharacter::groundCheckDistance, 0.15f)
      .field("airControl", &ThirdPersonCharacter::airControl, 0.3f)
      .field("walkingSpeed", &ThirdPersonCharacter::walkingSpeed, 0.0f)
      .field("isGrounded", &ThirdPersonCharacter::isGrounded, false);
}

void ThirdPersonCharacter::fixedUpdate() {
  Rigidbody* rb = getComponent<Rigidbody>();
  if (!rb) return;
  rb->freezeRotation = true;
  const float dt = engine().time().fixedDeltaTime();
  SceneObject& o = object();
  float radius = 0.3f, height = 1.8f;
  Vec3 center{0, 0.9f, 0};
  if (auto* cap = getComponent<CapsuleCollider>()) {
    radius = cap->radius;
    // A capsule cannot be shorter than its two round ends, so the height is at least twice the
    // radius.
    height = std::max(cap->height, 2 * cap->radius);
    center = cap->center;
  }
  const Vec3 feet = o.transformPoint(center) - Vec3::up() * (height * 0.5f);

  // Standing: something solid just below the feet.
  PhysicsWorld& world = PhysicsWorld::of(engine());
  RaycastHit hit;
  // The ray starts above the feet so that it still meets ground they have sunk into slightly. With
  // a 0.3 radius it runs 0.45 down, ending 0.15 below the feet.
  const float probeUp = std::min(radius, 0.3f);
  isGrounded = world.raycast(feet + Vec3::up() * probeUp, -Vec3::up(), probeUp + groundCheckDistance,
                             -1, false, hit, rb);

  const auto* control = getComponent<ThirdPersonUserControl>();
  const Vec3 move = control ? control->moveDirection() : Vec3{};
  Vec3 want = move * moveSpeed;
  if (want.lengthSquared() > 1e-6f) want = alongObstacles(*rb, feet, want, radius, height, dt);
  // Only x and z are replaced below; y carries over so that falling continues.
  Vec3 v = rb->velocity;
  if (isGrounded) {
    v.x = want.x;
    v.z = want.z;
  } else {
    // Closes part of the gap per step: 0.3 * 10 * 0.02 = 6% at a 0.02 s step. The upper clamp
    // prevents overshooting the wanted speed.
    const float k = std::clamp(airControl * 10.0f * dt, 0.0f, 1.0f);
    v.x += (want.x - v.x) * k;
    v.z += (want.z - v.z) * k;
  }
  rb->velocity = v;

  // Uses the input direction, not the trimmed velocity, so the character still faces a wall it is
  // pushed against.
  if (move.length() > 0.05f) {
    const float yaw = o.eulerAngles().y;
    const float target = std::atan2(move.x, move.z) * kRadToDeg;
    rb->MoveRotation(Quat::euler(0, moveTowardsAngle(yaw, target, turnSpeed * dt), 0));
    if (isGrounded) stepUp(*rb, feet, move.normalized(), radius);
  }

  // Taken from the velocity just set, so walking straight into a wall on the ground counts as
  // standing still, as does being in the air.
  walkingSpeed = isGrounded ? Vec3{v.x, 0, v.z}.length() : 0.0f;
  if (auto* anim = o.getComponentInChildren<Animator>()) anim->SetBool("Walking", walkingSpeed > 0.1f);
}

// Walking into a wall or a vehicle keeps only the part of the walk along its surface: the
// character leans on it instead of ramming it with its whole walking impulse every step (which
// would knock the doors off a parked car). Rays at knee, waist and chest height look one step
// ahead; ankle-high ledges are left to stepUp.
Vec3 ThirdPersonCharacter::alongObstacles(Rigidbody& rb, Vec3 feet, Vec3 want, float radius, float height,
                                          float dt) {
  PhysicsWorld& world = PhysicsWorld::of(engine());
  const Vec3 dir = want.normalized();
  // At radius 0.3, 3.5 m/s and 0.02 s this is 0.3 + 0.08 + 0.07 = 0.45 m.
  const float reach = radius + 0.08f + want.length() * dt;
  // A 1.8 m body is probed at 0.45, 0.85 and 1.26 m; the minimums keep the rays apart on a short
  // one.
  for (float up : {0.45f, std::max(0.5f, height * 0.47f), std::max(0.55f, height * 0.7f)}) {
    RaycastHit wall;
    if (!world.raycast(feet + Vec3::up() * up, dir, reach, -1, false, wall, &rb)) continue;
    if (wall.normal.y > 0.7f) continue;  // a slope: walked up
    Vec3 n = wall.normal;
    n.y = 0;
    if (n.lengthSquared() < 1e-6f) continue;
    n = n.normalized();
    const float into = dot(want, n);
    // Negative means moving into the surface. A walk of (3, 0, 3) against normal (-1, 0, 0)
    // becomes (0, 0, 3). Later rays trim what is left, so two walls of a corner both count.
    if (into < 0) want = want - n * into;
  }
  return want;
}

bool ThirdPersonCharacter::stepUp(Rigidbody& rb, Vec3 feet, Vec3 dir, float radius) {
  PhysicsWorld& world = PhysicsWorld::of(engine());
  RaycastHit wall;
  // Something in the way at ankle height...
  if (!world.raycast(feet + Vec3::up() * 0.05f, dir, radius + 0.15f, -1, false, wall, &rb)) return false;
  if (wall.normal.y > 0.7f) return false;  // a slope, walked up anyway
  // ...with a top no higher than a step, and room above it.
  RaycastHit top;
  // Starts just above the highest allowed step and slightly beyond the body's edge; the ray down
  // ends at foot level.
  const Vec3 above = feet + dir * (radius + 0.2f) + Vec3::up() * (stepHeight + 0.05f);
  if (!world.raycast(above, -Vec3::up(), stepHeight + 0.05f, -1, false, top, &rb)) return false;
  const float rise = top.point.y - feet.y;
  // Rises of 2 cm or less are left to ordinary walking, and a top steeper than about 45 degrees is
  // no foothold.
  if (rise <= 0.02f || rise > stepHeight || top.normal.y < 0.7f) return false;
  RaycastHit head;
  if (world.raycast(feet + Vec3::up() * (rise + 0.05f), dir, radius + 0.2f, -1, false, head, &rb)) return false;
  // Lifts 1 cm clear of the top and nudges 5 cm forward; the walking velocity does the rest.
  rb.MovePosition(rb.object().position() + Vec3::up() * (rise + 0.01f) + dir * 0.05f);
  return true;
}

}  // namespace zelk
