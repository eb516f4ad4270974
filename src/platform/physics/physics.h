#pragma once
// The game's entry to the physics world of the running engine: ray casts, sphere sweeps, gravity
// and the layer-pair collision table.
#include <vector>

#include "platform/core/math.h"

namespace zelk {

class Collider;
class SceneObject;
class Rigidbody;

struct RaycastHit {
  SceneObject* object = nullptr;   // scene object of the collider hit
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider moves with, if any
  Vec3 point;                      // world
  Vec3 normal;                     // world, unit, facing the ray
  float distance = 0;              // metres from the origin
};

class Physics {
 public:
  static constexpr int kAllLayers = -1;
  // Colliders on this layer are skipped by ray casts with the default layers.
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr float kWorldFloor = -500;  // bodies below this height leave the simulation

  // Closest collider along the ray within maxDistance whose layer is in layerMask. Triggers are
  // skipped unless queryTriggers. False when nothing is hit (or there is no engine).
  static bool raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                      bool queryTriggers = false);
  static bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
    return raycast(origin, direction, maxDistance, kDefaultRaycastLayers, hit);
  }
  // The closest hit that is not part of `ignored` (the object, its descendants and their bodies):
  // a ray from inside a car out to its camera.
  static bool raycastPast(const SceneObject& ignored, Vec3 origin, Vec3 direction, float maxDistance,
                          RaycastHit& hit, int layerMask = kDefaultRaycastLayers);
  // A sphere of `radius` (metres) swept from `origin` along `direction`: the first collider it
  // touches within maxDistance that is not part of `ignored` and whose layer is in layerMask;
  // triggers are skipped. hit.distance is how far the centre travels before touching, hit.point
  // the touching point: a camera swept from inside a car out to its lens.
  static bool sphereCastPast(const SceneObject& ignored, Vec3 origin, float radius, Vec3 direction,
                             float maxDistance, RaycastHit& hit, int layerMask = kDefaultRaycastLayers);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            int layerMask = kDefaultRaycastLayers,
                                            bool queryTriggers = false);

  static Vec3 gravity();
  static void setGravity(Vec3 g);
  // Layers a and b never collide when ignore is true; takes effect from the next step, also for
  // colliders touching now (their contacts end).
  static void ignoreLayerCollision(int a, int b, bool ignore = true);
  static bool getIgnoreLayerCollision(int a, int b);
};

}  // namespace zelk
