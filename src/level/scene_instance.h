#pragma once
// The static `Instance` of a component that the rest of its scene reaches. Held as a weak
// handle, so once the component is destroyed (with its scene) the instance reads as absent
// instead of dangling; the type is checked on every read because a handle of an engine that has
// been torn down may name a slot of the next engine.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace zelk {

template <class T>
class SceneInstance {
 public:
  void set(T* c) { handle_ = c ? c->handle() : Handle{}; }
  // Clears only when `c` is the current instance (a newer one stays).
  void clear(const T* c) {
    if (get() == c) handle_ = {};
  }
  T* get() const { return handle_ ? dynamic_cast<T*>(detail::resolveComponent(handle_)) : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  Handle handle_;
};

}  // namespace zelk
