#pragma once
// Event lists: what a button click, a slider move, a toggle or a configurable action does. Each
// call names a target scene object, a component type on it and an operation, with an optional
// fixed argument; without one, the value the event carries (a slider's value) is passed.
// Calls run in order; a call whose target was destroyed is skipped.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/variant.h"

namespace zelk {

struct EventCall {
  ObjectRef target;
  std::string component;  // type name; "SceneObject" for the object's own operations
  std::string method;
  Variant arg;            // monostate: pass the event's value
};

class EventList {
 public:
  std::vector<EventCall> calls;

  void invoke(const Variant& value = {}) const;
  // Listeners added in code run after the scene's calls and are never saved.
  void addListener(std::function<void(const Variant&)> fn) { listeners_.push_back(std::move(fn)); }
  void removeAllListeners() { listeners_.clear(); }
  bool empty() const { return calls.empty() && listeners_.empty(); }

 private:
  std::vector<std::function<void(const Variant&)>> listeners_;
};

// Calls operation `method` of the first component of type `component` on `target`.
// Returns false (after logging) when there is no such component or operation.
bool callOperation(SceneObject& target, const std::string& component, const std::string& method,
                   const Variant& arg);

}  // namespace zelk
