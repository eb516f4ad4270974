/*
 * Reads which kind of value a Variant holds and converts it to the kind an operation asks for. An
 * ArgKind is the Variant's alternative index, so a new kind has to go at the same place in both
 * lists.
 */
#include "platform/core/variant.h"

namespace zelk {

const char* argKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "none";
    case ArgKind::Bool: return "bool";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Text: return "text";
    case ArgKind::Object: return "scene object";
    case ArgKind::Vec2: return "2-vector";
    case ArgKind::Vec3: return "3-vector";
    case ArgKind::Color: return "colour";
  }
  return "?";
}

ArgKind argKindOf(const Variant& v) {
  return static_cast<ArgKind>(v.index());  // variant order matches ArgKind
}

bool coerceArg(const Variant& v, ArgKind want, Variant& out) {
  ArgKind have = argKindOf(v);
  if (have == want) { out = v; return true; }
  if (want == ArgKind::None) { out = std::monostate{}; return true; }  // extra argument ignored
  // Numbers pass through double, which holds 32-bit ints and floats exactly; text, vectors and
  // objects give false.
  auto num = [&](double& d) {
    if (have == ArgKind::Int) { d = std::get<int>(v); return true; }
    if (have == ArgKind::Float) { d = std::get<float>(v); return true; }
    if (have == ArgKind::Bool) { d = std::get<bool>(v) ? 1 : 0; return true; }
    return false;
  };
  double d;
  switch (want) {
    // The cast drops the fraction: 2.7 becomes 2 and -2.7 becomes -2.
    case ArgKind::Int: if (num(d)) { out = int(d); return true; } break;
    case ArgKind::Float: if (num(d)) { out = float(d); return true; } break;
    // Only zero is false, so 0.5 gives true although it would be 0 as an int.
    case ArgKind::Bool: if (num(d)) { out = d != 0; return true; } break;
    default: break;
  }
  return false;
}

}  // namespace zelk
