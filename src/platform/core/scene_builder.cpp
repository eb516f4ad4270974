/*
 * Turns the JSON of a scene or template file into a tree of object descriptions, collecting errors
 * as it goes instead of stopping at the first. Parsing comes first and stores the document in the
 * SceneDesc; building then works through a stack of entries and places each object under its
 * parent or among the roots. A template entry becomes two steps: build the template's tree, then
 * apply the instancing entry to it. Field values are kept as pointers into the parsed documents,
 * so the SceneDesc must keep those documents as long as the description is used.
 */
#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "platform/core/files.h"
#include "platform/core/json_limits.h"
#include "platform/core/number_text.h"
#include "platform/core/scene_desc.h"
#include "platform/core/scene_file.h"

namespace zelk {

using json = nlohmann::json;

namespace {

// The values of one object entry, found in one walk over its keys (the entry's map is walked
// once instead of looked up once per key).
struct EntryKeys {
  const json* name = nullptr;
  const json* tag = nullptr;
  const json* active = nullptr;
  const json* position = nullptr;
  const json* rotation = nullptr;
  const json* scale = nullptr;
  const json* components = nullptr;
  const json* children = nullptr;
  const json* templatePath = nullptr;
  const json* overrides = nullptr;
  bool unknown = false;  // a key none of these; reported by walking the entry again

  explicit EntryKeys(const json& o) {
    for (auto it = o.begin(); it != o.end(); ++it)
      if (const json** slot = slotFor(it.key())) *slot = &it.value();
      else unknown = true;
  }
  // Switching on the key's length first leaves at most four string comparisons per key. A new key
  // must go under the case of its exact length, or it is reported as unknown.
  const json** slotFor(const std::string& key) {
    switch (key.size()) {
      case 3: return key == "tag" ? &tag : nullptr;
      case 4: return key == "name" ? &name : nullptr;
      case 5: return key == "scale" ? &scale : nullptr;
      case 6: return key == "active" ? &active : nullptr;
      case 8:
        if (key == "position") return &position;
        if (key == "rotation") return &rotation;
        if (key == "children") return &children;
        if (key == "template") return &templatePath;
        return nullptr;
      case 9: return key == "overrides" ? &overrides : nullptr;
      case 10: return key == "components" ? &components : nullptr;
      default: return nullptr;
    }
  }
  // These are the keys an override may set directly on an object. Their first letters all differ,
  // which readTransformValue relies on.
  static bool isTransformKey(const std::string& key) {
    return key == "position" || key == "rotation" || key == "scale" || key == "active" || key == "tag";
  }
  // A name that is missing or not text reads as empty: a plain entry is then refused, while a
  // template instance keeps the name its template gave it.
  std::string nameText() const { return name && name->is_string() ? name->get_ref<const std::string&>() : ""; }
};

// Reports a transform value that does not read; it reads no references.
class TransformContext : public FieldReadContext {
 public:
  // Keeps references to both strings, so the context must not outlive the call that makes it.
  TransformContext(SceneDesc& d, const std::string& file, const std::string& at) : d_(d), file_(file), at_(at) {}
  bool checking() const override { return false; }
  bool object(const std::string&, SceneObject**) override { return false; }
  bool component(const std::string&, const TypeInfo&, Component**) override { return false; }
  bool asset(const std::string&, std::type_index, std::shared_ptr<Asset>*) override { return false; }
  void error(const std::string& m) override { d_.error(file_, at_ + ": " + where, m); }

 private:
  SceneDesc& d_;
  const std::string& file_;
  const std::string& at_;
};

// Reads a file into a description: every object entry, template instance and override, with the
// load's limits on objects, nesting and template files.
class Builder {
 public:
  explicit Builder(SceneDesc& d) : d_(d) {}

