/*
 * Lets particle forces push a rigid body by using a single particle as a probe. Each physics step
 * moves the velocity the particle has gained onto the body, then puts the particle back at the
 * body with zero velocity.
 */
#include "machines/rigidbody_particle_wind.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"

namespace zelk {

void RigidbodyParticleWind::start() {
  particlesSystem = getComponent<ParticleSystem>();
  rigidbody = getComponent<Rigidbody>();
  ParticleSystem* effect = particlesSystem.get();
  if (!effect || !rigidbody) {
    logError("RigidbodyParticleWind on \"", object().path(), "\": needs a ParticleSystem and a Rigidbody on its object");
    setEnabled(false);
    return;
  }
  // One particle that does not expire and has no starting speed, so the velocity it shows comes
  // from outside influences. World space lets its position be set directly from the body's.
  effect->startLifetime = ParticleSystem::kInfinite;
  effect->startSpeed = 0;
  effect->simulationSpace = SimulationSpace::World;
  effect->maxParticles = 1;
  effect->emissionRate = 1;
  effect->Emit(1);
  particles.resize(1);
  if (effect->GetParticles(particles) == 1) {
    particles[0].position = Vec3::zero();
    particles[0].velocity = Vec3::zero();
    effect->SetParticles(particles, 1);
  }
}

void RigidbodyParticleWind::fixedUpdate() {
  ParticleSystem* effect = particlesSystem.get();
  Rigidbody* body = rigidbody.get();
  if (!effect || !body) return;
  // GetParticles fills this buffer, so it needs room for one particle before the call.
  particles.resize(1);
  // The effect lost its particle (cleared by someone): a fresh one carries no velocity yet.
  if (effect->GetParticles(particles) < 1) {
    effect->Emit(1);
    if (effect->GetParticles(particles) < 1) return;
    particles[0].velocity = Vec3::zero();
  }
  // Added straight to the velocity, so the body's mass plays no part: a gain of 0.3 turns 2.0 into
  // 2.3 for a light or heavy body.
  body->velocity += particles[0].velocity;
  particles[0].position = body->object().position();
  // Without this reset the same gain would be added again on every following step.
  particles[0].velocity = Vec3::zero();
  effect->SetParticles(particles, 1);
}

void RigidbodyParticleWind::bind(TypeBuilder<RigidbodyParticleWind>& b) {
  b.field("particlesSystem", &RigidbodyParticleWind::particlesSystem)
      .field("rigidbody", &RigidbodyParticleWind::rigidbody)
      .check([](const RigidbodyParticleWind&, const std::vector<const TypeInfo*>& siblings,
                std::vector<FieldProblem>& problems) {
        bool effect = false, body = false;
        for (const TypeInfo* t : siblings) {
          effect |= t->isA(ParticleSystem::staticType());
          body |= t->isA(Rigidbody::staticType());
        }
        if (!effect) problems.push_back({"", "needs a ParticleSystem on the same object (the wind's effect)"});
        if (!body) problems.push_back({"", "needs a Rigidbody on the same object (the body the wind pushes)"});
      });
}

}  // namespace zelk
