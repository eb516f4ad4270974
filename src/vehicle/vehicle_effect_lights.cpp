/*
 * Watches the car's brake input and writes the matching emission colour to the light material,
 * normally only when the state changes.
 */
#include "vehicle/vehicle_effect_lights.h"

#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"

namespace zelk {

void VehicleLights::bind(TypeBuilder<VehicleLights>& b) {
  using V = VehicleLights;
  b.field("car", &V::car)
      .field("brakeLights", &V::brakeLights)
      .field("idleEmission", &V::idleEmission, Color{0.3f, 0.02f, 0.02f, 1})
      .field("brakeEmission", &V::brakeEmission, Color{1.0f, 0.12f, 0.08f, 1})
      .field("brakeThreshold", &V::brakeThreshold, 0.05f);
}

void VehicleLights::start() {
  if (!car.get()) car = object().getComponent<CarController>();
  apply(false);
}

void VehicleLights::update() {
  CarController* c = car.get();
  // The comparison is strict: an input of exactly 0.05 keeps the default idle glow.
  const bool lit = c && c->brakeInput > brakeThreshold;
  // Until a renderer has been found, applied_ stays false and each frame tries again.
  if (lit != lit_ || !applied_) apply(lit);
}

void VehicleLights::apply(bool lit) {
  // Recorded before the renderer lookup, so braking() follows the pedal even without a light
  // model.
  lit_ = lit;
  SceneObject* o = brakeLights.get();
  auto* r = o ? o->getComponent<MeshRenderer>() : nullptr;
  if (!r) return;
  r->material()->setColor("_EmissionColor", lit ? brakeEmission : idleEmission);
  applied_ = true;
}

}  // namespace zelk