  std::shared_ptr<json> parse(const std::string& file, const std::string& text) {
    std::string problem;
    auto parsed = parseLimitedJson(text, file, problem);
    if (!parsed) {
      d_.errors.push_back(problem);
      return nullptr;
    }
    auto doc = std::make_shared<json>(std::move(*parsed));
    // Checked before the lookups below because operator[] on a non-const JSON object would insert
    // a missing key as null.
    if (!doc->is_object() || !doc->contains("format")) {
      d_.error(file, "", "missing \"format\"");
      return nullptr;
    }
    int format = 0;
    // Reading it as an int refuses text, fractions and numbers too large for the type, besides any
    // other version.
    if (numberFromJson((*doc)["format"], format) != NumberProblem::None || format != kSceneFormatVersion) {
      d_.error(file, "",
               "unsupported format " + detail::shown((*doc)["format"]) + " (this build reads " +
                   std::to_string(kSceneFormatVersion) + ")");
      return nullptr;
    }
    // Keeps the document alive for the pointers taken into it. The main file is parsed before any
    // template, so it stays at the front, where buildDescription looks for it.
    d_.docs.push_back(doc);
    return doc;
  }

  void buildScene(const std::string& file, const json& doc) {
    Scope* scope = newScope(file);
    if (!doc.contains("objects") || !doc["objects"].is_array()) {
      d_.error(file, "", "a scene needs an \"objects\" list");
      return;
    }
    const json& objects = doc["objects"];
    // Pushed last to first because the work list is a stack: for [A, B], B goes in first and A
    // comes out first, which keeps the file's order. Testing before the decrement also handles an
    // empty list with an unsigned index.
    for (size_t i = objects.size(); i-- > 0;)
      work_.push_back(Build{&objects[i], scope, Sink{nullptr, scope, nullptr}, "", 0});
    run();
  }

  void buildTemplateFile(const std::string& file, const json& doc) {
    if (!doc.contains("template") || !doc["template"].is_object()) {
      d_.error(file, "", "a template file needs a \"template\" object");
      return;
    }
    Scope* scope = newScope(file);
    work_.push_back(Build{&doc["template"], scope, Sink{nullptr, scope, nullptr}, "", 0});
    run();
  }

 private:
  // Where a built object goes: under a parent, among a scope's roots (and the load's roots), or
  // into a template instance still waiting for its overrides.
  struct Instance;
  struct Sink {
    ObjDesc* parent = nullptr;
    Scope* roots = nullptr;
    Instance* instance = nullptr;
  };
  // One object entry of a file to build.
  struct Build {
    const json* entry = nullptr;
    Scope* scope = nullptr;  // the file the entry is in
    Sink sink;
    std::string parentPath;
    // 0 for the entries a file starts with. The root of a template takes the depth of the entry
    // that instances it, so nesting adds up across files.
    size_t depth = 0;
    const std::string& file() const { return scope->file; }
  };
  // A template instance whose template tree is being built; once it is, the instancing entry's
  // name, overrides, transform, components and children apply to it.
  struct Instance {
    // A copy, since the work item it comes from is gone by the time the instance is finished.
    Build from;
    // Stays null when the template's root entry could not be built.
    std::unique_ptr<ObjDesc> root;
    std::string templatePath;
  };
  // Either an entry to build or, once its template's tree is built, an instance to finish.
  struct Work {
    Work(Build b) : build(std::move(b)) {}
    Work(Instance* i) : finish(i) {}
    Build build;
    Instance* finish = nullptr;
  };

  // Each scope is allocated on its own, so the raw pointers held by objects, field values and work
  // items stay valid while the list of scopes grows.
  Scope* newScope(const std::string& file) {
    d_.scopes.push_back(std::make_unique<Scope>());
    d_.scopes.back()->file = file;
    return d_.scopes.back().get();
  }

  // The objects are built from an explicit work list, not by recursion, so that no file can make
  // the builder's own stack as deep as its nesting. Entries are taken last in, first out, so a
  // subtree is complete before its next sibling starts and before overrides reach into it.
  void run() {
    while (!work_.empty()) {
      // Moved out and popped before it is handled: both kinds of step push more work, which can
      // reallocate the list and would leave a reference into it dangling.
      Work w = std::move(work_.back());
      work_.pop_back();
      if (w.finish)
        finishInstance(*w.finish);
      else
        build(w.build);
    }
    // Safe to drop only now that the list is empty, since work items and sinks point at these
    // instances.
    instances_.clear();
  }

