#pragma once
// The collision shape of a car's wheel: a cylinder across the car (along local X) that ray casts
// and trigger volumes see, but that pushes nothing; the car controller's suspension rays carry
// the car. Sized by the car controller from its wheel layout when the car wakes.
#include "platform/physics/collider.h"

namespace zelk {

class WheelCollider : public Collider {
  ZELK_COMPONENT(WheelCollider)
 public:
  float radius = 0.35f;  // metres
  float width = 0.25f;   // metres, along local X

  btCollisionShape* createShape(Vec3 scale) const override;
  bool validate(std::string& field, std::string& problem) const override;
  bool queryOnly() const override { return true; }
  static void bind(TypeBuilder<WheelCollider>& b);
};

}  // namespace zelk
