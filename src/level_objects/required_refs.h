#pragma once
// Scene references a level object cannot work without. Their fields are marked required in the
// component's bind, so a scene file that leaves one unset fails to load; this is the fallback for
// components added in code: a missing one is logged once, when the component is created, naming
// the object path and the field, and the contact that would use it is then skipped.
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

// True when `present`; otherwise logs "<Type> on <path>: <field> names no object" and returns false.
inline bool requireRef(const Component& c, const char* field, bool present) {
  if (!present) logError(c.type().name, " on ", c.object().path(), ": ", field, " names no object");
  return present;
}

}  // namespace zelk
