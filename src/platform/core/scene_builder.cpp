#include <algorithm>
#include <set>
#include <variant>

#include "platform/core/files.h"
#include "platform/core/json_limits.h"
#include "platform/core/number_text.h"
#include "platform/core/scene_desc.h"
#include "platform/core/scene_file.h"

namespace zelk {

using json = nlohmann::json;

namespace {

const std::set<std::string> kObjectKeys = {"name",  "tag",        "active",   "position", "rotation",
                                           "scale", "components", "children", "template", "overrides"};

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
    if (!doc->is_object() || !doc->contains("format")) {
      d_.error(file, "", "missing \"format\"");
      return nullptr;
    }
    int format = 0;
    if (numberFromJson((*doc)["format"], format) != NumberProblem::None || format != kSceneFormatVersion) {
      d_.error(file, "",
               "unsupported format " + detail::shown((*doc)["format"]) + " (this build reads " +
                   std::to_string(kSceneFormatVersion) + ")");
      return nullptr;
    }
    d_.docs.push_back(doc);
    return doc;
  }

  void buildScene(const std::string& file, const json& doc) {
    Scope* scope = newScope();
    if (!doc.contains("objects") || !doc["objects"].is_array()) {
      d_.error(file, "", "a scene needs an \"objects\" list");
      return;
    }
    const json& objects = doc["objects"];
    for (size_t i = objects.size(); i-- > 0;)
      work_.push_back(Build{&objects[i], scope, file, Sink{nullptr, scope, nullptr}, "", 0});
    run();
  }

  void buildTemplateFile(const std::string& file, const json& doc) {
    if (!doc.contains("template") || !doc["template"].is_object()) {
      d_.error(file, "", "a template file needs a \"template\" object");
      return;
    }
    Scope* scope = newScope();
    work_.push_back(Build{&doc["template"], scope, file, Sink{nullptr, scope, nullptr}, "", 0});
    run();
  }

 private:
  // Where a built object goes: under a parent, among a scope's roots (and the load's roots), or
  // into a template instance still waiting for its overrides.
  struct Instance;
  struct Sink {
    ObjDesc* parent;
    Scope* roots;
    Instance* instance;
  };
  // One object entry of a file to build.
  struct Build {
    const json* entry;
    Scope* scope;
    std::string file;
    Sink sink;
    std::string parentPath;
    size_t depth;
  };
  // A template instance whose template tree is being built; once it is, the instancing entry's
  // name, overrides, transform, components and children apply to it.
  struct Instance {
    Build from;
    std::unique_ptr<ObjDesc> root;
    std::string templatePath;
  };
  using Work = std::variant<Build, Instance*>;

  Scope* newScope() {
    d_.scopes.push_back(std::make_unique<Scope>());
    return d_.scopes.back().get();
  }

  // The objects are built from an explicit work list, not by recursion, so that no file can make
  // the builder's own stack as deep as its nesting. Entries are taken last in, first out, so a
  // subtree is complete before its next sibling starts and before overrides reach into it.
  void run() {
    while (!work_.empty()) {
      Work w = std::move(work_.back());
      work_.pop_back();
      if (auto* b = std::get_if<Build>(&w))
        build(*b);
      else
        finishInstance(*std::get<Instance*>(w));
    }
    instances_.clear();
  }

  void place(std::unique_ptr<ObjDesc> d, const Sink& sink) {
    d->parent = sink.parent;
    if (sink.parent) {
      sink.parent->children.push_back(std::move(d));
    } else if (sink.instance) {
      sink.roots->roots.push_back(d.get());
      sink.instance->root = std::move(d);
    } else {
      sink.roots->roots.push_back(d.get());
      d_.roots.push_back(std::move(d));
    }
  }

