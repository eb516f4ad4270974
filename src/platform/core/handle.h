#pragma once
// Weak references with generations. A handle names a slot of the engine's object or component
// table plus the slot's generation when the handle was taken; once the object is destroyed the
// slot's generation moves on and every old handle reads as absent instead of dangling.
#include <cstdint>
#include <functional>

namespace zelk {

class SceneObject;
class Component;

struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live slot
  constexpr bool operator==(const Handle&) const = default;
  constexpr explicit operator bool() const { return generation != 0; }
};

namespace detail {
SceneObject* resolveObject(Handle h);
Component* resolveComponent(Handle h);
Handle handleOf(const SceneObject* o);
Handle handleOf(const Component* c);
}  // namespace detail

// Weak reference to a scene object.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  ObjectRef(const SceneObject* o) : h_(o ? detail::handleOf(o) : Handle{}) {}
  SceneObject* get() const { return h_ ? detail::resolveObject(h_) : nullptr; }
  SceneObject* operator->() const { return get(); }
  SceneObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectRef& o) const { return h_ == o.h_; }
  bool operator==(const SceneObject* o) const { return get() == o; }
  Handle handle() const { return h_; }
  void reset() { h_ = {}; }

 private:
  Handle h_;
};

// Weak reference to a component of type T (or a type derived from it).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* c) : h_(c ? detail::handleOf(static_cast<const Component*>(c)) : Handle{}) {}
  T* get() const { return h_ ? static_cast<T*>(detail::resolveComponent(h_)) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return h_ == o.h_; }
  bool operator==(const T* c) const { return get() == c; }
  Handle handle() const { return h_; }
  void reset() { h_ = {}; }

 private:
  Handle h_;
};

}  // namespace zelk
