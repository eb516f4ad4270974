/*
 * Turns box, sphere, capsule and cylinder fields into new Bullet shapes, with the object's scale
 * worked into the dimensions. The physics world calls validate() when it assigns a collider,
 * before createShape(), which itself checks only the scale. Each shape is centred on its own
 * origin; the world adds the collider's centre and rotation and takes ownership of the shape. A
 * null result leaves the collider without one.
 */
#include "platform/physics/shape_colliders.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <btBulletCollisionCommon.h>

#include "platform/core/log.h"

namespace zelk {
namespace {

// NaN fails the comparison, infinity the second test.
bool positive(float v) { return v > 0 && std::isfinite(v); }

std::string text(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

bool checkPositive(float v, const char* name, std::string& field, std::string& problem) {
  if (positive(v)) return true;
  field = name;
  problem = "must be above 0, got " + text(v);
  return false;
}

// Largest of two scale axes: round shapes stay round under non-uniform scale.
float maxOf(float a, float b) { return std::max(a, b); }

// Negative, NaN and infinite axes are refused as well. The world passes absolute values, so a
// mirrored object still gets a shape.
bool usableScale(Vec3 s, const char* type) {
  if (positive(s.x) && positive(s.y) && positive(s.z)) return true;
  logError(type, ": the object's scale [", s.x, ", ", s.y, ", ", s.z, "] has a zero axis; no shape is built");
  return false;
}

// Radius and full height along `axis` under scale `s`.
void roundDims(Axis axis, Vec3 s, float radius, float height, float& r, float& h) {
  // Scale along the axis stretches the height, the larger of the other two the radius: with Y,
  // radius 0.5, height 2 and scale [2, 3, 1], r is 1 and h is 6.
  switch (axis) {
    case Axis::X: r = radius * maxOf(s.y, s.z); h = height * s.x; break;
    case Axis::Y: r = radius * maxOf(s.x, s.z); h = height * s.y; break;
    case Axis::Z: r = radius * maxOf(s.x, s.y); h = height * s.z; break;
  }
}

}  // namespace

// ----- Box -----

btCollisionShape* BoxCollider::createShape(Vec3 s) const {
  if (!usableScale(s, "BoxCollider")) return nullptr;
  // Bullet wants half extents: size 2 at scale 3 is 6 m across, passed as 3.
  return new btBoxShape(btVector3(size.x * s.x, size.y * s.y, size.z * s.z) * 0.5f);
}

bool BoxCollider::validate(std::string& field, std::string& problem) const {
  if (!Collider::validate(field, problem)) return false;
  if (positive(size.x) && positive(size.y) && positive(size.z)) return true;
  field = "size";
  problem = "must be above 0 on every axis, got [" + text(size.x) + ", " + text(size.y) + ", " + text(size.z) + "]";
  return false;
}

void BoxCollider::bind(TypeBuilder<BoxCollider>& b) { b.base<Collider>().field("size", &BoxCollider::size, Vec3{1, 1, 1}); }

// ----- Sphere -----

btCollisionShape* SphereCollider::createShape(Vec3 s) const {
  if (!usableScale(s, "SphereCollider")) return nullptr;
  // The largest axis wins: radius 0.5 at scale [1, 2, 1] gives 1.
  return new btSphereShape(radius * std::max({s.x, s.y, s.z}));
}

bool SphereCollider::validate(std::string& field, std::string& problem) const {
  return Collider::validate(field, problem) && checkPositive(radius, "radius", field, problem);
}

void SphereCollider::bind(TypeBuilder<SphereCollider>& b) {
  b.base<Collider>().field("radius", &SphereCollider::radius, 0.5f);
}

// ----- Capsule -----

btCollisionShape* CapsuleCollider::createShape(Vec3 s) const {
  if (!usableScale(s, "CapsuleCollider")) return nullptr;
  float r = 0, h = 0;
  // Scaling comes before the caps are taken off: radius 0.5 and height 2 along Y leave 4 m
  // straight at scale [2, 3, 1]. At [4, 1, 1] the result, 2 - 4, is clamped to 0, which leaves a
  // sphere of radius 2.
  roundDims(direction, s, radius, height, r, h);
  // Bullet's capsule height is the straight part between the two caps.
  const float straight = std::max(h - 2 * r, 0.0f);
  switch (direction) {
    case Axis::X: return new btCapsuleShapeX(r, straight);
    case Axis::Y: return new btCapsuleShape(r, straight);
    case Axis::Z: return new btCapsuleShapeZ(r, straight);
  }
  return nullptr;
}

bool CapsuleCollider::validate(std::string& field, std::string& problem) const {
  return Collider::validate(field, problem) && checkPositive(radius, "radius", field, problem) &&
         checkPositive(height, "height", field, problem);
}

void CapsuleCollider::bind(TypeBuilder<CapsuleCollider>& b) {
  b.base<Collider>()
      .field("radius", &CapsuleCollider::radius, 0.5f)
      .field("height", &CapsuleCollider::height, 2.0f)
      .field("direction", &CapsuleCollider::direction, Axis::Y);
}

// ----- Cylinder -----

btCollisionShape* CylinderCollider::createShape(Vec3 s) const {
  if (!usableScale(s, "CylinderCollider")) return nullptr;
  float r = 0, h = 0;
  roundDims(direction, s, radius, height, r, h);
  switch (direction) {
    // Half extents again, with half the height placed on the shape's own axis.
    case Axis::X: return new btCylinderShapeX(btVector3(h * 0.5f, r, r));
    case Axis::Y: return new btCylinderShape(btVector3(r, h * 0.5f, r));
    case Axis::Z: return new btCylinderShapeZ(btVector3(r, r, h * 0.5f));
  }
  return nullptr;
}

bool CylinderCollider::validate(std::string& field, std::string& problem) const {
  return Collider::validate(field, problem) && checkPositive(radius, "radius", field, problem) &&
         checkPositive(height, "height", field, problem);
}

// The defaults repeat the header's initializers; change both together.
void CylinderCollider::bind(TypeBuilder<CylinderCollider>& b) {
  b.base<Collider>()
      .field("radius", &CylinderCollider::radius, 0.5f)
      .field("height", &CylinderCollider::height, 1.0f)
      .field("direction", &CylinderCollider::direction, Axis::Y);
}

}  // namespace zelk
