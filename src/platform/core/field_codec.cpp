/*
 * Turns JSON values into component fields, copies fields from one object tree to another, and
 * reports required references that were left unset. Readers of references, records and event lists
 * accept a null destination: the value is then checked and its errors reported, but nothing is
 * stored. `ctx.where` holds the path shown in errors; code that goes into a list or record
 * remembers its length, appends an index or field name, and cuts it back afterwards. Failures go
 * to `ctx.error` and come back as false. Required checks are a separate pass over the same JSON,
 * because an absent key never reaches a reader.
 */
#include "platform/core/field_codec.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace zelk {
namespace detail {

namespace {
// Appends at most about `budget` characters of `v`; deeper levels than a message needs are cut.
void appendShown(const json& v, std::string& out, size_t budget, int depth) {
  // The budget counts the whole of `out`, not this value alone. It is a soft limit: quotes, keys
  // and closing brackets are added after the check, so the text can end slightly longer.
  if (out.size() >= budget) return;
  if (v.is_string()) {
    out += json(excerpt(v.get_ref<const std::string&>(), budget - out.size())).dump();
  } else if (v.is_array() || v.is_object()) {
    if (depth >= 3) {
      out += v.is_array() ? "[...]" : "{...}";
      return;
    }
    out += v.is_array() ? "[" : "{";
    size_t n = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++n) {
      if (out.size() >= budget) {
        // The count is the full size of the container, not the number of entries left out.
        out += "... (" + std::to_string(v.size()) + " entries)";
        break;
      }
      if (n) out += ", ";
      if (v.is_object()) out += json(excerpt(it.key(), 32)).dump() + ": ";
      appendShown(it.value(), out, budget, depth + 1);
    }
    out += v.is_array() ? "]" : "}";
  } else {
    out += v.dump();
  }
}
}  // namespace

// Cuts back to `base` before appending, so a loop can call it repeatedly: with base 5, "items[0]"
// becomes "items[1]". 24 bytes hold the 20 digits of the largest 64-bit index, the brackets and
// the terminator.
void indexWhere(std::string& where, size_t base, size_t i) {
  char digits[24];
  const int n = std::snprintf(digits, sizeof digits, "[%zu]", i);
  where.resize(base);
  where.append(digits, size_t(n));
}

std::string shown(const json& v) {
  std::string out;
  appendShown(v, out, 80, 0);
  return out;
}

// Returns false so that a reader can report and fail in one statement. Any `want` other than "int"
// is described with float's type name.
bool badNumber(FieldReadContext& ctx, NumberProblem p, const char* want, const json& v) {
  ctx.error(std::string("expected ") + want + ", found " + shown(v) + ", which is " +
            numberProblemText(p, want == std::string("int") ? numberTypeName<int>() : numberTypeName<float>()));
  return false;
}

// `out` must have room for `n` floats, even when the caller only wants a check. Numbers are stored
// as they are read, so a bad entry leaves the earlier ones already overwritten.
bool readFloats(const json& v, float* out, int n, const char* kind, FieldReadContext& ctx) {
  if (!v.is_array() || int(v.size()) != n) {
    ctx.error(std::string("expected ") + kind + " as a list of " + std::to_string(n) + " numbers, found " + shown(v));
    return false;
  }
  for (int i = 0; i < n; ++i) {
    const json& e = v[size_t(i)];
    if (!e.is_number()) {
      ctx.error(std::string("expected ") + kind + " as numbers, found " + shown(v));
      return false;
    }
    if (NumberProblem p = numberFromJson(e, out[i]); p != NumberProblem::None) return badNumber(ctx, p, "float", e);
  }
  return true;
}

