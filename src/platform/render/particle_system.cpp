/*
 * Emits particles at a steady rate and ages them against a clock that only moves forward. Each
 * step advances the clock, then either moves every living particle or, when nobody can see or read
 * them, just retires the expired ones; emission comes last. Particles and their times of death sit
 * in two parallel lists that must be changed together. The unseen path leaves expired entries at
 * the front and stale lifetimes behind, so whatever hands particles out calls settle() first.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_registry.h"
#include "platform/render/renderer.h"
#include "platform/render/wind_zone.h"

namespace zelk {

void ParticleSystem::awake() {
  // The preset goes in before Play and overwrites the scene's values for the fields it sets.
  if (preset != ParticlePreset::Custom) applyPreset(preset);
  if (playOnAwake) Play();
}

void ParticleSystem::onEnable() { RenderRegistry::of(engine()).add(*this); }
void ParticleSystem::onDisable() { RenderRegistry::of(engine()).remove(*this); }

void ParticleSystem::lateUpdate() { simulate(engine().time().deltaTime()); }

void ParticleSystem::Play() {
  // Calling Play while already playing keeps the place in the loop; after a stop the loop starts
  // again from 0.
  if (!playing_) time_ = 0;
  playing_ = true;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
  // The clock is not reset: times of death are absolute, and later particles are timed from
  // wherever it stands. Emission goes on if the system is playing.
  particles_.clear();
  diesAt_.clear();
  firstLive_ = 0;
  diesInOrder_ = true;
  lifetimesCurrent_ = true;
}

void ParticleSystem::Emit(int count) {
  // particleCount() leaves out expired entries still held at the front, so they take no room from
  // new ones. A burst that meets the limit is cut short.
  for (int i = 0; i < count && particleCount() < std::max(0, maxParticles); ++i) emitOne();
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  readByGame_ = true;
  settle();
  // `out` is not resized, and entries beyond the returned count keep their old contents.
  size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return int(n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
  readByGame_ = true;
  // The inner max keeps the upper bound from going below 0, as std::clamp needs. With count 10,
  // six particles in `in` and maxParticles 4, four are taken.
  size_t n = size_t(std::clamp(count, 0, std::min(int(in.size()), std::max(0, maxParticles))));
  Clear();
  for (size_t i = 0; i < n; ++i) {
    Particle p = in[i];
    // A lifetime that is not a number would never compare as over: it ends now instead.
    if (std::isnan(p.remainingLifetime)) p.remainingLifetime = 0;
    push(p);
  }
}

void ParticleSystem::push(const Particle& p) {
  // Storing the time of death means a frame need not count down every lifetime: 5 s left at clock
  // 12.5 gives 17.5. An infinite lifetime gives infinity, which the clock does not reach.
  double diesAt = clock_ + double(p.remainingLifetime);
  // One earlier death behind a later one is enough to rule out expiring from the front only.
  if (!diesAt_.empty() && diesAt < diesAt_.back()) diesInOrder_ = false;
  particles_.push_back(p);
  diesAt_.push_back(diesAt);
}

void ParticleSystem::dropExpiredFront() const {
  if (firstLive_ == 0) return;
  particles_.erase(particles_.begin(), particles_.begin() + long(firstLive_));
  diesAt_.erase(diesAt_.begin(), diesAt_.begin() + long(firstLive_));
  firstLive_ = 0;
}

void ParticleSystem::settle() const {
  // Expired entries go first, so the loop below does not hand out lifetimes that have run out.
  dropExpiredFront();
  if (!lifetimesCurrent_) {
    for (size_t i = 0; i < particles_.size(); ++i) particles_[i].remainingLifetime = float(diesAt_[i] - clock_);
    lifetimesCurrent_ = true;
  }
}

void ParticleSystem::emitOne() {
  Vec3 pos, dir{0, 0, 1};
  switch (shape) {
    case EmitShape::Point: break;
    case EmitShape::Sphere: {
      Vec3 d{Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f)};
      // A vector this close to zero has no dependable direction, so up is used instead.
      dir = d.lengthSquared() > 1e-6f ? d.normalized() : Vec3{0, 1, 0};
      // shapeSize.x is a diameter, hence the half. The particle starts along the same direction in
      // which it will fly, so it moves away from the centre.
      pos = dir * (shapeSize.x * 0.5f * Random::value());
      break;
    }
    case EmitShape::Box:
      pos = {Random::range(-0.5f, 0.5f) * shapeSize.x, Random::range(-0.5f, 0.5f) * shapeSize.y,
             Random::range(-0.5f, 0.5f) * shapeSize.z};
      break;
    case EmitShape::Cone: {
      float a = Random::range(0.0f, coneAngle) * kDegToRad, spin = Random::range(0.0f, 2 * kPi);
      // A unit vector tilted by `a` from +Z and turned by `spin` around it: a = 0 points straight
      // along +Z. Its length is 1, so startSpeed is the true speed.
      dir = {std::sin(a) * std::cos(spin), std::sin(a) * std::sin(spin), std::cos(a)};
      break;
    }
  }
  Particle p;
  p.position = pos;
  p.velocity = dir * startSpeed;
  // World particles are placed once, at birth, and stay behind when the object moves; local ones
  // keep object coordinates and follow it.
  if (simulationSpace == SimulationSpace::World) {
    p.position = object().transformPoint(pos);
    p.velocity = object().transformDirection(p.velocity);
  }
  p.startLifetime = p.remainingLifetime = startLifetime;
  p.size = startSize;
  p.color = startColor;
  push(p);
}

void ParticleSystem::moveAndExpire(float dt) {
  // Gravity acts downwards in the world; in local space it is turned into the object's axes.
  Vec3 g{0, -9.81f * gravityModifier, 0};
  if (simulationSpace == SimulationSpace::Local) g = object().inverseTransformDirection(g);
  const bool local = simulationSpace == SimulationSpace::Local;
  static thread_local WindZone::Placed zones;  // placed once per call, not once per particle
  if (externalForces) WindZone::place(engine(), zones);
  // One pass moves the living particles and drops the expired ones, keeping their order.
  size_t kept = 0;
  // Starting at firstLive_ skips what earlier unseen frames expired, so the two kinds of frame can
  // alternate.
  for (size_t i = firstLive_; i < particles_.size(); ++i) {
    if (diesAt_[i] <= clock_) continue;
    Particle& p = particles_[i];
    p.velocity += g * dt;
    if (externalForces) {
      // Wind is looked up at a world position, then turned into the object's axes for local
      // particles, as gravity was.
      Vec3 wind = zones.accelerationAt(local ? object().transformPoint(p.position) : p.position);
      if (local) wind = object().inverseTransformDirection(wind);
      p.velocity += wind * (externalForcesMultiplier * dt);
    }
    // The velocity just updated is used: from rest with gravityModifier 1 and dt 0.1, the speed
    // becomes 0.981 downwards and the particle falls 0.0981 in this same step.
    p.position += p.velocity * dt;
    p.remainingLifetime = float(diesAt_[i] - clock_);
    if (kept != i) {
      particles_[kept] = p;
      diesAt_[kept] = diesAt_[i];
    }
    ++kept;
  }
  particles_.resize(kept);
  diesAt_.resize(kept);
  firstLive_ = 0;
  lifetimesCurrent_ = true;
}

void ParticleSystem::expireUnseen() {
  if (particles_.empty()) return;
  lifetimesCurrent_ = false;
  if (diesInOrder_) {
    while (firstLive_ < diesAt_.size() && diesAt_[firstLive_] <= clock_) ++firstLive_;
    // With nothing left alive, Clear() also restores the in-order state. Otherwise the front is
    // erased only in large pieces: 300 expired of 500 held are dropped, 300 of 1000 wait.
    if (firstLive_ == diesAt_.size()) {
      Clear();
    } else if (firstLive_ >= 256 && 2 * firstLive_ >= diesAt_.size()) {
      dropExpiredFront();  // each particle is moved down a bounded number of times over its life
    }
    return;
  }
  // Particles emitted with different lifetimes: a pass drops the expired ones, keeping order.
  size_t kept = 0;
  for (size_t i = firstLive_; i < particles_.size(); ++i) {
    if (diesAt_[i] <= clock_) continue;
    if (kept != i) {
      particles_[kept] = particles_[i];
      diesAt_[kept] = diesAt_[i];
    }
    ++kept;
  }
  particles_.resize(kept);
  diesAt_.resize(kept);
  firstLive_ = 0;
  // Losing the expired ones can restore the order: deaths at 9, 3 and 10 with the clock at 4 leave
  // 9 and 10, and the cheap path works again.
  diesInOrder_ = std::is_sorted(diesAt_.begin(), diesAt_.end());
}

void ParticleSystem::simulate(float dt) {
  if (!(dt > 0)) return;  // also a step that is not a number
  // The clock moves before expiry and emission, so particles made in this step get their full
  // lifetime from its end.
  clock_ += double(dt);
  // Motion skipped by unseen frames is not made up later; once the game has read or written
  // particles, every later step moves them.
  if (readByGame_ || !Renderer::drawsNothing(engine())) moveAndExpire(dt);
  else expireUnseen();
  // Stopping ends emission only; the living particles were already advanced above.
  if (!playing_) return;
  time_ += dt;
  // Cheaper quality levels emit a share of the rate (bursts by Emit stay whole).
  emitAccumulator_ += emissionRate * dt * QualitySettings::current().particleScale;
  // Whole particles are emitted and the fraction is carried: at rate 10 and particleScale 1, a
  // 0.25 s step owes 2.5, so two come now and three in the next such step. Those refused by
  // maxParticles are not owed again.
  int owed = int(emitAccumulator_);
  emitAccumulator_ -= float(owed);
  Emit(owed);
  if (time_ >= duration) {
    // The overshoot is kept, so 5.02 s into a 5 s loop becomes 0.02. The lower bound avoids fmod
    // by zero, which gives a value that is not a number.
    if (looping) time_ = std::fmod(time_, std::max(duration, 1e-3f));
    else playing_ = false;
  }
}

void ParticleSystem::applyPreset(ParticlePreset p) {
  preset = p;
  // Fields a case does not name keep their values. The limits leave room at full rate: Snowfall
  // holds about 120 * 8 = 960 living flakes, under its 1500.
  switch (p) {
    case ParticlePreset::Custom: break;
    case ParticlePreset::Snowfall:  // flakes drifting down over a 40 m square above the object
      shape = EmitShape::Box, shapeSize = {40, 1, 40}, startSpeed = 0, gravityModifier = 0.05f;
      startLifetime = 8, emissionRate = 120, maxParticles = 1500, startSize = 0.08f;
      startColor = {1, 1, 1, 0.9f}, simulationSpace = SimulationSpace::World, looping = true;
      break;
    case ParticlePreset::Splash:  // a short burst of drops thrown up and falling back
      shape = EmitShape::Cone, coneAngle = 35, startSpeed = 6, gravityModifier = 1;
      startLifetime = 1.2f, emissionRate = 80, maxParticles = 200, startSize = 0.12f;
      startColor = {0.75f, 0.88f, 1, 0.8f}, simulationSpace = SimulationSpace::World, looping = false, duration = 0.5f;
      break;
    case ParticlePreset::Dust:  // slow brown puffs that hang behind a moving wheel
      shape = EmitShape::Sphere, shapeSize = {0.5f, 0.5f, 0.5f}, startSpeed = 0.6f, gravityModifier = -0.02f;
      startLifetime = 2, emissionRate = 25, maxParticles = 150, startSize = 0.5f;
      startColor = {0.62f, 0.52f, 0.40f, 0.45f}, simulationSpace = SimulationSpace::World, looping = true;
      break;
  }
}

void ParticleSystem::bind(TypeBuilder<ParticleSystem>& b) {
  // The defaults given here equal the member initialisers in the header; change both together.
  b.field("preset", &ParticleSystem::preset, ParticlePreset::Custom)
      .field("playOnAwake", &ParticleSystem::playOnAwake, true)
      .field("looping", &ParticleSystem::looping, true)
      .field("duration", &ParticleSystem::duration, 5.0f)
      .field("startLifetime", &ParticleSystem::startLifetime, 5.0f)
      .field("startSpeed", &ParticleSystem::startSpeed, 5.0f)
      .field("startSize", &ParticleSystem::startSize, 0.1f)
      .field("startColor", &ParticleSystem::startColor, Color::white())
      .field("gravityModifier", &ParticleSystem::gravityModifier, 0.0f)
      .field("externalForces", &ParticleSystem::externalForces, false)
      .field("externalForcesMultiplier", &ParticleSystem::externalForcesMultiplier, 1.0f)
      .field("emissionRate", &ParticleSystem::emissionRate, 10.0f)
      .field("maxParticles", &ParticleSystem::maxParticles, 1000)
      .field("simulationSpace", &ParticleSystem::simulationSpace, SimulationSpace::Local)
      .field("shape", &ParticleSystem::shape, EmitShape::Cone)
      .field("shapeSize", &ParticleSystem::shapeSize, Vec3{1, 1, 1})
      .field("coneAngle", &ParticleSystem::coneAngle, 25.0f)
      .field("material", &ParticleSystem::material)
      .method("Play", &ParticleSystem::Play)
      .method("Stop", &ParticleSystem::Stop)
      .method("Clear", &ParticleSystem::Clear)
      .method("Emit", &ParticleSystem::Emit);
}

}  // namespace zelk