  void place(std::unique_ptr<ObjDesc> d, const Sink& sink) {
    // Set on every placement. A template's root is placed twice, first with no parent into its
    // Instance, then by finishInstance at its real position.
    d->parent = sink.parent;
    if (sink.parent) {
      sink.parent->children.push_back(std::move(d));
    } else if (sink.instance) {
      // The template's own references resolve against this root. The pointer stays good when
      // ownership later moves, and the same object can also become a root of the instancing file's
      // scope.
      sink.roots->roots.push_back(d.get());
      sink.instance->root = std::move(d);
    } else {
      sink.roots->roots.push_back(d.get());
      d_.roots.push_back(std::move(d));
    }
  }

  // Counts an object against the load's limit; false (reported once) past it.
  bool countObject(const std::string& file) {
    // Object number 200000 is still accepted and the next one is refused. An instance counts
    // through its template's root entry, not a second time for the entry that instances it.
    if (++d_.objectsBuilt <= SceneLoadLimits::kMaxObjects) return true;
    if (!tooMany_)
      d_.error(file, "",
               "the scene with its templates makes more than " + std::to_string(SceneLoadLimits::kMaxObjects) +
                   " objects; nothing is loaded");
    // From here on build() returns at once, so the remaining work drains without making objects or
    // repeating the message.
    tooMany_ = true;
    return false;
  }

  // Names are path parts: no "/" (it separates them) and short enough to quote in a message.
  bool checkName(const std::string& file, const std::string& where, const std::string& name) {
    // An empty name passes; build() decides whether one is allowed.
    if (name.size() > kMaxNameBytes) {
      d_.error(file, excerpt(where),
               "an object name of " + std::to_string(name.size()) + " bytes is longer than the " +
                   std::to_string(kMaxNameBytes) + " allowed");
      return false;
    }
    if (name.find('/') == std::string::npos) return true;
    d_.error(file, where, "the object name \"" + name + "\" contains \"/\", which separates object paths");
    return false;
  }
  // Counted in bytes, not characters, so non-ASCII names reach it sooner.
  static constexpr size_t kMaxNameBytes = 256;

  // The object must already be placed: its children keep a raw pointer to it, which holds because
  // the object itself never moves, only its ownership. For an instance this runs after the
  // template's tree is complete, so the children added by the entry follow the template's own.
  void pushChildren(const EntryKeys& keys, ObjDesc& d, const Build& b, const std::string& where) {
    if (!keys.children) return;
    const json& children = *keys.children;
    if (!children.is_array()) {
      d_.error(b.file(), where, "\"children\" must be a list");
      return;
    }
    for (size_t i = children.size(); i-- > 0;)
      work_.push_back(Build{&children[i], b.scope, Sink{&d, nullptr, nullptr}, where, b.depth + 1});
  }

  void build(const Build& b) {
    if (tooMany_) return;
    const json& o = *b.entry;
    if (!o.is_object()) {
      d_.error(b.file(), b.parentPath, "an object entry must be a JSON object");
      return;
    }
    const EntryKeys keys(o);
    std::string name = keys.nameText();
    std::string where = b.parentPath.empty() ? name : b.parentPath + "/" + name;
    // Depth starts at 0, so 63 is the last one accepted, which gives 64 levels. The test comes
    // before templates are started, so it covers instances as well.
    if (b.depth >= SceneLoadLimits::kMaxObjectDepth) {
      d_.error(b.file(), b.parentPath,
               "objects nest more than " + std::to_string(SceneLoadLimits::kMaxObjectDepth) +
                   " levels deep (counting the objects of templates)");
      return;
    }
    if (!checkName(b.file(), where, name)) return;
    // The second walk happens only when the first met an unknown key. The copy is there because
    // slotFor is not const; the error does not stop the object from being built.
    if (keys.unknown)
      for (auto it = o.begin(); it != o.end(); ++it)
        if (EntryKeys scratch = keys; !scratch.slotFor(it.key())) d_.error(b.file(), where, "unknown key \"" + excerpt(it.key()) + "\"");

    // Handled before the empty-name test, because an instance may leave out its name and keep the
    // template's.
    if (keys.templatePath) {
      if (!keys.templatePath->is_string()) {
        d_.error(b.file(), where, "\"template\" must be a resource path");
        return;
      }
      startInstance(b, keys.templatePath->get_ref<const std::string&>(), where);
      return;
    }
    if (name.empty()) {
      d_.error(b.file(), where, "an object needs a \"name\"");
      return;
    }
    if (!countObject(b.file())) return;
    if (keys.overrides) d_.error(b.file(), where, "\"overrides\" applies to template instances only");
    auto d = std::make_unique<ObjDesc>();
    // Records the name under the scope of this file as the first one, which nameIn falls back on
    // for scopes that gave the object no name.
    d->rename(b.scope, name);
    d->scope = b.scope;
    // Taken before ownership moves into place(); the object keeps its address, so the reference
    // stays usable below.
    ObjDesc& made = *d;
    place(std::move(d), b.sink);
    readTransform(b.file(), where, keys, made);
    if (keys.components) readComponents(b.file(), *keys.components, b.scope, made, where);
    pushChildren(keys, made, b, where);
  }

