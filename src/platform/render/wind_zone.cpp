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
  static thread_local Placed placed;
  place(engine, placed);
  return placed.accelerationAt(worldPoint);
}

void WindZone::place(const Engine& engine, Placed& out) {
  out.zones.clear();
  out.seconds = float(std::fmod(engine.time().time(), 1000.0));  // keeps float precision
  for (const WindZone* z : live()) {
    if (&z->engine() != &engine) continue;
    const SceneObject& o = z->object();
    const Quat rotation = o.rotation();
    out.zones.push_back({z->mode == WindZoneMode::Directional, rotation.inverse(), o.position(),
                         {std::abs(z->size.x) * 0.5f, std::abs(z->size.y) * 0.5f, std::abs(z->size.z) * 0.5f},
                         rotation * Vec3{0, 0, z->windMain}, z->windTurbulence});
  }
}

Vec3 WindZone::Placed::accelerationAt(Vec3 worldPoint) const {
  Vec3 sum;
  for (const Zone& z : zones) {
    if (!z.everywhere) {
      const Vec3 local = z.toLocal * (worldPoint - z.center);
      if (!(std::abs(local.x) <= z.halfSize.x && std::abs(local.y) <= z.halfSize.y && std::abs(local.z) <= z.halfSize.z))
        continue;
    }
    sum += z.push;
    if (z.turbulence > 0)
      sum += Vec3{gust(worldPoint, seconds, 0), gust(worldPoint, seconds, 1), gust(worldPoint, seconds, 2)} * z.turbulence;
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
