#include "platform/core/event_list.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace zelk {

namespace {
// Operations every scene object offers to event lists under the component name "SceneObject".
bool callObjectOperation(SceneObject& o, const std::string& method, const Variant& arg) {
  Variant a;
  if (method == "SetActive" && coerceArg(arg, ArgKind::Bool, a)) {
    o.setActive(std::get<bool>(a));
    return true;
  }
  if (method == "Destroy") {
    o.engine().destroy(&o);
    return true;
  }
  if (method == "SendMessage" && std::holds_alternative<std::string>(arg)) {
    o.sendMessage(std::get<std::string>(arg));
    return true;
  }
  logError("SceneObject has no operation \"", method, "\"");
  return false;
}
}  // namespace

bool callOperation(SceneObject& target, const std::string& component, const std::string& method,
                   const Variant& arg) {
  if (component == "SceneObject") return callObjectOperation(target, method, arg);
  const TypeInfo* t = TypeRegistry::find(component);
  Component* c = t ? target.getComponent(*t) : nullptr;
  if (!c) {
    logError("Event call: \"", target.path(), "\" has no ", component);
    return false;
  }
  return c->call(method, arg);
}

void EventList::invoke(const Variant& value) const {
  // Copies: a call may change this list (a button rebinding itself) or destroy its owner.
  std::vector<EventCall> calls_ = calls;
  auto listeners = listeners_;
  for (const EventCall& c : calls_) {
    SceneObject* target = c.target.get();
    if (!target) continue;  // destroyed target: skipped
    callOperation(*target, c.component, c.method, std::holds_alternative<std::monostate>(c.arg) ? value : c.arg);
  }
  for (auto& l : listeners) l(value);
}

}  // namespace zelk
