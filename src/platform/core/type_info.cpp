/*
 * Looks up fields, operations and types by name and keeps the process-wide list of types. The list
 * holds pointers only, in name order, and find(), all() and add() lock the same mutex.
 */
#include "platform/core/type_info.h"

#include <map>
#include <mutex>

namespace zelk {

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
  // Last registered wins so a derived type may replace an inherited operation.
  for (auto it = methods.rbegin(); it != methods.rend(); ++it)
    if (it->name == n) return &*it;
  return nullptr;
}

// Compares addresses, so a type must have a single TypeInfo; a type also counts as its own kind.
bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

void TypeInfo::applyDefaults(void* self) const {
  for (auto& f : fields)
    if (f.applyDefault) f.applyDefault(self);
}

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& registry() {
  // Built on first use, so add() works even during static initialisation in another source file.
  static std::map<std::string, const TypeInfo*, std::less<>> r;
  return r;
}
std::recursive_mutex& registryMutex() {
  static std::recursive_mutex m;
  return m;
}
}  // namespace

const TypeInfo* TypeRegistry::find(std::string_view name) {
  std::lock_guard lock(registryMutex());
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
  std::lock_guard lock(registryMutex());
  std::vector<const TypeInfo*> v;
  for (auto& [n, t] : registry()) v.push_back(t);
  return v;
}

void TypeRegistry::add(const TypeInfo* t) {
  std::lock_guard lock(registryMutex());
  // A second type with the same name replaces the first.
  registry()[t->name] = t;
}

}  // namespace zelk
