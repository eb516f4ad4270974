#include "platform/core/scene_file.h"

#include <functional>
#include <set>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/field_codec.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace zelk {

using json = nlohmann::json;

namespace {
struct ObjDesc;

// The roots against which the references written in one file resolve.
// Bumped by every rename, so that name indexes built before it are rebuilt.
uint64_t g_nameEdits = 0;

struct Scope {
  std::vector<ObjDesc*> roots;
  // Names of one level (the roots, or one object's children) as this scope sees them: the first
  // object of each name and how many share it. Built on first use so that resolving a path costs
  // the same in a scene of 10,000 objects as in one of ten; a level that grew or a rename since
  // makes it rebuild.
  struct LevelIndex {
    size_t size = 0;
    uint64_t edits = 0;
    std::unordered_map<std::string, std::pair<struct ObjDesc*, int>> byName;
  };
  mutable std::unordered_map<const void*, LevelIndex> levels;
};

struct FieldValue {
  const FieldInfo* info;
  const json* value;
  Scope* scope;
  std::string file;
};

struct CompDesc {
  const TypeInfo* type;
  bool enabled = true;
  std::vector<FieldValue> fields;
};

struct ObjDesc {
  std::string name;  // final name of the created object
  // The name each file knows the object by: its own file's first, then renames by the files
  // that instance it. References resolve with the name their own file uses.
  std::vector<std::pair<const Scope*, std::string>> names;
  std::string tag = "Untagged";
  bool active = true;
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::one();
  std::string file;
  ObjDesc* parent = nullptr;
  std::vector<CompDesc> comps;
  std::vector<std::unique_ptr<ObjDesc>> children;

  std::string path() const { return parent ? parent->path() + "/" + name : name; }
  const std::string& nameIn(const Scope* scope) const {
    for (auto& [s, n] : names)
      if (s == scope) return n;
    return names.empty() ? name : names.front().second;
  }
  void rename(const Scope* scope, const std::string& n) {
    ++g_nameEdits;
    name = n;
    for (auto& [s, old] : names)
      if (s == scope) {
        old = n;
        return;
      }
    names.emplace_back(scope, n);
  }
};

const std::set<std::string> kObjectKeys = {"name", "tag", "active", "position", "rotation", "scale",
                                           "components", "children", "template", "overrides"};
}  // namespace

struct SceneDesc {
  std::string file;
  bool isTemplate = false;
  std::vector<std::shared_ptr<json>> docs;
  std::vector<std::unique_ptr<Scope>> scopes;
  std::vector<std::unique_ptr<ObjDesc>> roots;
  std::vector<std::string> errors;
  std::vector<ObjDesc*> flat;
  size_t checked = 0;
  int stage = 0;  // 0 parse, 1 build, 2 check, 3 done
  std::string text;

  void error(const std::string& file, const std::string& where, const std::string& msg) {
    errors.push_back(file + ": " + (where.empty() ? "" : where + ": ") + msg);
  }
};

