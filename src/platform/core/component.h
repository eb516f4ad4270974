#pragma once
// Components: the behaviour attached to scene objects. A component type overrides the hooks it
// needs; the engine dispatches only those (see engine.h for when each runs).
//
//   class Spinner : public Component {
//     ZELK_COMPONENT(Spinner)
//    public:
//     float speed = 0;
//     void update() override;
//     void Reverse();
//     static void bind(TypeBuilder<Spinner>& b) {
//       b.field("speed", &Spinner::speed, 90.0f).method("Reverse", &Spinner::Reverse);
//     }
//   };
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/type_info.h"
#include "platform/core/variant.h"

namespace zelk {

class Engine;
class SceneObject;

// What a trigger or collision hook receives about the other side.
struct Contact {
  SceneObject* other = nullptr;      // scene object of the other collider (tags are tested here)
  SceneObject* otherBody = nullptr;  // scene object of the other collider's rigid body, if any
  Vec3 point;                        // world position of the deepest contact point (collisions)
  Vec3 normal;                       // from the other body towards this one
  Vec3 relativeVelocity;             // m/s
  float impulse = 0;                 // N*s summed over the step's contact points
};

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;
  virtual const TypeInfo& type() const = 0;

  // ----- Lifecycle hooks (override only what is needed) -----
  virtual void awake() {}        // created: the first time its object is active in the hierarchy
  virtual void onEnable() {}     // each time it becomes enabled and active
  virtual void start() {}        // first frame: before its first update
  virtual void update() {}       // every frame
  virtual void lateUpdate() {}   // every frame, after all updates, delayed calls and routines
  virtual void fixedUpdate() {}  // every physics step, before the step
  virtual void onDisable() {}    // each time it stops being enabled and active
  virtual void onDestroy() {}    // when its destruction takes effect (only if awake ran)
  virtual void onTriggerEnter(const Contact&) {}
  virtual void onTriggerStay(const Contact&) {}
  virtual void onTriggerExit(const Contact&) {}
  virtual void onCollisionEnter(const Contact&) {}
  virtual void onCollisionStay(const Contact&) {}
  virtual void onCollisionExit(const Contact&) {}

  // ----- State -----
  SceneObject& object() const { return *object_; }
  Engine& engine() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  Handle handle() const { return handle_; }

  template <class T>
  T* getComponent() const;

  // ----- Calls by name on game time -----
  void invoke(std::string_view method, float delaySeconds);
  void invokeRepeating(std::string_view method, float firstDelaySeconds, float periodSeconds);
  void cancelInvoke(std::string_view method);
  void cancelInvoke();  // every pending call of this component
  bool isInvoking(std::string_view method) const;
  bool isInvoking() const;

  // ----- Timed routines -----
  RoutineId startRoutine(Routine r);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // Calls one of this component's registered operations now; false (logged) when unknown.
  bool call(std::string_view method, const Variant& arg = {});

 private:
  friend class Engine;
  friend class SceneObject;
  friend class Scheduler;
  SceneObject* object_ = nullptr;
  Handle handle_;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool pendingDestroy_ = false;
  bool callbacksOn_ = false;  // onEnable ran without a matching onDisable
  uint64_t creationOrder_ = 0;
  int listSlot_[3] = {-1, -1, -1};   // positions in the update, late-update and fixed-update lists
  std::vector<uint32_t> pendingCalls_;  // scheduler entries owned by this component
};

// ----- Reflection of component types -----

namespace detail {
template <class T>
constexpr HookMask hooksOf() {
  HookMask m = 0;
#define ZELK_HOOK_BIT(H, fn) \
  if constexpr (!std::is_same_v<decltype(&T::fn), decltype(&Component::fn)>) m |= hookBit(Hook::H);
  ZELK_HOOK_BIT(Awake, awake)
  ZELK_HOOK_BIT(OnEnable, onEnable)
  ZELK_HOOK_BIT(Start, start)
  ZELK_HOOK_BIT(Update, update)
  ZELK_HOOK_BIT(LateUpdate, lateUpdate)
  ZELK_HOOK_BIT(FixedUpdate, fixedUpdate)
  ZELK_HOOK_BIT(OnDisable, onDisable)
  ZELK_HOOK_BIT(OnDestroy, onDestroy)
  ZELK_HOOK_BIT(TriggerEnter, onTriggerEnter)
  ZELK_HOOK_BIT(TriggerStay, onTriggerStay)
  ZELK_HOOK_BIT(TriggerExit, onTriggerExit)
  ZELK_HOOK_BIT(CollisionEnter, onCollisionEnter)
  ZELK_HOOK_BIT(CollisionStay, onCollisionStay)
  ZELK_HOOK_BIT(CollisionExit, onCollisionExit)
#undef ZELK_HOOK_BIT
  return m;
}
}  // namespace detail

