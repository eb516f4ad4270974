#include "platform/core/scene_file.h"

#include <functional>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/field_codec.h"
#include "platform/core/files.h"
#include "platform/core/json_limits.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/scene_desc.h"

namespace zelk {

using json = nlohmann::json;

namespace {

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
    error("\"" + excerpt(path) + "\" has no " + type.name);
    return false;
  }
  bool asset(const std::string& path, std::type_index type, std::shared_ptr<Asset>* out) override {
    std::string err;
    auto a = Assets::loadAny(type, path, &err);
    if (out) *out = a;
    if (!a) error("asset \"" + excerpt(path) + "\": " + err);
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

// Every object of a tree, parents before children, siblings in file order.
void flatten(ObjDesc& root, std::vector<ObjDesc*>& out) {
  std::vector<ObjDesc*> todo{&root};
  while (!todo.empty()) {
    ObjDesc* d = todo.back();
    todo.pop_back();
    out.push_back(d);
    for (size_t i = d->children.size(); i-- > 0;) todo.push_back(d->children[i].get());
  }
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
      auto doc = parseSceneDocument(d, d.file, d.text);
      d.text.clear();
      d.text.shrink_to_fit();
      if (!doc) {
        d.stage = 3;
        break;
      }
      d.stage = 1;
      if (budget != SIZE_MAX) break;  // parsing is a frame's work
    } else if (d.stage == 1) {
      buildDescription(d);
      // A load over a limit creates nothing; checking part of it would only repeat the message.
      if (d.objectsBuilt > SceneLoadLimits::kMaxObjects) {
        d.stage = 3;
        break;
      }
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

std::vector<std::string> validateText(const std::string& name, const std::string& text) {
  // A template file holds a "template" object at the top; a scene holds "objects". The full
  // reading below reports every other shape.
  std::string problem;
  auto probe = parseLimitedJson(text, name, problem);
  bool isTemplate = probe && probe->is_object() && probe->contains("template");
  PreparedScene p;
  p.beginFromText(name, text, isTemplate);
  p.step();
  return p.errors();
}

std::vector<std::string> validateFile(const std::string& resourcePath) {
  auto text = Files::readResource(resourcePath);
  if (!text) return {resourcePath + ": file not found in the resources"};
  return validateText(resourcePath, *text);
}

}  // namespace zelk
