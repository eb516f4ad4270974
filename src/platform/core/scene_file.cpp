/*
 * Turns scene and template JSON into live objects in two phases: a PreparedScene parses, describes
 * and checks the file, then instantiate() builds objects from that description. The same field
 * codecs run in both phases; the FieldReadContext passed to them decides whether a value is
 * checked, read into a throwaway component or written to a real one. SceneDesc holds the shared
 * state, including the collected errors and a stage: 0 text waiting, 1 parsed, 2 being checked, 3
 * finished. begin() or beginFromText() comes first, then step() until it returns true, and only
 * then instantiate(), which creates nothing if there are errors.
 */
#include "platform/core/scene_file.h"

#include <unordered_map>
#include <utility>

#include "platform/core/background_release.h"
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

// An object's path for messages, built only when one is written.
class LazyPath {
 public:
  explicit LazyPath(const ObjDesc& o) : o_(o) {}
  const std::string& get() const {
    // An empty string means "not built yet". The ObjDesc is held by reference and must outlive
    // this object.
    if (path_.empty()) path_ = o_.path();
    return path_;
  }

 private:
  const ObjDesc& o_;
  mutable std::string path_;
};

// Resolves references against the description, as no objects exist yet. It keeps only references
// to its arguments, so it must not outlive the field being read.
class CheckContext : public FieldReadContext {
 public:
  CheckContext(SceneDesc& d, const FieldValue& fv, const Scope& scope, const LazyPath& objectPath,
               const std::string& typeName)
      : d_(d), fv_(fv), scope_(scope), objectPath_(objectPath), typeName_(typeName) {}
  bool checking() const override { return true; }
  bool object(const std::string& path, SceneObject** out) override {
    // There is no object to hand out while checking; the return value alone says whether the path
    // resolves.
    if (out) *out = nullptr;
    std::string why;
    // Paths resolve in the scope that supplied the value, so an override written in a scene can
    // name that scene's objects.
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
    // The asset is really loaded here, so one that cannot be loaded becomes an error before any
    // object is made.
    auto a = Assets::loadAny(type, path, &err);
    if (out) *out = a;
    if (!a) error("asset \"" + excerpt(path) + "\": " + err);
    return a != nullptr;
  }
  void error(const std::string& message) override {
    // The caller sets `where` to the field name before each read; a message is then placed like
    // "Canvas: Timer.Interval".
    d_.error(scope_.file, objectPath_.get() + ": " + typeName_ + "." + where, message);
  }

 private:
  SceneDesc& d_;
  const FieldValue& fv_;
  const Scope& scope_;  // the file messages name
  const LazyPath& objectPath_;
  const std::string& typeName_;
};

