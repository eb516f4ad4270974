#pragma once
// Collision shapes as components. A collider belongs to the nearest enabled Rigidbody on its
// object or above it; without one it is static scenery. Shapes are sized in the collider object's
// local units and scaled by its world scale. Triggers take part in no contact response: they
// report overlaps (trigger enter / stay / exit) to their own object and to the other collider's.
//
// Layers: each collider is on one layer (0..31) and collides with the layers in its
// `collisionMask` bits, further limited by the per-layer-pair table of Physics. A body made of
// several colliders uses the layer and mask of its first collider for contacts; ray casts test
// every collider's own layer. Friction and bounciness are each collider's own.
// Fields are read when the collider joins the world; after changing any of them (or the
// object's scale) at run time, call refreshShape().
#include <string>

#include "platform/core/component.h"

class btCollisionShape;

namespace zelk {

class ContactTracker;
class PhysicsWorld;
class Rigidbody;
namespace detail { struct ColliderState; }

class Collider : public Component {
  ZELK_COMPONENT(Collider)
 public:
  ~Collider() override;

  Vec3 center;            // local offset of the shape from the object origin, metres
  bool isTrigger = false;
  // Two colliders touching use the mean of their values.
  float friction = 0.6f;  // Coulomb coefficient, 0..
  float bounciness = 0;   // restitution, 0..1
  int layer = 0;          // 0..31
  int collisionMask = -1; // bit i set: collides with layer i

  // The rigidbody this collider currently moves with (null for static scenery).
  Rigidbody* attachedRigidbody() const;
  // Rebuilds the shape from the current fields (its contacts end and start again).
  void refreshShape();

  // ----- For the physics world -----
  // A new Bullet shape of this collider at world scale `scale` (caller owns it); null when the
  // collider cannot build one (the reason is logged).
  virtual btCollisionShape* createShape(Vec3 scale) const = 0;
  // Checks the fields; on a problem fills `field` and `problem` and returns false.
  virtual bool validate(std::string& field, std::string& problem) const;
  // Query-only colliders (wheels) are hit by ray casts but push nothing; trigger volumes meet the
  // body they ride on, not the wheel itself.
  virtual bool queryOnly() const { return false; }
  // Static-only shapes (triangle meshes) never join a rigidbody's compound shape.
  virtual bool staticOnly() const { return false; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  static void bind(TypeBuilder<Collider>& b);

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  PhysicsWorld* world_ = nullptr;
  detail::ColliderState* state_ = nullptr;
};

}  // namespace zelk
