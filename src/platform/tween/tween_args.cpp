/*
 * Keeps a tween's start arguments as a flat list of lower-case keys with their values and reads
 * them back by type. Writes and lookups fold the key through lower(), so letter case makes no
 * difference, and the typed getters share find(). An absent key gives the fallback silently, while
 * a value of an unusable type is reported through wrongType() first.
 */
#include "platform/tween/tween_args.h"

#include <cctype>

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace zelk {

namespace {
void wrongType(std::string_view key, const char* want, const Variant& v) {
  logError("Tween argument \"", key, "\" must be ", want, ", not ", argKindName(argKindOf(v)), "; using its default");
}
}  // namespace

std::string TweenArgs::lower(std::string_view key) {
  std::string s(key);
  // The cast is needed because std::tolower is undefined for negative values, which a plain char
  // above 127 can be.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TweenArgs& TweenArgs::onUpdate(const Component& receiver, StepFn fn) {
  step_ = fn;
  stepReceiver_ = receiver.handle();
  return *this;
}

// Replacing in place keeps keys unique, so find() can stop at the first match.
TweenArgs& TweenArgs::set(std::string_view key, Variant value) {
  std::string k = lower(key);
  for (auto& e : entries_)
    if (e.first == k) {
      e.second = std::move(value);
      return *this;
    }
  entries_.emplace_back(std::move(k), std::move(value));
  return *this;
}

void TweenArgs::remove(std::string_view key) {
  std::string k = lower(key);
  std::erase_if(entries_, [&](const auto& e) { return e.first == k; });
}

const Variant* TweenArgs::find(std::string_view key) const {
  std::string k = lower(key);
  for (auto& e : entries_)
    if (e.first == k) return &e.second;
  return nullptr;
}

float TweenArgs::getFloat(std::string_view key, float fallback) const {
  const Variant* v = find(key);
  if (!v) return fallback;
  if (auto* f = std::get_if<float>(v)) return *f;
  if (auto* i = std::get_if<int>(v)) return float(*i);
  wrongType(key, "a number", *v);
  return fallback;
}

bool TweenArgs::getBool(std::string_view key, bool fallback) const {
  const Variant* v = find(key);
  if (!v) return fallback;
  if (auto* b = std::get_if<bool>(v)) return *b;
  // An int counts as a bool: 0 is false and other numbers are true.
  if (auto* i = std::get_if<int>(v)) return *i != 0;
  wrongType(key, "a bool", *v);
  return fallback;
}

std::optional<Vec3> TweenArgs::getVec3(std::string_view key) const {
  const Variant* v = find(key);
  if (!v) return std::nullopt;
  if (auto* p = std::get_if<Vec3>(v)) return *p;
  // A Vec2 is widened with z = 0, so (3, 4) reads as (3, 4, 0).
  if (auto* p = std::get_if<Vec2>(v)) return Vec3{p->x, p->y, 0};
  wrongType(key, "a 3-vector", *v);
  return std::nullopt;
}

std::optional<Color> TweenArgs::getColor(std::string_view key) const {
  const Variant* v = find(key);
  if (!v) return std::nullopt;
  if (auto* c = std::get_if<Color>(v)) return *c;
  wrongType(key, "a colour", *v);
  return std::nullopt;
}

std::string TweenArgs::getText(std::string_view key) const {
  const Variant* v = find(key);
  // An explicit empty value counts as absent here and is not logged, unlike in the number and
  // vector getters.
  if (!v || std::holds_alternative<std::monostate>(*v)) return {};
  if (auto* s = std::get_if<std::string>(v)) return *s;
  wrongType(key, "a text", *v);
  return {};
}

ObjectRef TweenArgs::getObject(std::string_view key) const {
  const Variant* v = find(key);
  if (!v || std::holds_alternative<std::monostate>(*v)) return {};
  if (auto* o = std::get_if<ObjectRef>(v)) return *o;
  wrongType(key, "a scene object", *v);
  return {};
}

}  // namespace zelk
