/*
 * Tags another object once at start, or logs an error when no target is there to tag.
 */
#include "vehicle/tag_on_start.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

void TagOnStart::start() {
  SceneObject* o = target.get();
  if (!o) {
    logError("TagOnStart on \"", object().path(), "\": target is not set; no tag is given");
    return;
  }
  o->setTag(tag);
}

}  // namespace zelk
