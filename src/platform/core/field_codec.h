#pragma once
// How each kind of field is read from a scene file, checked, and copied when a template is
// instanced. One `FieldTraits<T>` per C++ field type; `TypeBuilder` picks it from the member.
#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/event_list.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/number_text.h"
#include "platform/core/type_info.h"

namespace zelk {

using json = nlohmann::json;

// Resolves references while a file is read. In check mode nothing exists yet: lookups only
// report whether the target will exist, and codecs must not write (dst is null).
class FieldReadContext {
 public:
  virtual ~FieldReadContext() = default;
  virtual bool checking() const = 0;
  virtual bool object(const std::string& path, SceneObject** out) = 0;
  virtual bool component(const std::string& path, const TypeInfo& type, Component** out) = 0;
  virtual bool asset(const std::string& path, std::type_index type, std::shared_ptr<Asset>* out) = 0;
  virtual void error(const std::string& message) = 0;  // prefixed with file, object and field

  // Sub-field naming for messages ("Items[2].Price").
  std::string where;
};

// Maps references when a tree is copied: targets inside the copied tree go to their copies,
// others stay as they are.
class RemapContext {
 public:
  virtual ~RemapContext() = default;
  virtual SceneObject* object(SceneObject* o) = 0;
  virtual Component* component(Component* c) = 0;
};

struct FieldCodec {
  const char* kind;
  bool (*read)(void* dst, const json& v, FieldReadContext& ctx);
  void (*copy)(void* dst, const void* src, RemapContext& ctx);
  // The shape a required mark looks through: a reference (ObjectRef, Ref<T>), a list (its
  // entries' codec) or a nested record (its fields, which carry their own marks).
  bool reference = false;
  const FieldCodec* (*element)() = nullptr;
  const TypeInfo& (*record)() = nullptr;
};

template <class T, class = void>
struct FieldTraits;  // undefined: not a field type

template <class T>
const FieldCodec* codecFor();

namespace detail {
// Reports, through `ctx`, what a scene file's value `v` (null when the file leaves the field out)
// lacks that required marks ask for: a required reference absent or null, a required list absent,
// empty or with a null entry, and the same for the marked fields of nested records.
void checkRequired(const FieldCodec& codec, bool required, const json* v, FieldReadContext& ctx);
// True when a value of this codec holds nested records, whose fields may carry required marks
// of their own even where the field holding them carries none.
bool holdsRecords(const FieldCodec& codec);
// A bind function marked a field that holds no reference as required; the mark is dropped.
void logRequiredMisuse(const std::string& type, const std::string& field);
}  // namespace detail

namespace detail {
// `where` cut back to its first `base` characters, then "[i]" (reusing its storage).
void indexWhere(std::string& where, size_t base, size_t i);
inline bool wrongType(FieldReadContext& ctx, const char* want, const json& v) {
  ctx.error(std::string("expected ") + want + ", found " + v.type_name());
  return false;
}
// A file's value as a message may quote it: short values whole, long texts and large lists cut.
std::string shown(const json& v);
// A number that does not fit the field: reports why and returns false.
bool badNumber(FieldReadContext& ctx, NumberProblem p, const char* want, const json& v);
bool readFloats(const json& v, float* out, int n, const char* kind, FieldReadContext& ctx);
bool readColor(const json& v, Color& out, FieldReadContext& ctx);
}  // namespace detail

template <class T>
struct PlainCopy {
  static void copy(T& d, const T& s, RemapContext&) { d = s; }
};

template <>
struct FieldTraits<bool> : PlainCopy<bool> {
  static const char* kind() { return "bool"; }
  static bool read(bool* d, const json& v, FieldReadContext& ctx) {
    if (!v.is_boolean()) return detail::wrongType(ctx, "bool", v);
    if (d) *d = v.get<bool>();
    return true;
  }
};

template <>
struct FieldTraits<int> : PlainCopy<int> {
  static const char* kind() { return "int"; }
  static bool read(int* d, const json& v, FieldReadContext& ctx) {
    if (!v.is_number_integer()) return detail::wrongType(ctx, "int", v);
    int i = 0;
    if (NumberProblem p = numberFromJson(v, i); p != NumberProblem::None) return detail::badNumber(ctx, p, "int", v);
    if (d) *d = i;
    return true;
  }
};

template <>
struct FieldTraits<float> : PlainCopy<float> {
  static const char* kind() { return "float"; }
  static bool read(float* d, const json& v, FieldReadContext& ctx) {
    if (!v.is_number()) return detail::wrongType(ctx, "float", v);
    float f = 0;
    if (NumberProblem p = numberFromJson(v, f); p != NumberProblem::None) return detail::badNumber(ctx, p, "float", v);
    if (d) *d = f;
    return true;
  }
};

template <>
struct FieldTraits<std::string> : PlainCopy<std::string> {
  static const char* kind() { return "text"; }
  static bool read(std::string* d, const json& v, FieldReadContext& ctx) {
    if (!v.is_string()) return detail::wrongType(ctx, "text", v);
    if (d) *d = v.get_ref<const std::string&>();
    return true;
  }
};

template <>
struct FieldTraits<Vec2> : PlainCopy<Vec2> {
  static const char* kind() { return "2-vector"; }
  static bool read(Vec2* d, const json& v, FieldReadContext& ctx) {
    float f[2];
    if (!detail::readFloats(v, f, 2, kind(), ctx)) return false;
    if (d) *d = {f[0], f[1]};
    return true;
  }
};

template <>
struct FieldTraits<Vec3> : PlainCopy<Vec3> {
  static const char* kind() { return "3-vector"; }
  static bool read(Vec3* d, const json& v, FieldReadContext& ctx) {
    float f[3];
    if (!detail::readFloats(v, f, 3, kind(), ctx)) return false;
    if (d) *d = {f[0], f[1], f[2]};
    return true;
  }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<Quat> : PlainCopy<Quat> {
  static const char* kind() { return "rotation (Euler degrees)"; }
  static bool read(Quat* d, const json& v, FieldReadContext& ctx) {
    float f[3];
    if (!detail::readFloats(v, f, 3, kind(), ctx)) return false;
    if (d) *d = Quat::euler(f[0], f[1], f[2]);
    return true;
  }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> : PlainCopy<Color> {
  static const char* kind() { return "colour"; }
  static bool read(Color* d, const json& v, FieldReadContext& ctx) {
    Color c;
    if (!detail::readColor(v, c, ctx)) return false;
    if (d) *d = c;
    return true;
  }
};

// Enums declare their names with ZELK_ENUM_NAMES(Type, "A", "B", ...) in the enum's own namespace,
// right after the enum; files use the names. The names are found by argument-dependent lookup, so
// the macro works in any namespace.
#define ZELK_ENUM_NAMES(E, ...)                                 \
  [[maybe_unused]] inline constexpr auto zelkEnumNames(E*) {    \
    return std::array{__VA_ARGS__};                             \
  }

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
  static const char* kind() { return "enum"; }
  static bool read(E* d, const json& v, FieldReadContext& ctx) {
    static constexpr auto names = zelkEnumNames(static_cast<E*>(nullptr));
    if (v.is_string()) {
      const std::string& text = v.get_ref<const std::string&>();
      for (size_t i = 0; i < names.size(); ++i)
        if (text == names[i]) {
          if (d) *d = static_cast<E>(i);
          return true;
        }
    } else if (int i = -1; v.is_number_integer() && numberFromJson(v, i) == NumberProblem::None) {
      if (i >= 0 && size_t(i) < names.size()) {
        if (d) *d = static_cast<E>(i);
        return true;
      }
    }
    std::string msg = "expected one of";
    for (auto* n : names) msg += std::string(" \"") + n + "\"";
    msg += ", found " + detail::shown(v);
    ctx.error(msg);
    return false;
  }
};

// References to scene objects are object paths ("Canvas/Panel/Label"), or null.
template <>
struct FieldTraits<ObjectRef> {
  static const char* kind() { return "scene object reference"; }
  static bool read(ObjectRef* d, const json& v, FieldReadContext& ctx);
  static void copy(ObjectRef& d, const ObjectRef& s, RemapContext& ctx);
};

namespace detail {
bool readComponentRef(const json& v, const TypeInfo& type, Component** out, FieldReadContext& ctx);
}

// References to components: the path of the object that carries the component; the field's type
// picks the component (the first of that type on the object).
template <class T>
struct FieldTraits<Ref<T>> {
  static const char* kind() { return "component reference"; }
  static bool read(Ref<T>* d, const json& v, FieldReadContext& ctx) {
    Component* c = nullptr;
    if (!detail::readComponentRef(v, typeOf<T>(), &c, ctx)) return false;
    if (d) *d = Ref<T>(static_cast<T*>(c));
    return true;
  }
  static void copy(Ref<T>& d, const Ref<T>& s, RemapContext& ctx) {
    d = Ref<T>(static_cast<T*>(s.get() ? ctx.component(s.get()) : nullptr));
  }
};

template <class T>
struct FieldTraits<AssetRef<T>> {
  static const char* kind() { return "asset path"; }
  static bool read(AssetRef<T>* d, const json& v, FieldReadContext& ctx) {
    if (v.is_null()) {
      if (d) *d = {};
      return true;
    }
    if (!v.is_string()) return detail::wrongType(ctx, "asset path", v);
    std::shared_ptr<Asset> a;
    const std::string& path = v.get_ref<const std::string&>();
    if (!ctx.asset(path, typeid(T), d ? &a : nullptr)) return false;
    if (d) *d = AssetRef<T>{path, std::static_pointer_cast<T>(a)};
    return true;
  }
  static void copy(AssetRef<T>& d, const AssetRef<T>& s, RemapContext&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static const char* kind() { return "list"; }
  static bool read(std::vector<T>* d, const json& v, FieldReadContext& ctx) {
    if (!v.is_array()) return detail::wrongType(ctx, "list", v);
    const size_t base = ctx.where.size();
    bool ok = true;
    if (d) {
      d->clear();
      d->reserve(v.size());
    }
    for (size_t i = 0; i < v.size(); ++i) {
      detail::indexWhere(ctx.where, base, i);
      if (d) {
        d->emplace_back();
        ok &= FieldTraits<T>::read(&d->back(), v[i], ctx);
      } else {
        ok &= FieldTraits<T>::read(nullptr, v[i], ctx);
      }
    }
    ctx.where.resize(base);
    return ok;
  }
  static void copy(std::vector<T>& d, const std::vector<T>& s, RemapContext& ctx) {
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::copy(d[i], s[i], ctx);
  }
};

// Event lists: [{"target": path, "component": type, "method": name, "arg": value?}, ...]
// The argument is a bool, number or text; for an operation that takes a scene object it is that
// object's path, resolved like an object reference field.
template <>
struct FieldTraits<EventList> {
  static const char* kind() { return "event list"; }
  static bool read(EventList* d, const json& v, FieldReadContext& ctx);
  static void copy(EventList& d, const EventList& s, RemapContext& ctx);
};

// ----- Records and components -----

template <class T>
class RecordBuilder;

namespace detail {
template <class T, class = void>
struct HasBind : std::false_type {};
template <class T>
struct HasBind<T, std::void_t<decltype(T::bind(std::declval<RecordBuilder<T>&>()))>> : std::true_type {};

bool readRecord(void* d, const TypeInfo& type, const json& v, FieldReadContext& ctx);
void copyRecord(void* d, const void* s, const TypeInfo& type, RemapContext& ctx);
}  // namespace detail

template <class T>
const TypeInfo& recordTypeOf();

namespace detail {
template <class T>
struct RequiredShape {
  static void fill(FieldCodec& c) {
    if constexpr (HasBind<T>::value && !std::is_base_of_v<Component, T>) c.record = &recordTypeOf<T>;
  }
};
template <>
struct RequiredShape<ObjectRef> {
  static void fill(FieldCodec& c) { c.reference = true; }
};
template <class T>
struct RequiredShape<Ref<T>> {
  static void fill(FieldCodec& c) { c.reference = true; }
};
template <class T>
struct RequiredShape<std::vector<T>> {
  static void fill(FieldCodec& c) { c.element = &codecFor<T>; }
};
}  // namespace detail

template <class T>
const FieldCodec* codecFor() {
  static const FieldCodec c = [] {
    FieldCodec f{FieldTraits<T>::kind(),
                 [](void* d, const json& v, FieldReadContext& ctx) {
                   return FieldTraits<T>::read(static_cast<T*>(d), v, ctx);
                 },
                 [](void* d, const void* s, RemapContext& ctx) {
                   FieldTraits<T>::copy(*static_cast<T*>(d), *static_cast<const T*>(s), ctx);
                 }};
    detail::RequiredShape<T>::fill(f);
    return f;
  }();
  return &c;
}

// Nested records: plain structs with `static void bind(RecordBuilder<T>&)`.
template <class T>
struct FieldTraits<T, std::enable_if_t<detail::HasBind<T>::value && !std::is_base_of_v<Component, T>>> {
  static const char* kind() { return "record"; }
  static bool read(T* d, const json& v, FieldReadContext& ctx) {
    return detail::readRecord(d, recordTypeOf<T>(), v, ctx);
  }
  static void copy(T& d, const T& s, RemapContext& ctx) { detail::copyRecord(&d, &s, recordTypeOf<T>(), ctx); }
};

namespace detail {
template <class A>
constexpr ArgKind argKindFor() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string>) return ArgKind::Text;
  else if constexpr (std::is_same_v<D, ObjectRef> || std::is_same_v<D, SceneObject*>) return ArgKind::Object;
  else if constexpr (std::is_same_v<D, Vec2>) return ArgKind::Vec2;
  else if constexpr (std::is_same_v<D, Vec3>) return ArgKind::Vec3;
  else if constexpr (std::is_same_v<D, Color>) return ArgKind::Color;
  else static_assert(sizeof(A) == 0, "unsupported argument type for an operation callable by name");
}
template <class A>
decltype(auto) argFrom(const Variant& v) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, SceneObject*>) return std::get<ObjectRef>(v).get();
  else return std::get<D>(v);
}
}  // namespace detail

