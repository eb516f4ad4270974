#include "platform/render/wind_zone.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace zelk {

namespace {
// Gusts in -1..1 that change with place and time (about twice a second and every few metres)
// without drawing from the game's random source, so an effect on screen never changes what the
// seeded game does.
float gust(Vec3 p, float seconds, int axis) {
  const float h = std::sin(p.x * 0.71f + p.y * 0.53f + p.z * 0.37f + seconds * 13.1f + float(axis) * 17.9f) * 43758.547f;
  return (h - std::floor(h)) * 2 - 1;
}
}  // namespace

std::vector<WindZone*>& WindZone::live() {
  static std::vector<WindZone*> zones;  // enabled zones of every engine; few, so a list
  return zones;
}

void WindZone::onEnable() {
  auto& zones = live();
  if (std::find(zones.begin(), zones.end(), this) == zones.end()) zones.push_back(this);
}

void WindZone::onDisable() { std::erase(live(), this); }
WindZone::~WindZone() { std::erase(live(), this); }

bool WindZone::contains(Vec3 worldPoint) const {
  if (mode == WindZoneMode::Directional) return true;
  // The object's scale is left out: the box is `size` metres whatever the object's scale.
  const SceneObject& o = object();
  Vec3 local = o.rotation().inverse() * (worldPoint - o.position());
  return std::abs(local.x) <= std::abs(size.x) * 0.5f && std::abs(local.y) <= std::abs(size.y) * 0.5f &&
         std::abs(local.z) <= std::abs(size.z) * 0.5f;
}

Vec3 WindZone::accelerationAt(const Engine& engine, Vec3 worldPoint) {
  Vec3 sum;
  for (const WindZone* z : live()) {
    if (&z->engine() != &engine || !z->contains(worldPoint)) continue;
    sum += z->object().rotation() * Vec3{0, 0, z->windMain};
    if (z->windTurbulence > 0) {
      const float t = float(std::fmod(engine.time().time(), 1000.0));  // keeps float precision
      sum += Vec3{gust(worldPoint, t, 0), gust(worldPoint, t, 1), gust(worldPoint, t, 2)} * z->windTurbulence;
    }
  }
  return sum;
}

void WindZone::bind(TypeBuilder<WindZone>& b) {
  b.field("mode", &WindZone::mode, WindZoneMode::Box)
      .field("size", &WindZone::size, Vec3{10, 10, 10})
      .field("windMain", &WindZone::windMain, 5.0f)
      .field("windTurbulence", &WindZone::windTurbulence, 0.0f);
}

}  // namespace zelk
