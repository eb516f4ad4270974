/*
 * Connects a collider component to the physics world of its engine. The world is looked up in
 * awake, or in onEnable if still unset, and from then on enabling, disabling and shape refreshes
 * are forwarded to it. Placement lives in the shared state_ record, which attachedRigidbody only
 * reads. The checks in validate are reached through the check registered in bind.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"

namespace zelk {

Collider::~Collider() {
  // Destroyed without onDisable (engine teardown): leave the world without reporting contacts.
  if (world_ && state_) world_->colliderDisabled(*this, true);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!state_ || !world_) return nullptr;
  if (state_->part) return state_->part->rb;  // a rigid part riding in its host is still its own
  if (state_->body) return state_->body->rb;
  // Not placed yet (enabled since the last step): the body it will join.
  if (state_->dirty && !isTrigger && !queryOnly() && !staticOnly()) return world_->bodyAbove(*this);
  // Null covers static scenery, and also a trigger, query-only or static-only shape that is in no
  // body yet.
  return nullptr;
}

void Collider::refreshShape() {
  // Before a world is known this does nothing; the fields are read when the collider joins.
  if (world_) world_->colliderShapeChanged(*this);
}

bool Collider::validate(std::string& field, std::string& problem) const {
  if (layer < 0 || layer > 31) {
    field = "layer";
    problem = "must be 0..31, got " + std::to_string(layer);
    return false;
  }
  // Written as a negated comparison so NaN fails too; infinity passes it and needs the isfinite
  // test.
  if (!(friction >= 0) || !std::isfinite(friction)) {
    field = "friction";
    problem = "must be 0 or above, got " + std::to_string(friction);
    return false;
  }
  if (!(bounciness >= 0 && bounciness <= 1)) {
    field = "bounciness";
    problem = "must be 0..1, got " + std::to_string(bounciness);
    return false;
  }
  return true;
}

void Collider::awake() { world_ = &PhysicsWorld::of(engine()); }

void Collider::onEnable() {
  if (!world_) world_ = &PhysicsWorld::of(engine());
  world_->colliderEnabled(*this);
}

void Collider::onDisable() {
  // False lets ongoing contacts end with exit events, unlike the quiet removal in the destructor.
  if (world_) world_->colliderDisabled(*this, false);
}

void Collider::bind(TypeBuilder<Collider>& b) {
  b.field("center", &Collider::center)
      .field("isTrigger", &Collider::isTrigger, false)
      .field("friction", &Collider::friction, 0.6f)
      .field("bounciness", &Collider::bounciness, 0.0f)
      .field("layer", &Collider::layer, 0)
      .field("collisionMask", &Collider::collisionMask, -1)
      .method("refreshShape", &Collider::refreshShape)
      .check([](const Collider& c, const std::vector<const TypeInfo*>&, std::vector<FieldProblem>& problems) {
        std::string field, problem;
        // validate is virtual, so a derived collider's own rules run here too; it stops at the
        // first problem, giving one entry per call.
        if (!c.validate(field, problem)) problems.push_back({field, problem});
      });
}

}  // namespace zelk