// Shared by component and record builders: `field` and `method` as the bind functions call them.
template <class T, class Self>
class BuilderBase {
 public:
  explicit BuilderBase(TypeInfo& info) : info_(info) {}

  // A field with its default, applied to every new instance before it is first called.
  template <class M, class D>
  Self& field(const char* name, M T::*member, D defaultValue) {
    FieldInfo f;
    f.name = name;
    f.codec = codecFor<M>();
    f.address = [member](void* self) -> void* { return &(Self::cast(self)->*member); };
    M def = M(defaultValue);
    f.applyDefault = [member, def](void* self) { Self::cast(self)->*member = def; };
    add(std::move(f));
    return static_cast<Self&>(*this);
  }
  // A field whose default is its value-initialised state (empty list, null reference, ...).
  template <class M>
  Self& field(const char* name, M T::*member) {
    FieldInfo f;
    f.name = name;
    f.codec = codecFor<M>();
    f.address = [member](void* self) -> void* { return &(Self::cast(self)->*member); };
    f.applyDefault = [member](void* self) { Self::cast(self)->*member = M{}; };
    add(std::move(f));
    return static_cast<Self&>(*this);
  }

  // Marks the field just declared as a reference the component cannot work without: a scene file
  // must set it to an existing object (for Ref<T>, one carrying a T); a list must have at least one
  // entry and every entry must. Components added in code are not checked; they handle a missing
  // reference at run time.
  Self& required() {
    if (lastField_ < info_.fields.size()) {
      FieldInfo& f = info_.fields[lastField_];
      const FieldCodec* entries = f.codec->element ? f.codec->element() : nullptr;
      if (f.codec->reference || (entries && entries->reference)) f.required = true;
      else detail::logRequiredMisuse(info_.name, f.name);
    }
    return static_cast<Self&>(*this);
  }

