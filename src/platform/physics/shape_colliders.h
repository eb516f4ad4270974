/*
 * Declares four colliders that differ in their size fields and share two overrides: validate()
 * judges the fields, and createShape() builds the Bullet shape for a given scale, which the caller
 * then owns. Capsules and cylinders also name the local axis their height runs along.
 */
#pragma once
// The primitive colliders. Sizes are metres in the object's local units.
#include "platform/physics/collider.h"

namespace zelk {

enum class Axis { X, Y, Z };
ZELK_ENUM_NAMES(Axis, "X", "Y", "Z");

class BoxCollider : public Collider {
  ZELK_COMPONENT(BoxCollider)
 public:
  Vec3 size{1, 1, 1};  // full extents
  // Null when an axis of the scale is not finite and above 0.
  btCollisionShape* createShape(Vec3 scale) const override;
  bool validate(std::string& field, std::string& problem) const override;
  static void bind(TypeBuilder<BoxCollider>& b);
};

class SphereCollider : public Collider {
  ZELK_COMPONENT(SphereCollider)
 public:
  // Scaled by the object's largest axis.
  float radius = 0.5f;
  btCollisionShape* createShape(Vec3 scale) const override;
  bool validate(std::string& field, std::string& problem) const override;
  static void bind(TypeBuilder<SphereCollider>& b);
};

// Height is the full length including both caps (at least 2 * radius).
class CapsuleCollider : public Collider {
  ZELK_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2;
  Axis direction = Axis::Y;
  btCollisionShape* createShape(Vec3 scale) const override;
  bool validate(std::string& field, std::string& problem) const override;
  static void bind(TypeBuilder<CapsuleCollider>& b);
};

class CylinderCollider : public Collider {
  ZELK_COMPONENT(CylinderCollider)
 public:
  float radius = 0.5f;
  // Full length between the flat ends, so unlike a capsule's it has no minimum set by the radius.
  float height = 1;
  Axis direction = Axis::Y;
  btCollisionShape* createShape(Vec3 scale) const override;
  bool validate(std::string& field, std::string& problem) const override;
  static void bind(TypeBuilder<CylinderCollider>& b);
};

}  // namespace zelk