template <class T>
class TypeBuilder : public BuilderBase<T, TypeBuilder<T>> {
 public:
  using BuilderBase<T, TypeBuilder<T>>::BuilderBase;
  static T* cast(void* self) { return static_cast<T*>(static_cast<Component*>(self)); }

  // Takes over the fields and operations of a reflected base component type.
  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo& b = typeOf<B>();
    this->info_.base = &b;
    this->info_.fields.insert(this->info_.fields.begin(), b.fields.begin(), b.fields.end());
    this->info_.methods.insert(this->info_.methods.begin(), b.methods.begin(), b.methods.end());
    if (!this->info_.check) this->info_.check = b.check;
    return *this;
  }

  // Scene files holding this component fail to load when `fn` reports a problem (see ComponentCheck).
  TypeBuilder& check(std::function<void(const T&, const std::vector<const TypeInfo*>&, std::vector<FieldProblem>&)> fn) {
    this->info_.check = [fn](const Component& c, const std::vector<const TypeInfo*>& siblings,
                             std::vector<FieldProblem>& problems) { fn(static_cast<const T&>(c), siblings, problems); };
    return *this;
  }
};

// Declares the reflection entry points of a component class.
#define ZELK_COMPONENT(T)                                                   \
 public:                                                                    \
  static constexpr const char* kTypeName = #T;                              \
  static const ::zelk::TypeInfo& staticType() { return ::zelk::typeOf<T>(); } \
  const ::zelk::TypeInfo& type() const override { return staticType(); }    \
                                                                            \
 private:

namespace detail {
template <class T, class = void>
struct IsAbstractComponent : std::is_abstract<T> {};
}  // namespace detail

template <class T>
const TypeInfo& typeOf() {
  static_assert(std::is_base_of_v<Component, T>, "typeOf<T>() is for components");
  static const TypeInfo* info = [] {
    auto* t = new TypeInfo();
    t->name = T::kTypeName;
    t->isComponent = true;
    t->hooks = detail::hooksOf<T>();
    if constexpr (!std::is_abstract_v<T>) t->create = [] { return static_cast<Component*>(new T()); };
    TypeBuilder<T> b(*t);
    T::bind(b);
    TypeRegistry::add(t);
    return t;
  }();
  return *info;
}

// `c` as a T, or null: what dynamic_cast<T*>(c) gives, decided once per dynamic type and then read
// from a table. Component lookups run every frame, and dynamic_cast walks the class hierarchy
// comparing type names as it goes. A lookup tests each component of an object in turn, so a
// direct-mapped cache of the latest answers sits in front of the table (a pointer compare
// instead of a hash).
template <class T>
T* componentAs(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>) {
    struct Answer {
      const std::type_info* type = nullptr;
      bool is = false;
    };
    static Answer recent[16];
    static std::unordered_map<const std::type_info*, bool> isT;
    const std::type_info* dynamicType = &typeid(*c);
    Answer& a = recent[(reinterpret_cast<uintptr_t>(dynamicType) >> 4) & 15];
    if (a.type != dynamicType) {
      auto it = isT.find(dynamicType);
      if (it == isT.end()) it = isT.emplace(dynamicType, dynamic_cast<T*>(c) != nullptr).first;
      a = {dynamicType, it->second};
    }
    return a.is ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

// Registers component types by name for scene files (call from each layer's registration).
template <class... T>
void registerTypes() {
  (void(typeOf<T>()), ...);
}

}  // namespace zelk
