#pragma once
// Reaching components of other game libraries by their registered type name (the loading
// scene's fades): the caller works with whatever the scene carries and needs no link to them.
#include <string_view>

#include "platform/core/scene_object.h"
#include "platform/core/variant.h"

namespace zelk {

// The first component of the registered type `typeName` (or a type derived from it) on `o`.
Component* componentNamed(const SceneObject& o, std::string_view typeName);

// Calls `method` on that component; false, without logging, when the object has no such
// component or the component no such operation.
bool callIfPresent(const SceneObject& o, std::string_view typeName, std::string_view method, const Variant& arg = {});

}  // namespace zelk
