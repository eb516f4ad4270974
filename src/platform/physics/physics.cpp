/*
 * Forwards static game calls to the physics world of the engine that is current at the time of the
 * call, so no state is kept here between calls. Ray casts, gravity and the layer table are passed
 * on, while the sphere sweep is run here against the Bullet world. In that sweep, a callback first
 * turns away whole Bullet objects, then judges each touch by the collider that was hit and keeps
 * the nearest. Without an engine, queries report no hit and setters do nothing.
 */
#include "platform/physics/physics.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace zelk {
namespace {
// Null only when no engine is current; otherwise PhysicsWorld::of adds the world to the engine on
// first use.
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
  // The false leaves triggers out, and the nullptr means no single body is ignored, only the
  // object tree.
  return w && w->raycast(origin, direction, maxDistance, layerMask, false, hit, nullptr, &ignored);
}

namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The nearest touch of a swept sphere, leaving out one object's tree and triggers. Whole Bullet
// objects of the tree are rejected before the narrow phase, so a sweep that starts inside a car
// never tests the car's own shapes.
class SweepPast : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepPast(const SceneObject& ignored, int mask) : ignored_(ignored), mask_(mask) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* owner = static_cast<const detail::PhysicsOwner*>(o->getUserPointer());
    if (!owner) return false;
    // The layer mask is not tested for a body here, because its compound can hold colliders on
    // different layers; addSingleResult tests the one touched.
    if (owner->kind == detail::PhysicsOwner::Kind::Body) {
      const Rigidbody* rb = static_cast<const detail::BodyEntry*>(owner)->rb;
      return !(rb && rb->object().isChildOf(&ignored_));
    }
    auto* s = static_cast<const detail::StandaloneEntry*>(owner);
    // One bit per layer: with the default mask bit 2 is clear, so a shape on layer 2 gives 0 and
    // is skipped.
    if (s->trigger || !((mask_ >> owner->layer) & 1)) return false;
    return !(s->state && s->state->collider && s->state->collider->object().isChildOf(&ignored_));
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // Returning the unchanged fraction rejects a touch without shortening the sweep, so colliders
    // farther along can still be found.
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    // A body's compound names its child collider; that collider's own layer and trigger flag count.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::colliderAt(r.m_hitCollisionObject, child);
    if (!c || c->isTrigger || !((mask_ >> c->layer) & 1) || c->object().isChildOf(&ignored_)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    collider = c;
    point = r.m_hitPointLocal;  // Bullet gives the touching point in world space here
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }

  Collider* collider = nullptr;
  btVector3 point{0, 0, 0}, normal{0, 0, 0};

 private:
  const SceneObject& ignored_;
  int mask_;
};

}  // namespace

bool Physics::sphereCastPast(const SceneObject& ignored, Vec3 origin, float radius, Vec3 direction, float maxDistance,
                             RaycastHit& hit, int layerMask) {
  const Vec3 d = direction.normalized();
  // Written as !(maxDistance > 0) so that NaN is refused along with zero and negative lengths.
  if (!finite(origin) || !finite(d) || d.lengthSquared() == 0 || !(maxDistance > 0) || !std::isfinite(radius) ||
      radius < 0)
    return false;
  if (radius == 0) return raycastPast(ignored, origin, direction, maxDistance, hit, layerMask);
  PhysicsWorld* w = world();
  if (!w) return false;
  // An infinite length times a zero direction component would give NaN in the end point.
  if (!std::isfinite(maxDistance)) maxDistance = 1e6f;
  // Brings in objects that game code has moved since the last step; without it the sweep would
  // meet their old poses.
  w->flush();
  const btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), toBt(origin));
  const btTransform to(btQuaternion::getIdentity(), toBt(origin + d * maxDistance));
  SweepPast sweep(ignored, layerMask);
  w->bulletWorld().convexSweepTest(&sphere, from, to, sweep);
  if (!sweep.collider) return false;
  // Reached only on a touch, so the caller's hit keeps its old contents when the result is false.
  hit = RaycastHit{};
  hit.collider = sweep.collider;
  hit.object = &sweep.collider->object();
  hit.rigidbody = sweep.collider->attachedRigidbody();
  hit.point = fromBt(sweep.point);
  hit.normal = sweep.normal.length2() > 0 ? fromBt(sweep.normal.normalized()) : -d;
  // The fraction runs from 0 to 1 over the sweep: 0.25 of 8 metres is 2 metres of travel.
  hit.distance = maxDistance * sweep.m_closestHitFraction;
  return true;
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
  // Layers outside 0..31 count as colliding in layersCollide, so they give false here.
  return w && !w->layersCollide(a, b);
}

}  // namespace zelk
