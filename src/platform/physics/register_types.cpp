/*
 * Registers the body, collider and joint component types with the engine, then installs the
 * physics world module that gives them their behaviour.
 */
#include "platform/physics/joints.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"

namespace zelk {

void registerPhysicsTypes() {
  registerTypes<Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, CylinderCollider, MeshCollider, FixedJoint,
                HingeJoint, CharacterJoint>();
  registerPhysicsModule();
}

}  // namespace zelk
