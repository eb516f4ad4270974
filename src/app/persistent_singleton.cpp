/*
 * Keeps the list of instance slots to be emptied when an engine goes away, and lets the first
 * PersistentSingleton claim its slot.
 */
#include "app/persistent_singleton.h"

#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace zelk {

namespace detail {
namespace {
std::vector<std::pair<void (*)(void*), void*>>& slots() {
  // A function-local static exists from its first use, so a slot can register at any time.
  static std::vector<std::pair<void (*)(void*), void*>> s;
  return s;
}
}  // namespace

void rememberInstanceSlot(void (*clear)(void*), void* slot) { slots().emplace_back(clear, slot); }

void clearInstanceSlots() {
  // Clearing calls set(nullptr) on slots already registered, so the list does not grow during this
  // loop.
  for (auto& [clear, slot] : slots()) clear(slot);
}
}  // namespace detail

void PersistentSingleton::awake() {
  // After a false result this object is already destroyed; add nothing here that touches it in
  // that case.
  if (detail::claimInstance(instance, this)) logInfo("This Will Get Called One Time Only, No Matter What Happens");
}

}  // namespace zelk