  const json* templateDocument(const std::string& from, const std::string& where, const std::string& path) {
    // A null entry means an earlier attempt failed. Further instances of that template are then
    // skipped without repeating the error or reading the file again.
    if (auto it = d_.templateDocs.find(path); it != d_.templateDocs.end()) return it->second.get();
    // Tested after the cache, so templates already read can still be instanced once the limit is
    // reached. Failed files count too, as they are cached as well.
    if (d_.templateDocs.size() >= SceneLoadLimits::kMaxTemplateFiles) {
      d_.error(from, where,
               "more than " + std::to_string(SceneLoadLimits::kMaxTemplateFiles) + " template files in one load");
      return nullptr;
    }
    auto text = Files::readResource(path);
    if (!text) {
      d_.error(from, where, "template file \"" + excerpt(path) + "\" not found");
      d_.templateDocs[path] = nullptr;
      return nullptr;
    }
    auto doc = parse(path, *text);
    if (doc && (!doc->contains("template") || !(*doc)["template"].is_object())) {
      d_.error(path, "", "a template file needs a \"template\" object");
      doc = nullptr;
    }
    d_.templateDocs[path] = doc;
    return doc.get();
  }

  void startInstance(const Build& b, const std::string& path, const std::string& where) {
    // Only enclosing templates are in the chain. If a includes b and b includes a, the chain is
    // [a, b] and the second a is refused, while two instances of a side by side are fine.
    if (std::find(chain_.begin(), chain_.end(), path) != chain_.end()) {
      d_.error(b.file(), where, "template \"" + excerpt(path) + "\" includes itself");
      return;
    }
    const json* doc = templateDocument(b.file(), where, path);
    if (!doc) return;
    // Allocated on its own so that the pointer in the work list and in the sink survives growth of
    // this list.
    instances_.push_back(std::make_unique<Instance>(Instance{b, nullptr, path}));
    Instance* inst = instances_.back().get();
    chain_.push_back(path);
    // The template's tree first (in its own scope), then the instance's own settings.
    Scope* scope = newScope(path);
    work_.push_back(inst);
    // The empty parent path makes messages from the template start at its own root, matching the
    // file they name.
    work_.push_back(Build{&(*doc)["template"], scope, Sink{nullptr, scope, inst}, "", b.depth});
  }

  void finishInstance(Instance& inst) {
    // Done before the null check so that the chain stays balanced when the template's root failed.
    // The children pushed below belong to the instancing file, so they must not see this template
    // as enclosing them.
    chain_.pop_back();
    if (!inst.root) return;
    const Build& b = inst.from;
    const EntryKeys keys(*b.entry);
    std::unique_ptr<ObjDesc> d = std::move(inst.root);
    std::string name = keys.nameText();
    // Adds a name for the instancing file without replacing the template's. With a template root
    // "Door" instanced as "FrontDoor", references inside the template still find it as "Door".
    if (!name.empty()) d->rename(b.scope, name);
    std::string where = b.parentPath.empty() ? d->name : b.parentPath + "/" + d->name;
    // Overrides come first, so they reach only what the template built, not the components and
    // children this entry adds. The entry's own transform is read afterwards and wins over an
    // override of the root.
    if (keys.overrides) applyOverrides(b.file(), *keys.overrides, b.scope, *d, where);
    ObjDesc& made = *d;
    place(std::move(d), b.sink);
    readTransform(b.file(), where, keys, made);
    if (keys.components) readComponents(b.file(), *keys.components, b.scope, made, where);
    pushChildren(keys, made, b, where);
  }

