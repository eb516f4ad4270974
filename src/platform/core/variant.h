#pragma once
// The single argument of an operation called by name (delayed calls, named messages, event lists).
#include <string>
#include <variant>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace zelk {

using Variant = std::variant<std::monostate, bool, int, float, std::string, ObjectRef, Vec2, Vec3, Color>;

enum class ArgKind { None, Bool, Int, Float, Text, Object, Vec2, Vec3, Color };

const char* argKindName(ArgKind k);
ArgKind argKindOf(const Variant& v);

// Converts `v` for an operation taking `want`: numbers convert between int, float and bool;
// anything else must match. Returns false when it cannot.
bool coerceArg(const Variant& v, ArgKind want, Variant& out);

}  // namespace zelk
