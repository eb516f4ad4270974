/*
 * Blinks a set of parts with a repeating routine and keeps the routine ids so that stopping can
 * end each one.
 */
#include "vehicle/vehicle_effect.h"

#include "platform/core/scene_object.h"

namespace zelk {

void VehicleEffect::bind(TypeBuilder<VehicleEffect>& b) {
  b.field("Meshes", &VehicleEffect::Meshes)
      .field("value", &VehicleEffect::value, false)
      .method("StartBlinking", &VehicleEffect::StartBlinking)
      .method("StopBlinking", &VehicleEffect::StopBlinking);
}

void VehicleEffect::StartBlinking() { blinkRoutines_.push_back(startRoutine(BlinkMesh())); }

void VehicleEffect::StopBlinking() {
  for (RoutineId id : blinkRoutines_) stopRoutine(id);
  blinkRoutines_.clear();
  // A routine may be stopped while the parts are hidden, so they are all shown again.
  for (const ObjectRef& m : Meshes)
    if (SceneObject* o = m.get()) o->setActive(true);
}

Routine VehicleEffect::BlinkMesh() {
  for (;;) {
    // Waiting comes first: with value false, parts stay unchanged until 0.2 s, hide, then show at
    // 0.4 s.
    co_await waitSeconds(0.2);
    for (const ObjectRef& m : Meshes)
      if (SceneObject* o = m.get()) o->setActive(value);
    value = !value;
  }
}

}  // namespace zelk