// Used by instantiate() once the objects and their components all exist, so a reference may point
// to something later in the file.
class ApplyContext : public FieldReadContext {
 public:
  ApplyContext(const std::vector<SceneObject*>& made, const FieldValue& fv) : made_(made), fv_(fv) {}
  bool checking() const override { return false; }
  bool object(const std::string& path, SceneObject** out) override {
    std::string why;
    ObjDesc* d = resolvePath(*fv_.scope, path, why);
    // The description's index leads to the live object, because `made_` is laid out in the order
    // of SceneDesc::flat.
    SceneObject* o = d && d->index < made_.size() ? made_[d->index] : nullptr;
    if (out) *out = o;
    return o != nullptr;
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
  void error(const std::string& message) override { logError(fv_.scope->file, ": ", message); }

 private:
  const std::vector<SceneObject*>& made_;  // by ObjDesc::index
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

// The file a component's messages name: the one that gave its first value, else its object's.
const std::string& componentFile(const ObjDesc& o, const CompDesc& c) {
  return c.fields.empty() ? o.scope->file : c.fields.front().scope->file;
}

// Runs the type's own check on a temporary component that belongs to no object and is destroyed on
// return.
void runTypeCheck(SceneDesc& d, const ObjDesc& o, const CompDesc& c, const LazyPath& path) {
  std::unique_ptr<Component> probe(c.type->create());
  // Defaults go in first and the file's values over them, so the check also sees sensible values
  // for fields the file leaves out.
  c.type->applyDefaults(probe.get());
  DetachedReadContext ctx;
  for (auto& f : c.fields) {
    ctx.where = f.info->name;
    f.info->codec->read(f.info->address(probe.get()), *f.value, ctx);
  }
  std::vector<const TypeInfo*> siblings;
  for (auto& other : o.comps)
    if (&other != &c) siblings.push_back(other.type);
  std::vector<FieldProblem> problems;
  c.type->check(*probe, siblings, problems);
  for (auto& p : problems)
    d.error(componentFile(o, c), path.get() + ": " + c.type->name + (p.field.empty() ? "" : "." + p.field),
            p.message);
}

// Required references the file leaves out, null or empty. Those it sets were resolved above.
void checkRequiredFields(SceneDesc& d, const ObjDesc& o, const CompDesc& c, const LazyPath& path) {
  for (const FieldInfo& info : c.type->fields) {
    // Fields whose codec holds records are passed on even when not required themselves;
    // `info.required` goes along so checkRequired() knows which case it has.
    if (!info.required && !detail::holdsRecords(*info.codec)) continue;
    const FieldValue* given = nullptr;
    for (const FieldValue& f : c.fields)
      if (f.info == &info) given = &f;
    // Chooses the file to name in messages: the one that set this field, else the one that gave
    // the component's first value, else the object's own.
    const Scope& scope = given ? *given->scope : c.fields.empty() ? *o.scope : *c.fields.front().scope;
    // Stands in for a field the file leaves out. It has no scope of its own, which is why the
    // context takes the message scope separately.
    FieldValue absent{&info, nullptr, nullptr};
    CheckContext ctx(d, given ? *given : absent, scope, path, c.type->name);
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
    // Pushed last to first, so the first child is popped next. A root A with children B and C
    // gives A, B, B's descendants, then C. The explicit stack keeps deep trees off the call stack.
    for (size_t i = d->children.size(); i-- > 0;) todo.push_back(d->children[i].get());
  }
}

}  // namespace

// ===== PreparedScene =====

PreparedScene::PreparedScene() : d_(std::make_unique<SceneDesc>()) { d_->stage = 3; }
// Defined here because the header only forward-declares SceneDesc, and unique_ptr needs the
// complete type to destroy it.
PreparedScene::~PreparedScene() = default;
PreparedScene::PreparedScene(PreparedScene&&) noexcept = default;
PreparedScene& PreparedScene::operator=(PreparedScene&&) noexcept = default;

// Starts from a fresh description, dropping any earlier file. Only the text is read here; parsing
// waits for the first step().
void PreparedScene::begin(const std::string& resourcePath, bool isTemplate) {
  d_ = std::make_unique<SceneDesc>();
  d_->file = resourcePath;
  d_->isTemplate = isTemplate;
  auto text = Files::readResource(resourcePath);
  if (!text) {
    d_->error(resourcePath, "", "file not found in the resources");
    // Finished with an error: done() is true and ok() is false, so callers need no special case
    // for a missing file.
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

// With the default budget one call runs through every stage. With a smaller one, parsing and
// describing each take a call of their own whatever the number, and after that the budget counts
// objects to check.
bool PreparedScene::step(size_t budget) {
  SceneDesc& d = *d_;
  while (d.stage < 3 && budget > 0) {
    if (d.stage == 0) {
      auto doc = parseSceneDocument(d, d.file, d.text);
      // The text is no longer needed once parsed; clear() alone would normally keep its memory
      // allocated.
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
      // Each index equals the object's position in `flat`. instantiate() and ApplyContext use it
      // to find the live object for a description.
      for (size_t i = 0; i < d.flat.size(); ++i) d.flat[i]->index = i;
      d.stage = 2;
      if (budget != SIZE_MAX) break;
    } else {
      // The slice stops at the last object: with 10 objects and a budget of 4, successive calls
      // check up to 4, 8 and 10.
      size_t end = std::min(d.flat.size(), d.checked + budget);
      for (; d.checked < end; ++d.checked) {
        ObjDesc* o = d.flat[d.checked];
        const LazyPath path(*o);
        for (auto& c : o->comps) {
          const size_t errorsBefore = d.errors.size();
          for (auto& f : c.fields) {
            CheckContext ctx(d, f, *f.scope, path, c.type->name);
            ctx.where = f.info->name;
            // There is no component to write to yet, so the target is null and the codec only
            // validates through the context.
            f.info->codec->read(nullptr, *f.value, ctx);
          }
          // Values that failed to read would mislead the type's own check; missing required
          // references do not (the check sees references as empty anyway).
          if (c.type->check && d.errors.size() == errorsBefore) runTypeCheck(d, *o, c, path);
          checkRequiredFields(d, *o, c, path);
        }
      }
      // Either way the loop ends: all objects are checked and the stage becomes 3, or the slice is
      // used up and the next call continues from `checked`.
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
    // Checking covers the upper half: 4000 of 8000 objects gives 0.5 + 0.5 * 0.5 = 0.75. An empty
    // file counts as fully checked, which avoids dividing by zero.
    case 2: return 0.5f + 0.5f * (d_->flat.empty() ? 1.0f : float(d_->checked) / float(d_->flat.size()));
    default: return 1.0f;
  }
}

const std::vector<std::string>& PreparedScene::errors() const { return d_->errors; }
size_t PreparedScene::objectCount() const { return d_->flat.size(); }

// Leaves the description unchanged, so one prepared template can be instanced repeatedly. Objects
// and components are made in a first pass and field values written in a second, since a reference
// may point forward in the file.
std::vector<SceneObject*> PreparedScene::instantiate(Engine& e, int sceneId, SceneObject* parent) const {
  std::vector<SceneObject*> roots;
  if (!ok()) return roots;
  // The objects in description order (parents before children, siblings in file order), so a
  // parent is made before its children and every object is made in the same order as the file.
  std::vector<SceneObject*> made(d_->flat.size(), nullptr);
  std::vector<std::pair<const CompDesc*, Component*>> comps;
  for (const ObjDesc* d : d_->flat) {
    // The file's own roots go under the caller's parent, which may be null.
    SceneObject* p = d->parent ? made[d->parent->index] : parent;
    SceneObject* o = e.makeObject(d->name, p, d->active, sceneId);
    o->setTag(d->tag);
    o->setLocalPosition(d->position);
    o->setLocalRotation(d->rotation);
    o->setLocalScale(d->scale);
    made[d->index] = o;
    if (!d->parent) roots.push_back(o);
    for (const CompDesc& c : d->comps) {
      Component* comp = o->addComponent(*c.type);
      // A component that could not be added is left out of `comps`, so its values are skipped too.
      if (!comp) continue;
      comp->setEnabled(c.enabled);
      comps.push_back({&c, comp});
    }
  }
  for (auto& [cd, comp] : comps)
    for (const FieldValue& f : cd->fields) {
      ApplyContext ctx(made, f);
      ctx.where = f.info->name;
      f.info->codec->read(f.info->address(comp), *f.value, ctx);
    }
  // Comes last, so the objects enter the world with their references and values already set.
  e.enterWorld(roots);
  return roots;
}

void PreparedScene::releaseInBackground() {
  auto empty = std::make_unique<SceneDesc>();
  empty->stage = 3;
  // The replacement is finished and free of errors, so ok() becomes true even after a failed load.
  // Read errors() before calling this.
  BackgroundRelease::release(std::exchange(d_, std::move(empty)));
}

// ===== One-shot helpers =====

SceneLoadResult loadSceneFile(Engine& e, const std::string& resourcePath, int sceneId) {
  PreparedScene p;
  p.begin(resourcePath, false);
  p.step();
  SceneLoadResult r;
  // Copied, because the description that owns the errors is given away below.
  r.errors = p.errors();
  if (p.ok()) r.roots = p.instantiate(e, sceneId);
  p.releaseInBackground();
  return r;
}

SceneLoadResult loadSceneText(Engine& e, const std::string& name, const std::string& text, int sceneId) {
  PreparedScene p;
  p.beginFromText(name, text, false);
  p.step();
  SceneLoadResult r;
  r.errors = p.errors();
  if (p.ok()) r.roots = p.instantiate(e, sceneId);
  p.releaseInBackground();
  return r;
}

SceneObject* instantiateTemplate(Engine& e, const std::string& resourcePath, SceneObject* parent) {
  // Kept for the life of the process by path. An invalid template stays cached as well: later
  // calls log its errors again without rereading the file.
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
  // The instance joins its parent's scene, which may differ from the current one; without a parent
  // it joins the current scene.
  auto roots = p->instantiate(e, parent ? parent->sceneId() : e.currentSceneId(), parent);
  return roots.empty() ? nullptr : roots.front();
}

std::vector<std::string> validateText(const std::string& name, const std::string& text) {
  // A template file holds a "template" object at the top; a scene holds "objects". The full
  // reading below reports every other shape.
  std::string problem;
  // `problem` is dropped on purpose: text that fails here is treated as a scene, and step() parses
  // it again and records the error once.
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