  // An operation callable by name, with no argument or one.
  template <class C>
  Self& method(const char* name, void (C::*fn)()) {
    info_.methods.push_back({name, ArgKind::None, [fn](void* self, const Variant&) { (Self::cast(self)->*fn)(); }});
    return static_cast<Self&>(*this);
  }
  template <class C, class A>
  Self& method(const char* name, void (C::*fn)(A)) {
    info_.methods.push_back({name, detail::argKindFor<A>(), [fn](void* self, const Variant& v) {
                               (Self::cast(self)->*fn)(detail::argFrom<A>(v));
                             }});
    return static_cast<Self&>(*this);
  }

 protected:
  void add(FieldInfo f) {
    for (size_t i = 0; i < info_.fields.size(); ++i)
      if (info_.fields[i].name == f.name) {  // a derived type redeclares: its default wins
        info_.fields[i] = std::move(f);
        lastField_ = i;
        return;
      }
    lastField_ = info_.fields.size();
    info_.fields.push_back(std::move(f));
  }
  TypeInfo& info_;
  size_t lastField_ = SIZE_MAX;  // the field `required` marks
};

template <class T>
class RecordBuilder : public BuilderBase<T, RecordBuilder<T>> {
 public:
  using BuilderBase<T, RecordBuilder<T>>::BuilderBase;
  static T* cast(void* self) { return static_cast<T*>(self); }
};

template <class T>
const TypeInfo& recordTypeOf() {
  static const TypeInfo* info = [] {
    auto* t = new TypeInfo();
    t->name = typeid(T).name();
    RecordBuilder<T> b(*t);
    T::bind(b);
    return t;
  }();
  return *info;
}

}  // namespace zelk
