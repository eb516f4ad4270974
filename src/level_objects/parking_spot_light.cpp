/*
 * Colours a mesh from the state of a PerfectParking spot. Start paints the idle look, then each
 * late update reads the spot's value, maxValue and IsParked, picks a colour and passes it to
 * apply, which touches the material only when the colour changes. The spot is only read, never
 * written.
 */
#include "level_objects/parking_spot_light.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"

namespace zelk {

void ParkingSpotLight::bind(TypeBuilder<ParkingSpotLight>& b) {
  using L = ParkingSpotLight;
  b.field("spot", &L::spot)
      .required()
      .field("idleColor", &L::idleColor, Color{0.2f, 0.42f, 0.85f, 1})
      .field("parkedColor", &L::parkedColor, Color{1.0f, 0.72f, 0.1f, 1})
      .field("doneColor", &L::doneColor, Color{0.2f, 0.85f, 0.3f, 1})
      .field("glow", &L::glow, 0.7f)
      .field("idleGlow", &L::idleGlow, 0.15f);
}

void ParkingSpotLight::start() {
  if (!object().getComponent<MeshRenderer>())
    logError("ParkingSpotLight on \"", object().name(), "\": no MeshRenderer to light");
  apply(idleColor, idleGlow);
}

void ParkingSpotLight::lateUpdate() {
  const PerfectParking* p = spot.get();
  if (!p) return;
  // A spot without a usable goal counts as not started rather than dividing by it.
  const bool goal = p->maxValue > 0 && std::isfinite(p->maxValue) && std::isfinite(p->value);
  const float progress = goal ? clamp01(p->value / p->maxValue) : 0.0f;
  // Completion is tested before IsParked because the spot clears IsParked when it completes; the
  // other order would fall back to the idle colour. With the default colours, a parked car at
  // value 0.5 of 1 gives the halfway mix (0.6, 0.785, 0.2).
  if (goal && progress >= 1.0f)
    apply(doneColor, glow);
  else if (p->IsParked)
    apply(lerp(parkedColor, doneColor, progress), glow);
  else
    apply(idleColor, idleGlow);
}

void ParkingSpotLight::apply(Color c, float emission) {
  // The applied_ flag lets the first colour through even if it equals the initial shown_. Both are
  // updated only after a write, so a missing renderer or material is tried again on the next call.
  if (applied_ && c.r == shown_.r && c.g == shown_.g && c.b == shown_.b && c.a == shown_.a) return;
  auto* r = object().getComponent<MeshRenderer>();
  if (!r || !r->sharedMaterial()) return;
  auto m = r->material();
  m->setColor("_Color", c);
  m->setColor("_EmissionColor", {c.r * emission, c.g * emission, c.b * emission, 1});
  shown_ = c;
  applied_ = true;
}

}  // namespace zelk
