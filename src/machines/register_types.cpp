/*
 * Registers the machine components with the platform in one call.
 */
#include "machines/auto_connect_joint.h"
#include "machines/chain_connector.h"
#include "machines/joints_manager.h"
#include "machines/lifting.h"
#include "machines/movement_handler.h"
#include "machines/object_scale_animation.h"
#include "machines/pendulum_handler.h"
#include "machines/rigidbody_particle_wind.h"
#include "machines/rotate_object.h"
#include "machines/rotation_handler.h"

namespace zelk {

// A new machine component needs its header included above and its type added to this list.
void registerMachineTypes() {
  registerTypes<Lifting, ChainConnector, AutoConnectJoint, JointsManager, PendulumHandler, MovementHandler,
                RotationHandler, Rotateobject, ObjectScaleAnimation, RigidbodyParticleWind>();
}

}  // namespace zelk
