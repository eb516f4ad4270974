#pragma once
// A body moved by the physics world. Its colliders are the Collider components on its object and
// on the children below it (down to the next Rigidbody). Units: kg, metres, seconds, degrees.
//
// The public fields behave like properties: game code may write them at any time and the world
// applies the new value before the next physics step (a new `velocity` replaces the body's
// velocity, a new `mass` re-weighs it, `isKinematic` switches the mode). After every step the
// world writes the body's velocities back into them.
//
// Placement: after each step the world writes the body's placement into its object's transform.
// Moving the object's transform from game code teleports a dynamic body (and the bodies below
// it); a kinematic body follows its transform every step (its velocity is derived from the move,
// so it pushes what it meets). A dynamic body below another body's object (a car's door) is not
// dragged by its ancestor's physical motion: only its own body and joints place it.
// Shapes are built from the colliders' fields and the objects' scales when the body is built;
// after changing a size, a scale or a layer at run time, call Collider::refreshShape().
#include "platform/core/component.h"

class btRigidBody;

namespace zelk {

class PhysicsWorld;
namespace detail { struct BodyEntry; }

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };
ZELK_ENUM_NAMES(ForceMode, "Force", "Impulse", "Acceleration", "VelocityChange");

class Rigidbody : public Component {
  ZELK_COMPONENT(Rigidbody)
 public:
  ~Rigidbody() override;

  float mass = 1;               // kg, above 0
  Vec3 velocity;                // m/s, world space
  Vec3 angularVelocity;         // degrees per second about each world axis
  bool useGravity = true;
  bool isKinematic = false;
  float drag = 0;               // per second: velocity loses about drag * dt of itself each step
  float angularDrag = 0.05f;
  bool freezeRotation = false;  // no rotation from contacts or torques (characters)
  Vec3 centerOfMass;            // local offset from the object's origin, metres

  // ----- Sleeping -----
  bool isSleeping() const;
  void wakeUp();
  void sleep();

  // ----- Forces (world space; applied in the next step) -----
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);  // N*m about world axes
  void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void setVelocity(Vec3 v) { velocity = v; }
  // Moves the body to `p` / `q` in the next step; a kinematic body sweeps there, pushing others.
  void MovePosition(Vec3 p);
  void MoveRotation(Quat q);

  // Velocity of a point fixed to the body, m/s.
  Vec3 pointVelocity(Vec3 worldPoint) const;
  // True when the body fell below the world floor and was taken out of the simulation.
  bool fellOutOfWorld() const;
  // Bullet's body for platform code (vehicles, characters), built on first use with the fields
  // applied; null while the component is disabled or its object inactive.
  btRigidBody* bulletBody();

  void onEnable() override;
  void onDisable() override;
  void awake() override;

  static void bind(TypeBuilder<Rigidbody>& b);

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  detail::BodyEntry* entry_ = nullptr;
};

}  // namespace zelk