namespace {

// ----- Paths -----

// The objects named `part` on one level of a scope: the first of them and how many there are.
template <class Level, class Get>
std::pair<ObjDesc*, int> lookUpName(const Scope& scope, const void* key, const Level& level, Get get,
                                    const std::string& part) {
  Scope::LevelIndex& index = scope.levels[key];
  if (index.size != level.size() || index.edits != g_nameEdits) {
    index.byName.clear();
    for (auto& entry : level) {
      ObjDesc* d = get(entry);
      auto [it, fresh] = index.byName.try_emplace(d->nameIn(&scope), d, 0);
      ++it->second.second;
    }
    index.size = level.size();
    index.edits = g_nameEdits;
  }
  auto it = index.byName.find(part);
  return it == index.byName.end() ? std::pair<ObjDesc*, int>{nullptr, 0} : it->second;
}

ObjDesc* resolvePath(const Scope& scope, std::string path, std::string& why) {
  if (!path.empty() && path[0] == '/') path.erase(0, 1);
  if (path.empty()) {
    why = "empty object path";
    return nullptr;
  }
  ObjDesc* cur = nullptr;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    auto [found, matches] =
        cur ? lookUpName(scope, cur, cur->children, [](const std::unique_ptr<ObjDesc>& c) { return c.get(); }, part)
            : lookUpName(scope, &scope.roots, scope.roots, [](ObjDesc* d) { return d; }, part);
    if (!found) {
      why = "no object at path \"" + path + "\"";
      return nullptr;
    }
    if (matches > 1) {
      why = "object path \"" + path + "\" is ambiguous (" + std::to_string(matches) + " objects named \"" + part + "\")";
      return nullptr;
    }
    cur = found;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return cur;
}

// Override paths name objects inside a template as the instancing file sees them.
ObjDesc* findInSubtree(ObjDesc& root, const std::string& rel, const Scope* seenFrom) {
  ObjDesc* cur = &root;
  size_t start = 0;
  while (cur && start < rel.size()) {
    size_t slash = rel.find('/', start);
    std::string part = rel.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    ObjDesc* next = nullptr;
    for (auto& c : cur->children)
      if (c->nameIn(seenFrom) == part) {
        next = c.get();
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return cur;
}

// ----- Building the description -----

class Builder {
 public:
  explicit Builder(SceneDesc& d) : d_(d) {}

  std::shared_ptr<json> parse(const std::string& file, const std::string& text) {
    auto doc = std::make_shared<json>(json::parse(text, nullptr, false));
    if (doc->is_discarded()) {
      d_.error(file, "", "not valid JSON");
      return nullptr;
    }
    if (!doc->is_object() || !doc->contains("format")) {
      d_.error(file, "", "missing \"format\"");
      return nullptr;
    }
    if (!(*doc)["format"].is_number_integer() || (*doc)["format"].get<int>() != kSceneFormatVersion) {
      d_.error(file, "", "unsupported format " + (*doc)["format"].dump() + " (this build reads " +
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
    for (const json& o : doc["objects"]) {
      auto desc = buildObject(file, o, scope, nullptr, "");
      if (desc) {
        scope->roots.push_back(desc.get());
        d_.roots.push_back(std::move(desc));
      }
    }
  }

  void buildTemplateFile(const std::string& file, const json& doc) {
    auto root = buildTemplateRoot(file, doc);
    if (root) d_.roots.push_back(std::move(root));
  }

 private:
  Scope* newScope() {
    d_.scopes.push_back(std::make_unique<Scope>());
    return d_.scopes.back().get();
  }

  std::unique_ptr<ObjDesc> buildTemplateRoot(const std::string& file, const json& doc) {
    if (!doc.contains("template") || !doc["template"].is_object()) {
      d_.error(file, "", "a template file needs a \"template\" object");
      return nullptr;
    }
    Scope* scope = newScope();
    auto root = buildObject(file, doc["template"], scope, nullptr, "");
    if (root) scope->roots.push_back(root.get());
    return root;
  }

  std::unique_ptr<ObjDesc> loadTemplate(const std::string& from, const std::string& where, const std::string& path) {
    if (std::find(stack_.begin(), stack_.end(), path) != stack_.end()) {
      d_.error(from, where, "template \"" + path + "\" includes itself");
      return nullptr;
    }
    auto text = Files::readResource(path);
    if (!text) {
      d_.error(from, where, "template file \"" + path + "\" not found");
      return nullptr;
    }
    auto doc = parse(path, *text);
    if (!doc) return nullptr;
    stack_.push_back(path);
    auto root = buildTemplateRoot(path, *doc);
    stack_.pop_back();
    return root;
  }

  bool readTransform(const std::string& file, const std::string& where, const json& o, ObjDesc& d) {
    bool ok = true;
    struct NoRefs : FieldReadContext {
      SceneDesc& sd; std::string file, at;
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
        d_.error(file, where, "unknown component type \"" + typeName + "\"");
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
          if (it.value().is_boolean()) cd.enabled = it.value().get<bool>();
          else d_.error(file, where + ": " + typeName + ".enabled", "expected bool");
          continue;
        }
        const FieldInfo* f = t->field(it.key());
        if (!f) {
          d_.error(file, where + ": " + typeName + "." + it.key(), "unknown field");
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
      std::string at = where + (it.key().empty() ? "" : "/" + it.key());
      ObjDesc* target = findInSubtree(root, it.key(), scope);
      if (!target) {
        d_.error(file, at, "no object \"" + it.key() + "\" in the template");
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
          if (f.value().is_string()) target->rename(scope, f.value().get<std::string>());
          else d_.error(file, at + ": name", "expected text");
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
          d_.error(file, at, "the template object has no component \"" + key + "\" to override");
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
            d_.error(file, at + ": " + key + "." + v.key(), "unknown field");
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

  std::unique_ptr<ObjDesc> buildObject(const std::string& file, const json& o, Scope* scope, ObjDesc* parent,
                                       const std::string& parentPath) {
    if (!o.is_object()) {
      d_.error(file, parentPath, "an object entry must be a JSON object");
      return nullptr;
    }
    std::string name = o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "";
    std::string where = parentPath.empty() ? name : parentPath + "/" + name;
    for (auto it = o.begin(); it != o.end(); ++it)
      if (!kObjectKeys.count(it.key())) d_.error(file, where, "unknown key \"" + it.key() + "\"");

    std::unique_ptr<ObjDesc> d;
    if (o.contains("template")) {
      if (!o["template"].is_string()) {
        d_.error(file, where, "\"template\" must be a resource path");
        return nullptr;
      }
      d = loadTemplate(file, where, o["template"].get<std::string>());
      if (!d) return nullptr;
      if (!name.empty()) d->rename(scope, name);
      where = parentPath.empty() ? d->name : parentPath + "/" + d->name;
      if (o.contains("overrides")) applyOverrides(file, o["overrides"], scope, *d, where);
    } else {
      if (name.empty()) {
        d_.error(file, where, "an object needs a \"name\"");
        return nullptr;
      }
      if (o.contains("overrides")) d_.error(file, where, "\"overrides\" applies to template instances only");
      d = std::make_unique<ObjDesc>();
      d->rename(scope, name);
      d->file = file;
    }
    d->parent = parent;
    readTransform(file, where, o, *d);
    if (o.contains("components")) readComponents(file, o["components"], scope, *d, where);
    if (o.contains("children")) {
      if (!o["children"].is_array()) {
        d_.error(file, where, "\"children\" must be a list");
      } else {
        for (const json& c : o["children"]) {
          auto child = buildObject(file, c, scope, d.get(), where);
          if (child) d->children.push_back(std::move(child));
        }
      }
    }
    return d;
  }

  SceneDesc& d_;
  std::vector<std::string> stack_;
};

// ----- Checking and applying field values -----

class CheckContext : public FieldReadContext {
 public:
  CheckContext(SceneDesc& d, const FieldValue& fv, std::string objectPath, std::string typeName)
      : d_(d), fv_(fv), objectPath_(std::move(objectPath)), typeName_(std::move(typeName)) {}
  bool checking() const override { return true; }
  bool object(const std::string& path, SceneObject** out) override {
    if (out) *out = nullptr;
    std::string why;
    if (resolvePath(*fv_.scope, path, why)) return true;
    error(why);
    return false;
  }
  bool component(const std::string& path, const TypeInfo& type, Component** out) override {
    if (out) *out = nullptr;
    std::string why;
    ObjDesc* o = resolvePath(*fv_.scope, path, why);
    if (!o) {
      error(why);
      return false;
    }
    for (auto& c : o->comps)
      if (c.type->isA(type)) return true;
    error("\"" + path + "\" has no " + type.name);
    return false;
  }
  bool asset(const std::string& path, std::type_index type, std::shared_ptr<Asset>* out) override {
    std::string err;
    auto a = Assets::loadAny(type, path, &err);
    if (out) *out = a;
    if (!a) error("asset \"" + path + "\": " + err);
    return a != nullptr;
  }
  void error(const std::string& message) override {
    d_.error(fv_.file, objectPath_ + ": " + typeName_ + "." + where, message);
  }

 private:
  SceneDesc& d_;
  const FieldValue& fv_;
  std::string objectPath_, typeName_;
};

class ApplyContext : public FieldReadContext {
 public:
  ApplyContext(const std::unordered_map<const ObjDesc*, SceneObject*>& made, const FieldValue& fv)
      : made_(made), fv_(fv) {}
  bool checking() const override { return false; }
  bool object(const std::string& path, SceneObject** out) override {
    std::string why;
    ObjDesc* d = resolvePath(*fv_.scope, path, why);
    auto it = d ? made_.find(d) : made_.end();
    if (out) *out = it == made_.end() ? nullptr : it->second;
    return it != made_.end();
  }
  bool component(const std::string& path, const TypeInfo& type, Component** out) override {
    SceneObject* o = nullptr;
    if (!object(path, &o) || !o) return false;
    Component* c = o->getComponent(type);
    if (out) *out = c;
    return c != nullptr;
  }
  bool asset(const std::string& path, std::type_index type, std::shared_ptr<Asset>* out) override {
    auto a = Assets::loadAny(type, path, nullptr);
    if (out) *out = a;
    return a != nullptr;
  }
  void error(const std::string& message) override { logError(fv_.file, ": ", message); }

 private:
  const std::unordered_map<const ObjDesc*, SceneObject*>& made_;
  const FieldValue& fv_;
};

// Reads a file's values into a detached component for its type's check: references read as
// empty, assets are not loaded, and read errors were already reported by CheckContext.
class DetachedReadContext : public FieldReadContext {
 public:
  bool checking() const override { return true; }
  bool object(const std::string&, SceneObject** out) override {
    if (out) *out = nullptr;
    return true;
  }
  bool component(const std::string&, const TypeInfo&, Component** out) override {
    if (out) *out = nullptr;
    return true;
  }
  bool asset(const std::string&, std::type_index, std::shared_ptr<Asset>*) override { return false; }
  void error(const std::string&) override {}
};

void runTypeCheck(SceneDesc& d, const ObjDesc& o, const CompDesc& c, const std::string& path) {
  std::unique_ptr<Component> probe(c.type->create());
  c.type->applyDefaults(probe.get());
  for (auto& f : c.fields) {
    DetachedReadContext ctx;
    ctx.where = f.info->name;
    f.info->codec->read(f.info->address(probe.get()), *f.value, ctx);
  }
  std::vector<const TypeInfo*> siblings;
  for (auto& other : o.comps)
    if (&other != &c) siblings.push_back(other.type);
  std::vector<FieldProblem> problems;
  c.type->check(*probe, siblings, problems);
  const std::string file = c.fields.empty() ? o.file : c.fields.front().file;
  for (auto& p : problems)
    d.error(file, path + ": " + c.type->name + (p.field.empty() ? "" : "." + p.field), p.message);
}

// Required references the file leaves out, null or empty. Those it sets were resolved above.
void checkRequiredFields(SceneDesc& d, const ObjDesc& o, const CompDesc& c, const std::string& path) {
  for (const FieldInfo& info : c.type->fields) {
    if (!info.required && !detail::holdsRecords(*info.codec)) continue;
    const FieldValue* given = nullptr;
    for (const FieldValue& f : c.fields)
      if (f.info == &info) given = &f;
    FieldValue absent{&info, nullptr, nullptr, c.fields.empty() ? o.file : c.fields.front().file};
    CheckContext ctx(d, given ? *given : absent, path, c.type->name);
    ctx.where = info.name;
    detail::checkRequired(*info.codec, info.required, given ? given->value : nullptr, ctx);
  }
}

void flatten(ObjDesc& d, std::vector<ObjDesc*>& out) {
  out.push_back(&d);
  for (auto& c : d.children) flatten(*c, out);
}

}  // namespace

// ===== PreparedScene =====

PreparedScene::PreparedScene() : d_(std::make_unique<SceneDesc>()) { d_->stage = 3; }
PreparedScene::~PreparedScene() = default;
PreparedScene::PreparedScene(PreparedScene&&) noexcept = default;
PreparedScene& PreparedScene::operator=(PreparedScene&&) noexcept = default;

void PreparedScene::begin(const std::string& resourcePath, bool isTemplate) {
  d_ = std::make_unique<SceneDesc>();
  d_->file = resourcePath;
  d_->isTemplate = isTemplate;
  auto text = Files::readResource(resourcePath);
  if (!text) {
    d_->error(resourcePath, "", "file not found in the resources");
    d_->stage = 3;
    return;
  }
  d_->text = std::move(*text);
}

void PreparedScene::beginFromText(const std::string& name, const std::string& text, bool isTemplate) {
  d_ = std::make_unique<SceneDesc>();
  d_->file = name;
  d_->isTemplate = isTemplate;
  d_->text = text;
}

bool PreparedScene::step(size_t budget) {
  SceneDesc& d = *d_;
  while (d.stage < 3 && budget > 0) {
    if (d.stage == 0) {
      Builder b(d);
      auto doc = b.parse(d.file, d.text);
      d.text.clear();
      d.text.shrink_to_fit();
      if (!doc) {
        d.stage = 3;
        break;
      }
      d.stage = 1;
      if (budget != SIZE_MAX) break;  // parsing is a frame's work
    } else if (d.stage == 1) {
      Builder b(d);
      const json& doc = *d.docs.front();
      if (d.isTemplate) b.buildTemplateFile(d.file, doc);
      else b.buildScene(d.file, doc);
      for (auto& r : d.roots) flatten(*r, d.flat);
      d.stage = 2;
      if (budget != SIZE_MAX) break;
    } else {
      size_t end = std::min(d.flat.size(), d.checked + budget);
      for (; d.checked < end; ++d.checked) {
        ObjDesc* o = d.flat[d.checked];
        std::string path = o->path();
        for (auto& c : o->comps) {
          const size_t errorsBefore = d.errors.size();
          for (auto& f : c.fields) {
            CheckContext ctx(d, f, path, c.type->name);
            ctx.where = f.info->name;
            f.info->codec->read(nullptr, *f.value, ctx);
          }
          // Values that failed to read would mislead the type's own check; missing required
          // references do not (the check sees references as empty anyway).
          if (c.type->check && d.errors.size() == errorsBefore) runTypeCheck(d, *o, c, path);
          checkRequiredFields(d, *o, c, path);
        }
      }
      budget = d.checked >= d.flat.size() ? budget : 0;
      if (d.checked >= d.flat.size()) d.stage = 3;
    }
  }
  return d.stage == 3;
}

bool PreparedScene::done() const { return d_->stage == 3; }

float PreparedScene::progress() const {
  switch (d_->stage) {
    case 0: return 0.0f;
    case 1: return 0.3f;
    case 2: return 0.5f + 0.5f * (d_->flat.empty() ? 1.0f : float(d_->checked) / float(d_->flat.size()));
    default: return 1.0f;
  }
}

const std::vector<std::string>& PreparedScene::errors() const { return d_->errors; }
size_t PreparedScene::objectCount() const { return d_->flat.size(); }

std::vector<SceneObject*> PreparedScene::instantiate(Engine& e, int sceneId, SceneObject* parent) const {
  std::vector<SceneObject*> roots;
  if (!ok()) return roots;
  std::unordered_map<const ObjDesc*, SceneObject*> made;
  made.reserve(d_->flat.size());
  std::vector<std::pair<const CompDesc*, Component*>> comps;
  std::function<SceneObject*(const ObjDesc&, SceneObject*)> make = [&](const ObjDesc& d, SceneObject* p) {
    SceneObject* o = e.makeObject(d.name, p, d.active, sceneId);
    o->setTag(d.tag);
    o->setLocalPosition(d.position);
    o->setLocalRotation(d.rotation);
    o->setLocalScale(d.scale);
    made[&d] = o;
    for (const CompDesc& c : d.comps) {
      Component* comp = o->addComponent(*c.type);
      if (!comp) continue;
      comp->setEnabled(c.enabled);
      comps.push_back({&c, comp});
    }
    for (auto& child : d.children) make(*child, o);
    return o;
  };
  for (auto& r : d_->roots) roots.push_back(make(*r, parent));
  for (auto& [cd, comp] : comps)
    for (const FieldValue& f : cd->fields) {
      ApplyContext ctx(made, f);
      ctx.where = f.info->name;
      f.info->codec->read(f.info->address(comp), *f.value, ctx);
    }
  e.enterWorld(roots);
  return roots;
}

// ===== One-shot helpers =====

SceneLoadResult loadSceneFile(Engine& e, const std::string& resourcePath, int sceneId) {
  PreparedScene p;
  p.begin(resourcePath, false);
  p.step();
  SceneLoadResult r;
  r.errors = p.errors();
  if (p.ok()) r.roots = p.instantiate(e, sceneId);
  return r;
}

SceneLoadResult loadSceneText(Engine& e, const std::string& name, const std::string& text, int sceneId) {
  PreparedScene p;
  p.beginFromText(name, text, false);
  p.step();
  SceneLoadResult r;
  r.errors = p.errors();
  if (p.ok()) r.roots = p.instantiate(e, sceneId);
  return r;
}

SceneObject* instantiateTemplate(Engine& e, const std::string& resourcePath, SceneObject* parent) {
  static std::unordered_map<std::string, std::shared_ptr<PreparedScene>> cache;
  auto& p = cache[resourcePath];
  if (!p) {
    p = std::make_shared<PreparedScene>();
    p->begin(resourcePath, true);
    p->step();
  }
  if (!p->ok()) {
    for (auto& err : p->errors()) logError(err);
    return nullptr;
  }
  auto roots = p->instantiate(e, parent ? parent->sceneId() : e.currentSceneId(), parent);
  return roots.empty() ? nullptr : roots.front();
}

std::vector<std::string> validateFile(const std::string& resourcePath) {
  auto text = Files::readResource(resourcePath);
  if (!text) return {resourcePath + ": file not found in the resources"};
  json probe = json::parse(*text, nullptr, false);
  bool isTemplate = probe.is_object() && probe.contains("template");
  PreparedScene p;
  p.beginFromText(resourcePath, *text, isTemplate);
  p.step();
  return p.errors();
}

}  // namespace zelk
