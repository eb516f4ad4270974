#pragma once
// The argument table a tween is started with: text keys, matched without regard to letter case,
// to values. Keys the facility reads (units: seconds, degrees, 0..1 colours):
//   "time" duration of one run (default 1) | "speed" units per second, the duration follows from
//   the distance to cover | "startdelay" wait before the first run, else "delay" (default 0) |
//   "loopdelay" wait before each repeat | "enableloopenddelay" ping-pong also waits at the far end |
//   "islocal" move and rotate relative to the parent (default false) | "easetype" curve, number or
//   name (default easeOutExpo) | "looptype" none / loop / pingPong, number or name |
//   "ignoretimescale" runs advance in real time (delays stay on game time) |
//   "onstart" / "oncomplete" operation names sent as named messages to "onstarttarget" /
//   "oncompletetarget" (default: the tweened object) with "onstartparams" / "oncompleteparams" |
//   "scale", "position", "rotation", "looktarget", "amount", "alpha", "color" targets of the
//   transform and colour tweens | "from", "to", "onupdate" (with "onupdatetarget") value tweens |
//   "includechildren" fades and colours reach the children too (default true).
// "onupdate" is either an operation name (a named message carrying the current value) or a
// function set with onUpdate(); such a function may stop tweens or Engine::destroy objects, but
// must not destroyImmediate the tweened object (a named message may). The cheapest form is a
// plain step function with the component it writes into: the value arrives as floats (1 for a
// number, 2, 3 or 4 for the vectors and colours), and the component is found by handle (again
// whenever objects or components were made, destroyed, switched on or off), so once it is
// destroyed the tween ends instead of calling it.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/variant.h"

namespace zelk {

class Component;

class TweenArgs {
 public:
  using UpdateFn = std::function<void(const Variant&)>;
  using StepFn = void (*)(Component& receiver, const float* value);

  TweenArgs() = default;
  TweenArgs(std::initializer_list<std::pair<std::string, Variant>> entries) {
    for (auto& e : entries) set(e.first, e.second);
  }

  // Adds or replaces (keys compare without letter case).
  TweenArgs& set(std::string_view key, Variant value);
  TweenArgs& onUpdate(UpdateFn fn) {
    onUpdate_ = std::move(fn);
    return *this;
  }
  TweenArgs& onUpdate(const Component& receiver, StepFn fn);
  bool has(std::string_view key) const { return find(key) != nullptr; }
  void remove(std::string_view key);
  const Variant* find(std::string_view key) const;
  size_t size() const { return entries_.size(); }
  const std::vector<std::pair<std::string, Variant>>& entries() const { return entries_; }  // keys lower case
  const UpdateFn& updateFunction() const { return onUpdate_; }
  StepFn stepFunction() const { return step_; }
  Handle stepReceiver() const { return stepReceiver_; }

  // Typed reads. A present value of the wrong type is logged and the fallback is used.
  float getFloat(std::string_view key, float fallback) const;
  bool getBool(std::string_view key, bool fallback) const;
  std::optional<Vec3> getVec3(std::string_view key) const;
  std::optional<Color> getColor(std::string_view key) const;
  std::string getText(std::string_view key) const;
  ObjectRef getObject(std::string_view key) const;

  static std::string lower(std::string_view key);

 private:
  std::vector<std::pair<std::string, Variant>> entries_;
  UpdateFn onUpdate_;
  StepFn step_ = nullptr;
  Handle stepReceiver_;
};

}  // namespace zelk
