#pragma once
// Single instances kept across scene changes. The first component of the type to be created
// becomes the instance and its scene object survives scene changes; a later one (a scene that
// carries another copy, loaded again) destroys its own scene object at once, never the first's.
// Instance() finds an existing component or creates an object named after the type.
//
// GenericSingletonClass<T> is the same pattern for any component type:
//   class RatingPrompt : public GenericSingletonClass<RatingPrompt> { ZELK_COMPONENT(RatingPrompt) ... };
// A type that needs its own awake() starts it with `if (!claimSingleton()) return;` (a discarded
// newcomer is already destroyed and must touch nothing).
#include "platform/core/engine.h"

namespace zelk {

namespace detail {
// A weak instance slot. Slots are emptied when the engine they belong to goes away, so that a
// handle from an earlier run (tests make many engines) never names an object of a new one.
void rememberInstanceSlot(void (*clear)(void*), void* slot);
void clearInstanceSlots();

template <class T>
struct InstanceSlot {
  Ref<T> ref;
  Engine* engine = nullptr;
  T* get() const { return engine && engine == Engine::current() ? ref.get() : nullptr; }
  void set(T* t) {
    if (!registered) {
      rememberInstanceSlot([](void* s) { static_cast<InstanceSlot*>(s)->set(nullptr); }, this);
      registered = true;
    }
    ref = Ref<T>(t);
    engine = t ? &t->engine() : nullptr;
  }
  bool registered = false;
};

// True when `self` becomes the instance (its object then survives scene changes); false when it
// is a newcomer, whose scene object has been destroyed by the time this returns.
template <class T>
bool claimInstance(InstanceSlot<T>& slot, T* self) {
  if (T* existing = slot.get(); existing && existing != self) {
    self->engine().destroyImmediate(&self->object());
    return false;
  }
  slot.set(self);
  self->object().keepAcrossScenes();
  return true;
}

template <class T>
T* instanceOf(InstanceSlot<T>& slot) {
  if (T* t = slot.get()) return t;
  Engine& e = Engine::get();
  if (T* found = e.findObjectOfType<T>(true)) {
    claimInstance(slot, found);
    return found;
  }
  e.createObject(T::kTypeName)->template addComponent<T>();  // its awake claims the slot
  return slot.get();
}
}  // namespace detail

class PersistentSingleton : public Component {
  ZELK_COMPONENT(PersistentSingleton)
 public:
  static inline detail::InstanceSlot<PersistentSingleton> instance;

  static PersistentSingleton* Instance() { return detail::instanceOf(instance); }
  void awake() override;
  static void bind(TypeBuilder<PersistentSingleton>&) {}
};

template <class T>
class GenericSingletonClass : public Component {
 public:
  static inline detail::InstanceSlot<T> instance;

  static T* Instance() { return detail::instanceOf(instance); }
  void awake() override { claimSingleton(); }

 protected:
  bool claimSingleton() { return detail::claimInstance(instance, static_cast<T*>(this)); }
};

}  // namespace zelk
