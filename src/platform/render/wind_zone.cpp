#include "platform/render/wind_zone.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/core/scene_object.h"

namespace zelk {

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
      const float t = z->windTurbulence;
      sum += Vec3{Random::range(-t, t), Random::range(-t, t), Random::range(-t, t)};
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
