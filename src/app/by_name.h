#pragma once
// Reaching components of other layers by their registered type name, for the loading scene's
// fades and progress images: the loader works with whatever UI and fade components the scene
// carries, and a scene without them still loads its target.
#include <string_view>

#include "platform/core/scene_object.h"
#include "platform/core/variant.h"

namespace zelk {

// The first component of the registered type `typeName` (or a type derived from it) on `o`.
Component* componentNamed(const SceneObject& o, std::string_view typeName);

// Calls `method` on that component; false, without logging, when the object has no such
// component or the component no such operation.
bool callIfPresent(const SceneObject& o, std::string_view typeName, std::string_view method, const Variant& arg = {});

// Sets the boolean field `field` of that component; false when there is none.
bool setBoolIfPresent(const SceneObject& o, std::string_view typeName, std::string_view field, bool value);

}  // namespace zelk
