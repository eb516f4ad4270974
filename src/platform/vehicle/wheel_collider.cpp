/*
 * Builds the wheel's Bullet cylinder from radius and width, or returns null when validate()
 * rejects them.
 */
#include "platform/vehicle/wheel_collider.h"

#include <btBulletCollisionCommon.h>

namespace zelk {

btCollisionShape* WheelCollider::createShape(Vec3 scale) const {
  std::string field, problem;
  if (!validate(field, problem)) return nullptr;
  // Bullet takes half extents, so width is halved and radius is not: the defaults at scale 1 give
  // (0.125, 0.35, 0.35).
  return new btCylinderShapeX(btVector3(width * 0.5f * scale.x, radius * scale.y, radius * scale.z));
}

bool WheelCollider::validate(std::string& field, std::string& problem) const {
  if (!Collider::validate(field, problem)) return false;
  // Negating the comparison rejects NaN along with zero and negatives.
  if (!(radius > 0)) {
    field = "radius";
    problem = "must be above 0";
    return false;
  }
  if (!(width > 0)) {
    field = "width";
    problem = "must be above 0";
    return false;
  }
  return true;
}

void WheelCollider::bind(TypeBuilder<WheelCollider>& b) {
  b.base<Collider>()
      .field("radius", &WheelCollider::radius, 0.35f)
      .field("width", &WheelCollider::width, 0.25f);
}

}  // namespace zelk
