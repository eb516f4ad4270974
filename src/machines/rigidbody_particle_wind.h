#pragma once
// Lets the forces of a particle effect (its gravity modifier and whatever else moves its
// particles) push a rigid body. The effect on the same object is set up to hold one immortal,
// motionless particle in world space. Every physics step the velocity the particle gathered since
// the last step is added to the body's velocity, and the particle is put back at the body's
// position, at rest.
#include <vector>

#include "platform/core/component.h"
#include "platform/render/particle_system.h"

namespace zelk {

class Rigidbody;

class RigidbodyParticleWind : public Component {
  ZELK_COMPONENT(RigidbodyParticleWind)
 public:
  Ref<ParticleSystem> particlesSystem;  // the effect on the own object, taken at start
  std::vector<Particle> particles;      // a buffer of one particle
  Ref<Rigidbody> rigidbody;             // the body on the own object, taken at start

  void start() override;
  void fixedUpdate() override;

  static void bind(TypeBuilder<RigidbodyParticleWind>& b);
};

}  // namespace zelk
