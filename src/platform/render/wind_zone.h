#pragma once
// Wind for particle effects. A zone pushes the particles of every ParticleSystem that has
// `externalForces` switched on, with an acceleration along the zone's forward axis (+Z):
// everywhere (Directional) or only inside a box around the zone's object (Box, `size` in the
// object's local axes, so rotating the object turns both the box and the wind). Turbulence adds
// a gusting part that varies with the particle's place and the game time (not drawn from the
// game's random source).
//
// Effects that move rigid bodies (RigidbodyParticleWind) read the velocity their particle
// gathered, so a box zone over a jump blows a car sideways only while it flies through the box.
#include <vector>

#include "platform/core/component.h"

namespace zelk {

enum class WindZoneMode { Directional, Box };
ZELK_ENUM_NAMES(WindZoneMode, "Directional", "Box");

class WindZone : public Component {
  ZELK_COMPONENT(WindZone)
 public:
  WindZoneMode mode = WindZoneMode::Box;
  Vec3 size{10, 10, 10};     // box extents, metres, in the object's local axes (Box mode)
  float windMain = 5;        // m/s^2 along the object's forward; negative blows backwards
  float windTurbulence = 0;  // m/s^2, the largest gust per axis

  // Acceleration the enabled zones of `engine` give a particle at `worldPoint`, m/s^2, gusts
  // included.
  static Vec3 accelerationAt(const Engine& engine, Vec3 worldPoint);
  bool contains(Vec3 worldPoint) const;

  // The enabled zones of an engine with their placement read once, for many particles in a row
  // (same results as accelerationAt, without reading every zone's transform per particle).
  struct Placed {
    struct Zone {
      bool everywhere;
      Quat toLocal;
      Vec3 center, halfSize, push;
      float turbulence;
    };
    std::vector<Zone> zones;
    float seconds = 0;  // game time the gusts use
    Vec3 accelerationAt(Vec3 worldPoint) const;
  };
  static void place(const Engine& engine, Placed& out);

  void onEnable() override;
  void onDisable() override;
  ~WindZone() override;

  static void bind(TypeBuilder<WindZone>& b);

 private:
  static std::vector<WindZone*>& live();
};

}  // namespace zelk