  // One transform value ("position", "rotation", "scale", "active" or "tag") into `d`.
  bool readTransformValue(const std::string& file, const std::string& at, const char* key, const json& v,
                          ObjDesc& d) {
    TransformContext ctx(d_, file, at);
    ctx.where = key;
    // The first letter is enough because callers pass only the five transform keys; the default
    // case is "tag".
    switch (key[0]) {
      case 'p': return FieldTraits<Vec3>::read(&d.position, v, ctx);
      case 'r': return FieldTraits<Quat>::read(&d.rotation, v, ctx);
      case 's': return FieldTraits<Vec3>::read(&d.scale, v, ctx);
      case 'a': return FieldTraits<bool>::read(&d.active, v, ctx);
      default: return FieldTraits<std::string>::read(&d.tag, v, ctx);
    }
  }

  bool readTransform(const std::string& file, const std::string& where, const EntryKeys& keys, ObjDesc& d) {
    // The &= below does not short-circuit, so one bad value does not keep the others from being
    // read and reported.
    bool ok = true;
    if (keys.position) ok &= readTransformValue(file, where, "position", *keys.position, d);
    if (keys.rotation) ok &= readTransformValue(file, where, "rotation", *keys.rotation, d);
    if (keys.scale) ok &= readTransformValue(file, where, "scale", *keys.scale, d);
    if (keys.active) ok &= readTransformValue(file, where, "active", *keys.active, d);
    if (keys.tag) ok &= readTransformValue(file, where, "tag", *keys.tag, d);
    return ok;
  }

  // Component types by the name a file gives, looked up in the registry once per load.
  const TypeInfo* componentType(const std::string& name) {
    // The name must be a string inside a parsed document, since the map keeps only a view of it; a
    // temporary would leave a dangling key. Unknown names are cached as null too.
    auto [it, fresh] = types_.try_emplace(name, nullptr);
    if (fresh) it->second = TypeRegistry::find(name);
    return it->second;
  }

  void readComponents(const std::string& file, const json& list, Scope* scope, ObjDesc& d, const std::string& where) {
    if (!list.is_array()) {
      d_.error(file, where, "\"components\" must be a list");
      return;
    }
    for (const json& c : list) {
      // On a value that is not an object, find returns end(), so looking up before the is_object
      // test does no harm.
      const auto typeEntry = c.find("type");
      if (!c.is_object() || typeEntry == c.end() || !typeEntry->is_string()) {
        d_.error(file, where, "a component needs a \"type\"");
        continue;
      }
      const std::string& typeName = typeEntry->get_ref<const std::string&>();
      const TypeInfo* t = componentType(typeName);
      if (!t || !t->isComponent) {
        d_.error(file, where, "unknown component type \"" + excerpt(typeName) + "\"");
        continue;
      }
      if (!t->create) {
        d_.error(file, where, "component type \"" + typeName + "\" is abstract");
        continue;
      }
      CompDesc cd{t, true, {}};
      // One less for "type", which is known to be present here.
      cd.fields.reserve(c.size() - 1);
      for (auto it = c.begin(); it != c.end(); ++it) {
        if (it.key() == "type") continue;
        if (it.key() == "enabled") {
          if (it.value().is_boolean())
            cd.enabled = it.value().get<bool>();
          else
            d_.error(file, where + ": " + typeName + ".enabled", "expected bool");
          continue;
        }
        const FieldInfo* f = t->field(it.key());
        if (!f) {
          // Only this field is dropped; the component is still added with the rest.
          d_.error(file, where + ": " + typeName + "." + excerpt(it.key()), "unknown field");
          continue;
        }
        // The value is not decoded here. The scope goes with it so that references in it resolve
        // in the file that wrote them.
        cd.fields.push_back({f, &it.value(), scope});
      }
      d.comps.push_back(std::move(cd));
    }
  }

