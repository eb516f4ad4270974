#include "machines/object_scale_animation.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "ui_anim/scale_up_down.h"

namespace zelk {

void ObjectScaleAnimation::start() {
  OriginalScales.clear();
  added_.clear();
  for (const ObjectRef& ref : Objects) {
    SceneObject* o = ref.get();
    OriginalScales.push_back(o ? o->localScale() : Vec3::one());
    // An object listed twice pulses once and gets its size back once.
    bool seen = false;
    for (size_t i = 0; i + 1 < OriginalScales.size(); ++i) seen |= Objects[i] == ref;
    added_.push_back(o && !seen ? Ref<ScaleUpDown>(o->addComponent<ScaleUpDown>()) : Ref<ScaleUpDown>());
  }
}

void ObjectScaleAnimation::onDestroy() {
  for (size_t i = 0; i < added_.size(); ++i) {
    ScaleUpDown* pulse = added_[i].get();
    if (!pulse) continue;
    SceneObject& o = pulse->object();
    // Objects going away with this one (a scene change) need no size back.
    if (o.isPendingDestroy()) continue;
    engine().destroyImmediate(pulse);
    o.setLocalScale(OriginalScales[i]);
  }
  added_.clear();
}

}  // namespace zelk
