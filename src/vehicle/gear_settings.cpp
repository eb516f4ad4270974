/*
 * Turns the scroll bar's position into one lit gear indicator, switching the other two off in the
 * same step.
 */
#include "vehicle/gear_settings.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/slider.h"

namespace zelk {

void GearSettings::bind(TypeBuilder<GearSettings>& b) {
  b.field("D", &GearSettings::D)
      .field("R", &GearSettings::R)
      .field("P", &GearSettings::P)
      .method("OnValueChanged", &GearSettings::OnValueChanged);
}

void GearSettings::OnValueChanged() {
  auto* bar = object().getComponent<Scrollbar>();
  if (!bar) {
    logError("GearSettings on \"", object().name(), "\": no scroll bar on the same object");
    return;
  }
  const float v = bar->value;
  // The arguments run D, P, R, following the bar's travel and not the order of the fields.
  auto light = [this](bool d, bool p, bool r) {
    if (SceneObject* x = D.get()) x->setActive(d);
    if (SceneObject* x = P.get()) x->setActive(p);
    if (SceneObject* x = R.get()) x->setActive(r);
  };
  // A value of 0.75 lights P, while 0.3 matches no branch and keeps the previous light.
  if (v <= 0) light(true, false, false);
  else if (v >= 1) light(false, false, true);
  else if (v >= 0.5f) light(false, true, false);
}

}  // namespace zelk
