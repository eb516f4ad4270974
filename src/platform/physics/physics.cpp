#include "platform/physics/physics.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace zelk {
namespace {
PhysicsWorld* world() {
  Engine* e = Engine::current();
  return e ? &PhysicsWorld::of(*e) : nullptr;
}
}  // namespace

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                      bool queryTriggers) {
  PhysicsWorld* w = world();
  return w && w->raycast(origin, direction, maxDistance, layerMask, queryTriggers, hit);
}

bool Physics::raycastPast(const SceneObject& ignored, Vec3 origin, Vec3 direction, float maxDistance,
                          RaycastHit& hit, int layerMask) {
  PhysicsWorld* w = world();
  return w && w->raycast(origin, direction, maxDistance, layerMask, false, hit, nullptr, &ignored);
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                            bool queryTriggers) {
  PhysicsWorld* w = world();
  return w ? w->raycastAll(origin, direction, maxDistance, layerMask, queryTriggers) : std::vector<RaycastHit>{};
}

Vec3 Physics::gravity() {
  PhysicsWorld* w = world();
  return w ? w->gravity() : Vec3{0, -9.81f, 0};
}

void Physics::setGravity(Vec3 g) {
  if (PhysicsWorld* w = world()) w->setGravity(g);
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsWorld* w = world()) w->ignoreLayerCollision(a, b, ignore);
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
  PhysicsWorld* w = world();
  return w && !w->layersCollide(a, b);
}

}  // namespace zelk