  // Counts an object against the load's limit; false (reported once) past it.
  bool countObject(const std::string& file) {
    if (++d_.objectsBuilt <= SceneLoadLimits::kMaxObjects) return true;
    if (!tooMany_)
      d_.error(file, "",
               "the scene with its templates makes more than " + std::to_string(SceneLoadLimits::kMaxObjects) +
                   " objects; nothing is loaded");
    tooMany_ = true;
    return false;
  }

  // Names are path parts: no "/" (it separates them) and short enough to quote in a message.
  bool checkName(const std::string& file, const std::string& where, const std::string& name) {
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
  static constexpr size_t kMaxNameBytes = 256;

  void pushChildren(const json& o, ObjDesc& d, const Build& b, const std::string& where) {
    if (!o.contains("children")) return;
    const json& children = o["children"];
    if (!children.is_array()) {
      d_.error(b.file, where, "\"children\" must be a list");
      return;
    }
    for (size_t i = children.size(); i-- > 0;)
      work_.push_back(Build{&children[i], b.scope, b.file, Sink{&d, nullptr, nullptr}, where, b.depth + 1});
  }

  void build(const Build& b) {
    if (tooMany_) return;
    const json& o = *b.entry;
    if (!o.is_object()) {
      d_.error(b.file, b.parentPath, "an object entry must be a JSON object");
      return;
    }
    std::string name = o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "";
    std::string where = b.parentPath.empty() ? name : b.parentPath + "/" + name;
    if (b.depth >= SceneLoadLimits::kMaxObjectDepth) {
      d_.error(b.file, b.parentPath,
               "objects nest more than " + std::to_string(SceneLoadLimits::kMaxObjectDepth) +
                   " levels deep (counting the objects of templates)");
      return;
    }
    if (!checkName(b.file, where, name)) return;
    for (auto it = o.begin(); it != o.end(); ++it)
      if (!kObjectKeys.count(it.key())) d_.error(b.file, where, "unknown key \"" + excerpt(it.key()) + "\"");

    if (o.contains("template")) {
      if (!o["template"].is_string()) {
        d_.error(b.file, where, "\"template\" must be a resource path");
        return;
      }
      startInstance(b, o["template"].get<std::string>(), where);
      return;
    }
    if (name.empty()) {
      d_.error(b.file, where, "an object needs a \"name\"");
      return;
    }
    if (!countObject(b.file)) return;
    if (o.contains("overrides")) d_.error(b.file, where, "\"overrides\" applies to template instances only");
    auto d = std::make_unique<ObjDesc>();
    d->rename(b.scope, name);
    d->file = b.file;
    ObjDesc& made = *d;
    place(std::move(d), b.sink);
    readTransform(b.file, where, o, made);
    if (o.contains("components")) readComponents(b.file, o["components"], b.scope, made, where);
    pushChildren(o, made, b, where);
  }

  const json* templateDocument(const std::string& from, const std::string& where, const std::string& path) {
    if (auto it = d_.templateDocs.find(path); it != d_.templateDocs.end()) return it->second.get();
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
    if (std::find(chain_.begin(), chain_.end(), path) != chain_.end()) {
      d_.error(b.file, where, "template \"" + excerpt(path) + "\" includes itself");
      return;
    }
    const json* doc = templateDocument(b.file, where, path);
    if (!doc) return;
    instances_.push_back(std::make_unique<Instance>(Instance{b, nullptr, path}));
    Instance* inst = instances_.back().get();
    chain_.push_back(path);
    // The template's tree first (in its own scope), then the instance's own settings.
    Scope* scope = newScope();
    work_.push_back(inst);
    work_.push_back(Build{&(*doc)["template"], scope, path, Sink{nullptr, scope, inst}, "", b.depth});
  }

  void finishInstance(Instance& inst) {
    chain_.pop_back();
    if (!inst.root) return;
    const Build& b = inst.from;
    const json& o = *b.entry;
    std::unique_ptr<ObjDesc> d = std::move(inst.root);
    std::string name = o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "";
    if (!name.empty()) d->rename(b.scope, name);
    std::string where = b.parentPath.empty() ? d->name : b.parentPath + "/" + d->name;
    if (o.contains("overrides")) applyOverrides(b.file, o["overrides"], b.scope, *d, where);
    ObjDesc& made = *d;
    place(std::move(d), b.sink);
    readTransform(b.file, where, o, made);
    if (o.contains("components")) readComponents(b.file, o["components"], b.scope, made, where);
    pushChildren(o, made, b, where);
  }

  bool readTransform(const std::string& file, const std::string& where, const json& o, ObjDesc& d) {
    bool ok = true;
    struct NoRefs : FieldReadContext {
      SceneDesc& sd;
      std::string file, at;
      NoRefs(SceneDesc& s, std::string f, std::string a) : sd(s), file(std::move(f)), at(std::move(a)) {}
      bool checking() const override { return false; }
      bool object(const std::string&, SceneObject**) override { return false; }
      bool component(const std::string&, const TypeInfo&, Component**) override { return false; }
      bool asset(const std::string&, std::type_index, std::shared_ptr<Asset>*) override { return false; }
      void error(const std::string& m) override { sd.error(file, at + ": " + where, m); }
    };
    auto field = [&](const char* key, auto* out) {
      if (!o.contains(key)) return;
      NoRefs ctx(d_, file, where);
      ctx.where = key;
      using T = std::remove_pointer_t<decltype(out)>;
      ok &= FieldTraits<T>::read(out, o[key], ctx);
    };
    field("position", &d.position);
    field("rotation", &d.rotation);
    field("scale", &d.scale);
    field("active", &d.active);
    field("tag", &d.tag);
    return ok;
  }

  void readComponents(const std::string& file, const json& list, Scope* scope, ObjDesc& d, const std::string& where) {
    if (!list.is_array()) {
      d_.error(file, where, "\"components\" must be a list");
      return;
    }
    for (const json& c : list) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        d_.error(file, where, "a component needs a \"type\"");
        continue;
      }
      std::string typeName = c["type"].get<std::string>();
      const TypeInfo* t = TypeRegistry::find(typeName);
      if (!t || !t->isComponent) {
        d_.error(file, where, "unknown component type \"" + excerpt(typeName) + "\"");
        continue;
      }
      if (!t->create) {
        d_.error(file, where, "component type \"" + typeName + "\" is abstract");
        continue;
      }
      CompDesc cd{t, true, {}};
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
          d_.error(file, where + ": " + typeName + "." + excerpt(it.key()), "unknown field");
          continue;
        }
        cd.fields.push_back({f, &it.value(), scope, file});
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
        if (key == "position" || key == "rotation" || key == "scale" || key == "active" || key == "tag") {
          json one = json::object();
          one[key] = f.value();
          readTransform(file, at, one, *target);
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
          const FieldInfo* fi = comp->type->field(v.key());
          if (!fi) {
            d_.error(file, at + ": " + key + "." + excerpt(v.key()), "unknown field");
            continue;
          }
          bool replaced = false;
          for (auto& existing : comp->fields)
            if (existing.info == fi) {
              existing = {fi, &v.value(), scope, file};
              replaced = true;
            }
          if (!replaced) comp->fields.push_back({fi, &v.value(), scope, file});
        }
      }
    }
  }

  SceneDesc& d_;
  std::vector<Work> work_;
  std::vector<std::unique_ptr<Instance>> instances_;
  std::vector<std::string> chain_;  // the templates being built, outermost first
  bool tooMany_ = false;
};

}  // namespace

std::shared_ptr<json> parseSceneDocument(SceneDesc& d, const std::string& file, const std::string& text) {
  return Builder(d).parse(file, text);
}

void buildDescription(SceneDesc& d) {
  Builder b(d);
  const json& doc = *d.docs.front();
  if (d.isTemplate)
    b.buildTemplateFile(d.file, doc);
  else
    b.buildScene(d.file, doc);
}

}  // namespace zelk