// Accepts hex text or a list of three or four numbers; alpha is opaque when left out. "#FF8000"
// gives 255, 128, 0 and the preset 255, so about (1, 0.502, 0, 1). List numbers are taken as they
// are, without clamping to 0..1. `out` is assigned only after every channel was read.
bool readColor(const json& v, Color& out, FieldReadContext& ctx) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    unsigned r, g, b, a = 255;
    // sscanf's %x would also take a sign or spaces ("#-1FFFF"): hex digits only.
    const bool hex = s.size() > 1 && std::all_of(s.begin() + 1, s.end(), [](char c) {
                       return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                     });
    // An emptied text matches neither length below and so ends in the error branch.
    if (!hex) s.clear();
    if (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) {
    } else if (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4) {
    } else {
      ctx.error("expected colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + shown(v));
      return false;
    }
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return true;
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float f[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return wrongType(ctx, "colour", v);
      if (NumberProblem p = numberFromJson(v[i], f[i]); p != NumberProblem::None)
        return badNumber(ctx, p, "float", v[i]);
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
  ctx.error("expected colour [r, g, b(, a)] or \"#RRGGBB\", found " + shown(v));
  return false;
}

bool readComponentRef(const json& v, const TypeInfo& type, Component** out, FieldReadContext& ctx) {
  if (v.is_null()) {
    *out = nullptr;
    return true;
  }
  if (!v.is_string()) return wrongType(ctx, "object path", v);
  return ctx.component(v.get_ref<const std::string&>(), type, out);
}

// Defaults go in first, so fields the JSON leaves out end up with their default rather than an old
// value. A bad or unknown field does not stop the loop: one pass reports the problems of all
// fields, and the result is false if any failed.
bool readRecord(void* d, const TypeInfo& type, const json& v, FieldReadContext& ctx) {
  if (!v.is_object()) return wrongType(ctx, "record", v);
  const size_t base = ctx.where.size();
  bool ok = true;
  if (d) type.applyDefaults(d);
  for (auto it = v.begin(); it != v.end(); ++it) {
    const FieldInfo* f = type.field(it.key());
    ctx.where.resize(base);
    ctx.where += '.';
    ctx.where += it.key();
    if (!f) {
      ctx.error("unknown field");
      ok = false;
      continue;
    }
    // `&=` evaluates its right side even when `ok` is already false; a short-circuiting `&&` would
    // skip the remaining fields.
    ok &= f->codec->read(d ? f->address(d) : nullptr, it.value(), ctx);
  }
  ctx.where.resize(base);
  return ok;
}

void copyRecord(void* d, const void* s, const TypeInfo& type, RemapContext& ctx) {
  for (const FieldInfo& f : type.fields) f.codec->copy(f.address(d), f.address(const_cast<void*>(s)), ctx);
}

// Looks through nested lists, so a list of lists of records counts too. checkRequired uses this to
// skip values that cannot contain a required field.
bool holdsRecords(const FieldCodec& codec) {
  if (codec.record) return true;
  return codec.element && holdsRecords(*codec.element());
}

// A null `v` means the key is absent, which is reported differently from a JSON null. `required`
// on a list also applies to its entries: [null] passes the empty check, then fails at [0].
void checkRequired(const FieldCodec& codec, bool required, const json* v, FieldReadContext& ctx) {
  // Values of the wrong type were already reported when the field was read.
  if (codec.reference) {
    if (!required) return;
    if (!v) ctx.error("required reference is not set: it must name an object");
    else if (v->is_null()) ctx.error("required reference is null: it must name an object");
    return;
  }
  if (codec.element) {
    if (!v || !v->is_array()) {
      if (required && !v) ctx.error("required list is not set: it needs at least one object");
      return;
    }
    if (required && v->empty()) ctx.error("required list is empty: it needs at least one object");
    const FieldCodec& entries = *codec.element();
    if (!required && !holdsRecords(entries)) return;
    const size_t base = ctx.where.size();
    for (size_t i = 0; i < v->size(); ++i) {
      indexWhere(ctx.where, base, i);
      checkRequired(entries, required, &(*v)[i], ctx);
    }
    ctx.where.resize(base);
    return;
  }
  if (codec.record) {
    // An absent record is still searched, with its fields treated as absent, so a required
    // reference inside it is reported.
    if (v && !v->is_object()) return;
    const size_t base = ctx.where.size();
    for (const FieldInfo& f : codec.record().fields) {
      if (!f.required && !holdsRecords(*f.codec)) continue;
      const json* sub = nullptr;
      if (v) {
        auto it = v->find(f.name);
        if (it != v->end()) sub = &*it;
      }
      ctx.where.resize(base);
      ctx.where += '.';
      ctx.where += f.name;
      checkRequired(*f.codec, f.required, sub, ctx);
    }
    ctx.where.resize(base);
  }
}

void logRequiredMisuse(const std::string& type, const std::string& field) {
  logError(type, ".", field, " is marked required but holds no object reference; the mark is ignored");
}

}  // namespace detail

// JSON null clears the reference and succeeds. If the path lookup fails, the destination keeps its
// previous value.
bool FieldTraits<ObjectRef>::read(ObjectRef* d, const json& v, FieldReadContext& ctx) {
  if (v.is_null()) {
    if (d) d->reset();
    return true;
  }
  if (!v.is_string()) return detail::wrongType(ctx, "object path", v);
  SceneObject* o = nullptr;
  if (!ctx.object(v.get_ref<const std::string&>(), d ? &o : nullptr)) return false;
  if (d) *d = ObjectRef(o);
  return true;
}

// `ctx.object` supplies the object the copy should refer to. An empty reference, or one whose
// target is gone, is copied as empty.
void FieldTraits<ObjectRef>::copy(ObjectRef& d, const ObjectRef& s, RemapContext& ctx) {
  SceneObject* o = s.get();
  d = ObjectRef(o ? ctx.object(o) : nullptr);
}

