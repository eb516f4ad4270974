/*
 * Carries out what a component asks of the engine. Methods are found by name in the reflected
 * type; delayed calls go to the scheduler with a due time, routines go to the routine runner, and
 * call() runs the method at once.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scheduler.h"

namespace zelk {

Engine& Component::engine() const { return object_->engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  SceneObject::noteStructureChange();
  // In other cases only the flag changes, and componentBecameLive reads it when the object goes
  // live.
  if (object_->inWorld_ && object_->activeInHierarchy() && awakened_) engine().setComponentCallbacks(*this, on);
}

namespace {
const MethodInfo* findInvokable(const Component& c, std::string_view method) {
  const MethodInfo* m = c.type().method(method);
  if (!m) logError("Trying to Invoke method: ", c.type().name, ".", method, " couldn't be called.");
  return m;
}
}  // namespace

void Component::invoke(std::string_view method, float delay) {
  if (const MethodInfo* m = findInvokable(*this, method))
    engine().scheduler().schedule(*this, *m, engine().time().frameTime() + std::max(0.0f, delay), 0);
}

void Component::invokeRepeating(std::string_view method, float firstDelay, float period) {
  // A period of 0 is what invoke passes for a single call, so it cannot stand for a repeat.
  if (period <= 0) {
    logError("InvokeRepeating ", type().name, ".", method, ": the period must be above 0");
    return;
  }
  if (const MethodInfo* m = findInvokable(*this, method))
    engine().scheduler().schedule(*this, *m, engine().time().frameTime() + std::max(0.0f, firstDelay), period);
}

void Component::cancelInvoke(std::string_view method) {
  // To the scheduler an empty name means every call of this component, so it must not get there
  // from here.
  if (!method.empty()) engine().scheduler().cancel(*this, method);
}
void Component::cancelInvoke() { engine().scheduler().cancel(*this, ""); }
bool Component::isInvoking(std::string_view method) const {
  return !method.empty() && engine().scheduler().pending(*this, method);
}
bool Component::isInvoking() const { return engine().scheduler().pending(*this, ""); }

RoutineId Component::startRoutine(Routine r) {
  // Only the object's activity counts; a disabled component on an active object may start a
  // routine.
  if (!object_->activeInHierarchy()) {
    logError("Routine couldn't be started because the game object '", object_->name(), "' is inactive!");
    return {};
  }
  return {engine().routines().start(*this, std::move(r))};
}

void Component::stopRoutine(RoutineId id) {
  if (id) engine().routines().stop(id.id);
}
void Component::stopAllRoutines() { engine().routines().stopAll(*this); }

bool Component::call(std::string_view method, const Variant& arg) {
  const MethodInfo* m = type().method(method);
  if (!m) {
    logError(type().name, " has no operation \"", method, "\"");
    return false;
  }
  Variant a;
  // The method receives the converted value; when no conversion exists it does not run.
  if (!coerceArg(arg, m->arg, a)) {
    logError(type().name, ".", method, " takes ", argKindName(m->arg), ", not ", argKindName(argKindOf(arg)));
    return false;
  }
  m->call(this, a);
  return true;
}

}  // namespace zelk
