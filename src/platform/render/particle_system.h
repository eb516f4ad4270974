#pragma once
// Simple particle systems: points emitted at a rate (and by Emit), moving with their velocity,
// gravity and (with `externalForces`) the wind of WindZones, living a fixed time, drawn as camera-facing squares. Simulated in lateUpdate on game
// time, so headless runs simulate them too. Presets give the game's looks (snowfall around the
// camera, a water splash, dust behind wheels); Custom keeps the fields as the scene sets them.
#include <limits>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace zelk {

enum class ParticlePreset { Custom, Snowfall, Splash, Dust };
ZELK_ENUM_NAMES(ParticlePreset, "Custom", "Snowfall", "Splash", "Dust");
enum class SimulationSpace { Local, World };
ZELK_ENUM_NAMES(SimulationSpace, "Local", "World");
enum class EmitShape { Point, Sphere, Box, Cone };
ZELK_ENUM_NAMES(EmitShape, "Point", "Sphere", "Box", "Cone");

struct Particle {
  Vec3 position;  // in the simulation space (world, or the object's local space)
  Vec3 velocity;  // units per second, same space
  float startLifetime = 1;
  float remainingLifetime = 1;  // seconds; infinity lives until cleared
  float size = 0.1f;
  Color color = Color::white();
};

class ParticleSystem : public Component {
  ZELK_COMPONENT(ParticleSystem)
 public:
  static constexpr float kInfinite = std::numeric_limits<float>::infinity();

  ParticlePreset preset = ParticlePreset::Custom;
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5;          // seconds of emission per loop
  float startLifetime = 5;     // seconds; kInfinite for particles that never die
  float startSpeed = 5;        // units per second along the shape's direction
  float startSize = 0.1f;      // metres
  Color startColor = Color::white();
  float gravityModifier = 0;   // times 9.81 m/s^2 downwards
  bool externalForces = false;         // WindZones push the particles
  float externalForcesMultiplier = 1;  // times the zones' acceleration
  float emissionRate = 10;     // particles per second
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  EmitShape shape = EmitShape::Cone;
  Vec3 shapeSize{1, 1, 1};     // box extents / sphere diameter (x), metres
  float coneAngle = 25;        // degrees from the object's forward (+Z)
  AssetRef<Material> material;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

  // ----- Control -----
  void Play();
  void Stop();   // no more emission; living particles run out
  void Clear();  // removes every particle
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return int(particles_.size() - firstLive_); }

  // Copies up to out.size() particles into `out` (resize it first); returns how many.
  // Game code that reads or writes particles this way depends on their motion, which from then
  // on is simulated even in a run that draws nothing.
  int GetParticles(std::vector<Particle>& out) const;
  // Replaces the particles with the first `count` of `in` (clamped to maxParticles).
  void SetParticles(const std::vector<Particle>& in, int count);
  // What the renderer draws.
  const std::vector<Particle>& particles() const {
    settle();
    return particles_;
  }

  // Sets the fields of a preset (called at awake when `preset` is not Custom).
  void applyPreset(ParticlePreset p);
  // Advances the simulation by `seconds` (lateUpdate does it with the frame's game time). In a
  // run that draws nothing, particles only drawn keep their lifetimes and emission (so the
  // random numbers drawn are the same) but are neither moved nor visited: a frame costs the
  // emission and the expiry of the oldest particles, not a pass over every living one.
  void simulate(float seconds);

  static void bind(TypeBuilder<ParticleSystem>& b);

 private:
  void emitOne();
  void push(const Particle& p);
  void moveAndExpire(float dt);
  void expireUnseen();
  void dropExpiredFront() const;
  // Drops the expired particles still held at the front and brings remainingLifetime up to date
  // (both are left behind by frames that draw nothing).
  void settle() const;

  // particles_[i] dies when clock_ reaches diesAt_[i]. Both lists keep the order of emission;
  // while diesAt_ is ascending (every particle emitted with the same lifetime), the expired ones
  // are the first ones and a frame that draws nothing only moves firstLive_ past them.
  mutable std::vector<Particle> particles_;
  mutable std::vector<double> diesAt_;
  mutable size_t firstLive_ = 0;           // particles_ before it have expired
  mutable bool lifetimesCurrent_ = true;   // remainingLifetime matches clock_
  bool diesInOrder_ = true;                // diesAt_ is ascending
  double clock_ = 0;                       // seconds simulated since the component was made
  bool playing_ = false;
  float time_ = 0;            // seconds into the current loop
  float emitAccumulator_ = 0; // fractional particles owed by the rate
  mutable bool readByGame_ = false;  // GetParticles or SetParticles was called
};

}  // namespace zelk
