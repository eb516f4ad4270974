#pragma once
// Reflection. Every component type (and every nested record type) registers, in one static
// `bind` function beside its class, its fields with their defaults and its operations callable by
// name. Scene files, templates, event lists, delayed calls and named messages all go through it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/variant.h"

namespace zelk {

class Component;
struct FieldCodec;

struct FieldInfo {
  std::string name;
  const FieldCodec* codec = nullptr;
  std::function<void*(void*)> address;          // self -> member
  std::function<void(void*)> applyDefault;      // self: member = default
  // An object or component reference (or a list of them) the component cannot work without: a
  // scene file that leaves it unset, null or empty fails to load (see BuilderBase::required).
  bool required = false;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(void*, const Variant&)> call;  // self, already coerced argument
};

// Lifecycle hooks a component type overrides; only those are dispatched.
enum class Hook : uint8_t {
  Awake, OnEnable, Start, Update, LateUpdate, FixedUpdate, OnDisable, OnDestroy,
  TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit,
  Count
};
using HookMask = uint32_t;
constexpr HookMask hookBit(Hook h) { return HookMask(1) << unsigned(h); }

// A value a scene file gives that the component cannot work with. `field` is empty when the
// problem is not one field's (a required companion component is missing).
struct TypeInfo;

struct FieldProblem {
  std::string field;
  std::string message;
};
// Checks a component after a scene file's values are read into a detached instance (object
// references read as empty). `siblings` are the types of the components beside it on its object.
using ComponentCheck = std::function<void(const Component& self, const std::vector<const TypeInfo*>& siblings,
                                          std::vector<FieldProblem>& problems)>;

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;  // reflected base type, if any
  bool isComponent = false;
  HookMask hooks = 0;
  std::function<Component*()> create;  // null for abstract types and records
  std::vector<FieldInfo> fields;       // own and inherited, base first
  std::vector<MethodInfo> methods;     // own and inherited
  ComponentCheck check;                // optional; inherited unless the type sets its own

  const FieldInfo* field(std::string_view n) const;
  const MethodInfo* method(std::string_view n) const;
  bool isA(const TypeInfo& other) const;
  bool overrides(Hook h) const { return (hooks & hookBit(h)) != 0; }
  void applyDefaults(void* self) const;
};

class TypeRegistry {
 public:
  static const TypeInfo* find(std::string_view name);
  static std::vector<const TypeInfo*> all();
  static void add(const TypeInfo* t);  // called once per type, on first use of typeOf<T>()
};

template <class T>
const TypeInfo& typeOf();

}  // namespace zelk