  void applyOverrides(const std::string& file, const json& ov, Scope* scope, ObjDesc& root, const std::string& where) {
    if (!ov.is_object()) {
      d_.error(file, where, "\"overrides\" must map template paths to values");
      return;
    }
    for (auto it = ov.begin(); it != ov.end(); ++it) {
      std::string at = where + (it.key().empty() ? "" : "/" + excerpt(it.key()));
      // Path parts are matched by the names the instancing file knows, and an empty key selects
      // the instance's root.
      ObjDesc* target = findInSubtree(root, it.key(), scope);
      if (!target) {
        d_.error(file, at, "no object \"" + excerpt(it.key()) + "\" in the template");
        continue;
      }
      if (!it.value().is_object()) {
        d_.error(file, at, "an override is an object of values");
        continue;
      }
      for (auto f = it.value().begin(); f != it.value().end(); ++f) {
        const std::string& key = f.key();
        if (EntryKeys::isTransformKey(key)) {
          readTransformValue(file, at, key.c_str(), f.value(), *target);
          continue;
        }
        if (key == "name") {
          if (!f.value().is_string())
            d_.error(file, at + ": name", "expected text");
          else if (checkName(file, at + ": name", f.value().get<std::string>()))
            target->rename(scope, f.value().get<std::string>());
          continue;
        }
        const TypeInfo* t = TypeRegistry::find(key);
        CompDesc* comp = nullptr;
        if (t)
          for (auto& c : target->comps)
            if (c.type->isA(*t)) {
              comp = &c;
              break;
            }
        if (!comp) {
          d_.error(file, at, "the template object has no component \"" + excerpt(key) + "\" to override");
          continue;
        }
        if (!f.value().is_object()) {
          d_.error(file, at + ": " + key, "expected an object of field values");
          continue;
        }
        for (auto v = f.value().begin(); v != f.value().end(); ++v) {
          if (v.key() == "enabled" && v.value().is_boolean()) {
            comp->enabled = v.value().get<bool>();
            continue;
          }
          // Looked up in the component's actual type, so fields of a derived type can be set even
          // when the key names its base.
          const FieldInfo* fi = comp->type->field(v.key());
          if (!fi) {
            d_.error(file, at + ": " + key + "." + excerpt(v.key()), "unknown field");
            continue;
          }
          bool replaced = false;
          for (auto& existing : comp->fields)
            if (existing.info == fi) {
              // The scope is replaced along with the value, because a reference in the override
              // resolves in the instancing file. Inner instances finish before outer ones, so the
              // outermost override of a field wins.
              existing = {fi, &v.value(), scope};
              replaced = true;
            }
          // The template left this field unset, so the override adds it.
          if (!replaced) comp->fields.push_back({fi, &v.value(), scope});
        }
      }
    }
  }

  SceneDesc& d_;
  std::vector<Work> work_;
  std::vector<std::unique_ptr<Instance>> instances_;
  std::vector<std::string> chain_;  // the templates being built, outermost first
  std::unordered_map<std::string_view, const TypeInfo*> types_;  // names are views into the documents
  bool tooMany_ = false;
};

}  // namespace

std::shared_ptr<json> parseSceneDocument(SceneDesc& d, const std::string& file, const std::string& text) {
  // A temporary Builder is enough, as the document and any errors go into the SceneDesc.
  return Builder(d).parse(file, text);
}

void buildDescription(SceneDesc& d) {
  Builder b(d);
  // Needs a successful parse beforehand, since front() on an empty list is undefined. Templates
  // parsed during the build can reallocate the list, but the document itself is held by a shared
  // pointer and does not move.
  const json& doc = *d.docs.front();
  if (d.isTemplate)
    b.buildTemplateFile(d.file, doc);
  else
    b.buildScene(d.file, doc);
}

}  // namespace zelk
