/*
 * Finds components and calls their methods through text names; an unregistered type name ends as
 * null or false.
 */
#include "app/by_name.h"

#include "platform/core/type_info.h"

namespace zelk {

Component* componentNamed(const SceneObject& o, std::string_view typeName) {
  const TypeInfo* type = TypeRegistry::find(typeName);
  return type ? o.getComponent(*type) : nullptr;
}

bool callIfPresent(const SceneObject& o, std::string_view typeName, std::string_view method, const Variant& arg) {
  Component* c = componentNamed(o, typeName);
  // Checked first so call() never gets an unknown method.
  if (!c || !c->type().method(method)) return false;
  return c->call(method, arg);
}

}  // namespace zelk