namespace {
// Whole numbers become int and others float: 3 is an int, 3.5 a float. An integer too large for
// int, such as 3000000000, is refused instead of falling through to float and losing precision.
bool readArg(const json& v, Variant& out) {
  int i = 0;
  float f = 0;
  if (v.is_boolean()) out = v.get<bool>();
  else if (v.is_number_integer() && numberFromJson(v, i) == NumberProblem::None)
    out = i;
  else if (!v.is_number_integer() && v.is_number() && numberFromJson(v, f) == NumberProblem::None)
    out = f;
  else if (v.is_string()) out = v.get<std::string>();
  else return false;
  return true;
}
}  // namespace

// Replaces the scene's calls. A call that cannot be used is reported and skipped while the rest
// are still read, so after a false result the list may hold only some of them.
bool FieldTraits<EventList>::read(EventList* d, const json& v, FieldReadContext& ctx) {
  if (!v.is_array()) return detail::wrongType(ctx, "event list", v);
  const size_t base = ctx.where.size();
  bool ok = true;
  if (d) d->calls.clear();
  for (size_t i = 0; i < v.size(); ++i) {
    detail::indexWhere(ctx.where, base, i);
    const json& e = v[i];
    // `contains` must come first: `[]` on a const JSON object requires the key to exist.
    if (!e.is_object() || !e.contains("target") || !e.contains("component") || !e.contains("method") ||
        !e["target"].is_string() || !e["component"].is_string() || !e["method"].is_string()) {
      ctx.error("an event call needs \"target\", \"component\" and \"method\" texts");
      ok = false;
      continue;
    }
    EventCall call;
    call.component = e["component"].get<std::string>();
    call.method = e["method"].get<std::string>();
    if (e.contains("arg") && !readArg(e["arg"], call.arg)) {
      ctx.error("an event argument is a bool, a number that fits a 32-bit integer or float, or a text");
      ok = false;
      continue;
    }
    // An unknown key makes the result false but does not drop the call.
    for (auto it = e.begin(); it != e.end(); ++it)
      if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "arg") {
        ctx.error("unknown key \"" + excerpt(it.key()) + "\" in an event call");
        ok = false;
      }
    // The operation must exist and take the argument given.
    if (call.component != "SceneObject") {
      const TypeInfo* t = TypeRegistry::find(call.component);
      const MethodInfo* m = t ? t->method(call.method) : nullptr;
      if (!t) {
        ctx.error("unknown component type \"" + excerpt(call.component) + "\"");
        ok = false;
        continue;
      }
      if (!m) {
        ctx.error(call.component + " has no operation \"" + excerpt(call.method) + "\"");
        ok = false;
        continue;
      }
      // A text given to an operation that takes an object is a path. It is resolved before the
      // type check below, which then sees a reference, an empty one when only checking.
      if (m->arg == ArgKind::Object && std::holds_alternative<std::string>(call.arg)) {
        SceneObject* argObject = nullptr;
        if (!ctx.object(std::get<std::string>(call.arg), d ? &argObject : nullptr)) {
          ok = false;
          continue;
        }
        call.arg = ObjectRef(argObject);
      }
      // `coerced` serves only as a test; the argument is stored as it was read.
      Variant coerced;
      if (!std::holds_alternative<std::monostate>(call.arg) && !coerceArg(call.arg, m->arg, coerced)) {
        ctx.error(call.component + "." + call.method + " takes " + argKindName(m->arg));
        ok = false;
        continue;
      }
      Component* c = nullptr;
      if (!ctx.component(e["target"].get<std::string>(), *t, d ? &c : nullptr)) {
        ok = false;
        continue;
      }
      // Only the object is kept; callOperation looks the component up again by type name at each
      // call.
      if (d) call.target = ObjectRef(c ? &c->object() : nullptr);
    } else {
      // The method name is not checked for the object's own operations; callObjectOperation logs
      // an unknown one when the event runs.
      SceneObject* o = nullptr;
      if (!ctx.object(e["target"].get<std::string>(), d ? &o : nullptr)) {
        ok = false;
        continue;
      }
      if (d) call.target = ObjectRef(o);
    }
    if (d) d->calls.push_back(std::move(call));
  }
  ctx.where.resize(base);
  return ok;
}

// Listeners added in code are not copied. Targets and object arguments are both remapped, so a
// copied button acts on the objects of its own tree.
void FieldTraits<EventList>::copy(EventList& d, const EventList& s, RemapContext& ctx) {
  d.calls = s.calls;
  for (auto& c : d.calls) {
    SceneObject* o = c.target.get();
    c.target = ObjectRef(o ? ctx.object(o) : nullptr);
    if (auto* argRef = std::get_if<ObjectRef>(&c.arg)) {
      SceneObject* a = argRef->get();
      c.arg = ObjectRef(a ? ctx.object(a) : nullptr);
    }
  }
}

}  // namespace zelk
