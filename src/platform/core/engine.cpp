/*
 * Owns the scene objects, their components and the frame that drives them. Both live in slots
 * named by index and generation; releasing one raises the generation, so old handles resolve to
 * null. A component wakes, is enabled and waits in the start queue, from which runStarts moves it
 * to the per-frame lists. Hooks may destroy or disable things, so code that calls them works from
 * handles collected beforehand, or from list entries that are nulled on removal. Deferred
 * destruction takes effect at the end of the frame.
 */
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scheduler.h"

namespace zelk {
namespace {
// The engine constructed last. The resolve helpers below go through it and give null when there is
// none.
Engine* g_current = nullptr;

// The three per-frame lists and the hook each dispatches, in list order.
constexpr Hook kListHooks[3] = {Hook::Update, Hook::LateUpdate, Hook::FixedUpdate};
// These numbers index kListHooks, lists_ and Component::listSlot_ alike, so all of them must keep
// the same order.
enum ListIndex { kUpdateList = 0, kLateList = 1, kFixedList = 2 };

}  // namespace

namespace detail {
SceneObject* resolveObject(Handle h) { return g_current ? g_current->resolve(h) : nullptr; }
Component* resolveComponent(Handle h) { return g_current ? g_current->resolveComponent(h) : nullptr; }
Handle handleOf(const SceneObject* o) { return o->handle(); }
Handle handleOf(const Component* c) { return c->handle(); }
}  // namespace detail

Engine::Engine()
    : scenes_(std::make_unique<SceneManager>(*this)),
      scheduler_(std::make_unique<Scheduler>(*this)),
      routines_(std::make_unique<RoutineRunner>(*this)) {
  g_current = this;
  objects_.emplace_back();     // slot 0 is never used, so a zero handle never resolves
  components_.emplace_back();
}

Engine::~Engine() {
  // Tear down every object without running game code against a half-destroyed world.
  routines_.reset();
  for (auto& slot : objects_) {
    if (!slot.object) continue;
    for (auto& c : slot.object->components_) c->pendingCalls_.clear();
  }
  objects_.clear();
  // A newer engine may have become current in the meantime, and it stays current.
  g_current = g_current == this ? nullptr : g_current;
}

Engine* Engine::current() { return g_current; }

namespace {
std::vector<std::pair<int, std::function<void(Engine&)>>>& moduleFactories() {
  static std::vector<std::pair<int, std::function<void(Engine&)>>> f;
  return f;
}
}  // namespace

void Engine::registerModuleFactory(int order, std::function<void(Engine&)> install) {
  auto& f = moduleFactories();
  f.emplace_back(order, std::move(install));
  // A stable sort, so modules of equal order are installed in the order they were registered.
  std::stable_sort(f.begin(), f.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

void Engine::installRegisteredModules() {
  for (auto& [order, install] : moduleFactories()) install(*this);
}
Engine& Engine::get() { return *g_current; }

SceneObject* Engine::resolve(Handle h) const {
  if (h.index == 0 || h.index >= objects_.size()) return nullptr;
  const ObjectSlot& s = objects_[h.index];
  // A handle {5, 1} stops matching once slot 5 is released and moves on to generation 2, even when
  // the slot holds a new object.
  return s.generation == h.generation ? s.object.get() : nullptr;
}

Component* Engine::resolveComponent(Handle h) const {
  if (h.index == 0 || h.index >= components_.size()) return nullptr;
  const ComponentSlot& s = components_[h.index];
  return s.generation == h.generation ? s.component : nullptr;
}

// ===== The frame (order documented in engine.h) =====

void Engine::runFrame(double realSeconds) {
  time_.beginFrame(realSeconds);
  for (auto& m : modules_) m->pollInput(*this);         // 1
  input_.beginFrame();
  for (auto& m : modules_) m->afterInput(*this);
  // Starts come before any list is dispatched, so a component gets its first update in the frame
  // it starts. One enabled later in the frame waits for the next frame's pass.
  runStarts();                                           // 2
  const int steps = time_.takeFixedSteps();              // 3
  for (int i = 0; i < steps; ++i) {
    time_.enterFixedStep();
    dispatchList(kFixedList);
    for (auto& m : modules_) m->physicsStep(*this, time_.fixedDeltaTime());
    time_.leaveFixedStep();
  }
  dispatchList(kUpdateList);                             // 4
  // By index: a tween's message may make the first use of a module, which adds it.
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->afterUpdate(*this);
  scheduler_->runDue(time_.frameTime());                 // 5
  routines_->resumeWaiting();
  dispatchList(kLateList);                               // 6
  for (auto& m : modules_) m->render(*this);             // 7
  routines_->resumeEndOfFrame();                         // 8
  flushDestroyed();
  scenes_->applyPending();
  // Comes after the destructions above and outside any dispatch, so entries can move without
  // upsetting a loop over them.
  compactLists();
  Log::flush();  // the frame's lines reach the log file before the next frame starts
}

void Engine::dispatchList(int list) {
  const std::vector<Component*>& l = lists_[list];
  // The length is taken once, so an entry added during the pass would wait for the next one.
  const size_t n = l.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = l[i];  // nulled at once by destroyImmediate
    // A disabled component keeps its place in the list and is only passed over, so enabling it
    // again restores its updates in the old order without a second start.
    if (!c || !c->callbacksOn_) continue;
    switch (list) {
      case kUpdateList: c->update(); break;
      case kLateList: c->lateUpdate(); break;
      default: c->fixedUpdate(); break;
    }
  }
}

// A snapshot in the order of attachment. Callers resolve each handle just before using it, because
// a hook run for one component may add or destroy others.
std::vector<Handle> Engine::componentHandles(const SceneObject& o) {
  std::vector<Handle> v;
  v.reserve(o.componentList_.size());
  for (Component* c : o.componentList_) v.push_back(c->handle_);
  return v;
}

void Engine::runStarts() {
  std::vector<Handle> queue;
  // Taken out of the member first, so components enabled by a start hook queue up for the next
  // frame and do not grow the vector being walked.
  queue.swap(startQueue_);
  for (Handle h : queue) {
    Component* c = resolveComponent(h);
    if (!c) continue;  // destroyed since it was queued
    // Lowered before the checks below: a component that is disabled now drops out of the queue,
    // and setComponentCallbacks queues it again only while this flag is down.
    c->startQueued_ = false;
    if (c->started_ || !c->callbacksOn_) continue;  // requeued when enabled again
    // Set before the hook runs, so a component that disables and enables itself in start is not
    // queued for a second one.
    c->started_ = true;
    if (c->type().overrides(Hook::Start)) c->start();
    if (resolveComponent(c->handle_) != c) continue;  // destroyed itself in start
    // Only types that override a hook get an entry for it. The position is remembered so that
    // removal needs no search.
    for (int k = 0; k < 3; ++k)
      if (c->type().overrides(kListHooks[k]) && c->listSlot_[k] < 0) {
        c->listSlot_[k] = int(lists_[k].size());
        lists_[k].push_back(c);
      }
  }
}

void Engine::removeFromLists(Component& c) {
  for (int k = 0; k < 3; ++k)
    if (c.listSlot_[k] >= 0) {
      // Nulled and not erased, because dispatchList may be walking this list and the other
      // components' stored positions must stay right.
      lists_[k][size_t(c.listSlot_[k])] = nullptr;
      c.listSlot_[k] = -1;
      listsDirty_ = true;
    }
}

void Engine::compactLists() {
  if (!listsDirty_) return;
  for (int k = 0; k < 3; ++k) {
    auto& l = lists_[k];
    // Closes the holes and keeps the order: [A, null, B] becomes [A, B], and B's stored position
    // goes from 2 to 1.
    size_t w = 0;
    for (size_t r = 0; r < l.size(); ++r)
      if (l[r]) {
        l[r]->listSlot_[k] = int(w);
        l[w++] = l[r];
      }
    l.resize(w);
  }
  listsDirty_ = false;
}

// ===== Objects and components =====

SceneObject* Engine::makeObject(std::string name, SceneObject* parent, bool active, int sceneId) {
  // Links the object into the tree without waking anything. Until enterWorld marks it, the finds
  // pass over it and attach runs no hooks, so a tree can be built and filled in peace.
  uint32_t index;
  if (!freeObjects_.empty()) {
    index = freeObjects_.back();
    freeObjects_.pop_back();
  } else {
    index = uint32_t(objects_.size());
    objects_.emplace_back();
  }
  ObjectSlot& slot = objects_[index];
  slot.object.reset(new SceneObject());
  SceneObject* o = slot.object.get();
  o->engine_ = this;
  o->handle_ = {index, slot.generation};
  o->name_ = std::move(name);
  o->activeSelf_ = active;
  // A child takes its parent's scene, whatever sceneId was passed.
  o->sceneId_ = parent ? parent->sceneId_ : sceneId;
  o->creationOrder_ = nextCreationOrder_++;
  o->parent_ = parent;
  if (parent) parent->children_.push_back(o);
  else roots_.push_back(o);
  ++liveObjects_;
  SceneObject::noteStructureChange();
  return o;
}

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
  SceneObject* o = makeObject(std::move(name), parent, true, currentSceneId_);
  // The object has no components yet, so no hook runs here; those added later wake in attach.
  enterWorld({o});
  return o;
}

void Engine::enterWorld(const std::vector<SceneObject*>& roots) {
  // Mark the trees as in the world with their activation, then wake components in creation
  // (depth-first) order: awake then onEnable per component, as each object is reached.
  std::vector<ObjectRef> order;
  // Parents are marked before their children, because a child's activation is worked out from its
  // parent's. The whole tree is settled before the first hook runs.
  std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
    o.inWorld_ = true;
    o.activeInHierarchy_ = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
    order.push_back(o.ref());
    for (SceneObject* c : o.children_) mark(*c);
  };
  for (SceneObject* r : roots) mark(*r);
  for (ObjectRef& ref : order) {
    SceneObject* o = ref.get();
    // An earlier hook may have destroyed or deactivated this object. If a hook has already woken
    // its components, the flags in componentBecameLive and setComponentCallbacks keep that from
    // happening twice.
    if (!o || !o->activeInHierarchy_) continue;
    for (Handle h : componentHandles(*o))
      if (Component* c = resolveComponent(h); c && o->activeInHierarchy_) componentBecameLive(*c);
  }
}

Component* Engine::attach(SceneObject& o, const TypeInfo& type, bool applyDefaults) {
  if (!type.create) {
    logError("Cannot add component \"", type.name, "\" to \"", o.name_, "\": the type is abstract");
    return nullptr;
  }
  Component* c = type.create();
  // Copies skip the defaults, since instantiate overwrites the reflected fields with those of the
  // original.
  if (applyDefaults) type.applyDefaults(c);
  uint32_t index;
  if (!freeComponents_.empty()) {
    index = freeComponents_.back();
    freeComponents_.pop_back();
  } else {
    index = uint32_t(components_.size());
    components_.emplace_back();
  }
  components_[index].component = c;
  c->handle_ = {index, components_[index].generation};
  c->object_ = &o;
  c->creationOrder_ = nextCreationOrder_++;
  // components_ owns the component and deletes it; componentList_ and the slot table only point at
  // it.
  o.components_.emplace_back(c);
  o.componentList_.push_back(c);
  SceneObject::noteStructureChange();
  // On a live object awake and onEnable run before this returns, so values the caller sets
  // afterwards come too late for them.
  if (o.inWorld_ && o.activeInHierarchy_) componentBecameLive(*c);
  return c;
}

void Engine::componentBecameLive(Component& c) {
  Handle h = c.handle_;
  if (!c.awakened_) {
    // Raised before the hook, so an activation change inside awake cannot wake the component
    // again.
    c.awakened_ = true;
    if (c.type().overrides(Hook::Awake)) c.awake();
    // The hook may have destroyed the component, which is why its handle was copied beforehand.
    if (resolveComponent(h) != &c) return;
  }
  // Read after awake, which may have disabled the component or deactivated its object; onEnable
  // then waits until both are on.
  if (c.enabled_ && c.object_->activeInHierarchy_) setComponentCallbacks(c, true);
}

void Engine::setComponentCallbacks(Component& c, bool on) {
  // Enabling, activation and destruction all pass through here, and this test makes onEnable and
  // onDisable alternate however often each is asked for.
  if (on == c.callbacksOn_) return;
  c.callbacksOn_ = on;
  if (on) {
    // Queued on the first enabling, or again if the component was disabled before its turn came;
    // never after start has run.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(c.handle_);
    }
    if (c.type().overrides(Hook::OnEnable)) c.onEnable();
  } else {
    if (c.type().overrides(Hook::OnDisable)) c.onDisable();
  }
}

void Engine::objectActivationChanged(SceneObject& root) {
  std::function<void(SceneObject&)> apply = [&](SceneObject& o) {
    bool now = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
    bool was = o.activeInHierarchy_;
    o.activeInHierarchy_ = now;
    if (now != was) {
      for (Handle h : componentHandles(o)) {
        Component* c = resolveComponent(h);
        if (!c) continue;
        if (now) {
          componentBecameLive(*c);
        } else {
          // Deactivating the object ends its routines, whereas setEnabled(false) on a component
          // does not stop them.
          routines_->stopAll(*c);
          setComponentCallbacks(*c, false);
        }
      }
    }
    // Hooks may change the child list, so the walk uses a copy. A child that was destroyed or
    // moved to another parent meanwhile is passed over.
    std::vector<ObjectRef> kids(o.children_.begin(), o.children_.end());
    for (ObjectRef& k : kids)
      if (SceneObject* child = k.get(); child && child->parent_ == &o) apply(*child);
  };
  apply(root);
}

// ===== Destruction =====

void Engine::destroy(SceneObject* o) {
  if (!o || o->pendingDestroy_) return;
  // The whole subtree is marked, so a later destroy on a child does nothing, but only the top is
  // queued because destroyObjectNow gathers the children itself. Until the flush the objects stay
  // live and their handles resolve.
  std::function<void(SceneObject&)> mark = [&](SceneObject& x) {
    x.pendingDestroy_ = true;
    for (SceneObject* c : x.children_) mark(*c);
  };
  mark(*o);
  destroyObjects_.push_back(o->ref());
}

void Engine::destroy(Component* c) {
  if (!c || c->pendingDestroy_) return;
  c->pendingDestroy_ = true;
  destroyComponents_.push_back(c->handle_);
}

void Engine::destroyImmediate(SceneObject* o) {
  if (o) destroyObjectNow(o);
}

void Engine::destroyImmediate(Component* c) {
  if (c) destroyComponentNow(c);
}

// Each round takes the queues as they stand and leaves new requests to the next. After 64 rounds
// the remainder waits for the next frame, so hooks that keep making and destroying objects cannot
// hold up this one for ever.
void Engine::flushDestroyed() {
  // onDestroy may destroy more; those take effect in this same flush.
  for (int round = 0; round < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
    std::vector<ObjectRef> objs;
    objs.swap(destroyObjects_);
    std::vector<Handle> comps;
    comps.swap(destroyComponents_);
    for (ObjectRef& r : objs)
      if (SceneObject* o = r.get()) destroyObjectNow(o);
    // Components that went with their object in the loop above no longer resolve.
    for (Handle h : comps)
      if (Component* c = resolveComponent(h)) destroyComponentNow(c);
  }
}

void Engine::destroyObjectNow(SceneObject* root) {
  ObjectRef rootRef = root->ref();
  std::vector<ObjectRef> subtree;
  // Parents come before their children in this list, so walking it backwards at the end releases
  // children first. It holds references because the hooks may destroy parts of the tree.
  std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
    o.pendingDestroy_ = true;
    subtree.push_back(o.ref());
    for (SceneObject* c : o.children_) collect(*c);
  };
  collect(*root);

  // 1. onDisable for what is live, 2. onDestroy for what woke up; handles stay valid meanwhile.
  for (ObjectRef& r : subtree)
    if (SceneObject* o = r.get())
      for (Handle h : componentHandles(*o))
        if (Component* c = resolveComponent(h)) {
          routines_->stopAll(*c);
          setComponentCallbacks(*c, false);
        }
  // Begins only when the whole subtree has had its disable pass, so an onDestroy can still reach
  // components elsewhere in the tree that are on their way out too.
  for (ObjectRef& r : subtree)
    if (SceneObject* o = r.get())
      for (Handle h : componentHandles(*o))
        if (Component* c = resolveComponent(h); c && c->awakened_ && c->type().overrides(Hook::OnDestroy))
          c->onDestroy();

  root = rootRef.get();
  if (!root) return;  // already released by a nested destroyImmediate
  SceneObject::noteStructureChange();
  // 3. Detach and release, leaves first.
  if (root->parent_) {
    auto& sib = root->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
    root->parent_ = nullptr;
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), root), roots_.end());
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    SceneObject* o = it->get();
    if (!o) continue;
    // The slots are released before the components are deleted, so no handle resolves to a
    // component whose memory is gone.
    for (Component* c : std::vector<Component*>(o->componentList_)) releaseComponent(c);
    o->components_.clear();
    o->componentList_.clear();
    o->children_.clear();
    ObjectSlot& slot = objects_[o->handle_.index];
    // When the counter wraps, 0 is skipped and the slot goes on with 1.
    if (++slot.generation == 0) slot.generation = 1;
    freeObjects_.push_back(o->handle_.index);
    --liveObjects_;
    // Comes last because the lines above still read the object's handle.
    slot.object.reset();
  }
}

void Engine::destroyComponentNow(Component* c) {
  // Copied because either hook below may destroy the component itself. After each one the handle
  // is resolved again, and if it fails a nested call has already finished the work.
  Handle h = c->handle_;
  routines_->stopAll(*c);
  setComponentCallbacks(*c, false);
  if (resolveComponent(h) != c) return;
  if (c->awakened_ && c->type().overrides(Hook::OnDestroy)) c->onDestroy();
  if (resolveComponent(h) != c) return;
  SceneObject* o = c->object_;
  SceneObject::noteStructureChange();
  releaseComponent(c);
  auto& l = o->componentList_;
  l.erase(std::remove(l.begin(), l.end(), c), l.end());
  auto& owned = o->components_;
  for (auto it = owned.begin(); it != owned.end(); ++it)
    if (it->get() == c) {
      owned.erase(it);  // deletes it
      break;
    }
}

// Cuts every tie the engine holds to the component: pending calls, routines, list entries and the
// slot. It does not delete it; the caller does that by dropping the entry in components_.
void Engine::releaseComponent(Component* c) {
  scheduler_->cancel(*c, "");
  routines_->stopAll(*c);
  removeFromLists(*c);
  ComponentSlot& slot = components_[c->handle_.index];
  if (++slot.generation == 0) slot.generation = 1;
  slot.component = nullptr;
  freeComponents_.push_back(c->handle_.index);
}

void Engine::destroyScene(int sceneId) {
  // Modules are told first, while the scene's objects still exist.
  for (auto& m : modules_) m->sceneUnloading(*this, sceneId);
  std::vector<ObjectRef> doomed;
  // Only roots are compared, as children go with their root. References are kept because a hook of
  // one tree may destroy another root on the list.
  for (SceneObject* r : roots_)
    if (r->sceneId_ == sceneId) doomed.push_back(r->ref());
  for (ObjectRef& r : doomed)
    if (SceneObject* o = r.get()) destroyObjectNow(o);
}

// ===== Copies =====

namespace {
// Maps references during a copy. One that points into the copied tree leads to the matching copy,
// and one that points outside it stays as it is: a link to the object's own child becomes the
// copied child, a link to some other root is shared.
class CloneRemap : public RemapContext {
 public:
  std::unordered_map<const SceneObject*, SceneObject*> objects;
  std::unordered_map<const Component*, Component*> comps;
  SceneObject* object(SceneObject* o) override {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
  }
  Component* component(Component* c) override {
    auto it = comps.find(c);
    return it == comps.end() ? c : it->second;
  }
};
}  // namespace

SceneObject* Engine::instantiate(const SceneObject& original, SceneObject* parent) {
  CloneRemap remap;
  std::vector<std::pair<const Component*, Component*>> pairs;
  std::function<SceneObject*(const SceneObject&, SceneObject*)> copyTree =
      [&](const SceneObject& src, SceneObject* dstParent) {
        SceneObject* o = makeObject(src.name_, dstParent, src.activeSelf_, currentSceneId_);
        o->tag_ = src.tag_;
        o->localPosition_ = src.localPosition_;
        o->localRotation_ = src.localRotation_;
        o->localScale_ = src.localScale_;
        remap.objects[&src] = o;
        for (Component* c : src.componentList_) {
          // The new tree is not in the world yet, so attaching wakes nothing.
          Component* copy = attach(*o, c->type(), false);
          if (!copy) continue;
          copy->enabled_ = c->enabled_;
          remap.comps[c] = copy;
          pairs.push_back({c, copy});
        }
        for (SceneObject* child : src.children_) copyTree(*child, o);
        return o;
      };
  SceneObject* root = copyTree(original, nullptr);
  // Fields are copied only when the whole tree exists, because a field may refer to an object or
  // component that was copied later than its own, and remap must know each pair by then.
  for (auto& [src, dst] : pairs)
    for (const FieldInfo& f : src->type().fields)
      f.codec->copy(f.address(dst), f.address(const_cast<Component*>(src)), remap);
  if (parent) root->setParent(parent, false);
  else root->sceneId_ = currentSceneId_;
  // Entered last, so awake and onEnable already see the copied fields and the final parent.
  enterWorld({root});
  return root;
}

// ===== Finds =====

void Engine::visitObjects(bool includeInactive, const std::function<bool(SceneObject&)>& fn) const {
  // Returns false once fn has asked to stop, and that passes up through every level. A skipped
  // object returns true so that its siblings are still visited; its subtree is left out with it,
  // since nothing below an inactive object is active.
  std::function<bool(SceneObject&)> walk = [&](SceneObject& o) {
    if (!o.inWorld_ || (!includeInactive && !o.activeInHierarchy_)) return true;
    if (!fn(o)) return false;
    for (SceneObject* c : o.children_)
      if (!walk(*c)) return false;
    return true;
  };
  for (SceneObject* r : std::vector<SceneObject*>(roots_))
    if (!walk(*r)) return;
}

std::vector<SceneObject*> Engine::rootObjects() const {
  std::vector<SceneObject*> out;
  for (SceneObject* r : roots_)
    if (r->inWorld_) out.push_back(r);
  return out;
}

SceneObject* Engine::find(std::string_view nameOrPath) const {
  // With a slash the text is a path from a root: "/UI/Panel" and "UI/Panel" both give root "UI"
  // and rest "Panel", and "/UI" names the root alone. Several roots may share a name, so the
  // search goes on until one leads to an active object. Without a slash the name matches at any
  // depth.
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view p = nameOrPath;
    if (p.front() == '/') p.remove_prefix(1);
    size_t slash = p.find('/');
    std::string_view first = p.substr(0, slash);
    for (SceneObject* r : roots_)
      if (r->inWorld_ && r->name_ == first) {
        SceneObject* o = slash == std::string_view::npos ? r : r->find(p.substr(slash + 1));
        if (o && o->activeInHierarchy_) return o;
      }
    return nullptr;
  }
  SceneObject* found = nullptr;
  // Depth first in root order, so of several objects with the same name the first one reached
  // wins.
  visitObjects(false, [&](SceneObject& o) {
    if (o.name_ == nameOrPath) found = &o;
    return found == nullptr;
  });
  return found;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  visitObjects(false, [&](SceneObject& o) {
    if (o.tag_ == tag) found = &o;
    return found == nullptr;
  });
  return found;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  // Inactive objects are left out; the rest come in depth-first order.
  visitObjects(false, [&](SceneObject& o) {
    if (o.tag_ == tag) out.push_back(&o);
    return true;
  });
  return out;
}

void Engine::dispatchContact(SceneObject& target, Hook hook, const Contact& contact) {
  if (!target.inWorld_) return;
  // The receivers' handles first (a hook may add or remove components), on the stack for the
  // few an object has: contacts arrive every step.
  constexpr size_t kOnStack = 8;
  Handle first[kOnStack];
  size_t count = 0;
  std::vector<Handle> more;
  // Only the overridden hook decides who receives the contact; whether the component is enabled is
  // not tested here.
  for (Component* c : target.componentList_)
    if (c->type().overrides(hook)) {
      if (count < kOnStack) first[count++] = c->handle_;
      else more.push_back(c->handle_);
    }
  // Handles run on from the stack array into the vector: with ten receivers, i = 8 reads more[0].
  // A receiver destroyed by an earlier hook no longer resolves, and one added during the loop is
  // not called for this contact.
  for (size_t i = 0; i < count + more.size(); ++i) {
    Component* c = resolveComponent(i < count ? first[i] : more[i - count]);
    if (!c) continue;
    switch (hook) {
      case Hook::TriggerEnter: c->onTriggerEnter(contact); break;
      case Hook::TriggerStay: c->onTriggerStay(contact); break;
      case Hook::TriggerExit: c->onTriggerExit(contact); break;
      case Hook::CollisionEnter: c->onCollisionEnter(contact); break;
      case Hook::CollisionStay: c->onCollisionStay(contact); break;
      case Hook::CollisionExit: c->onCollisionExit(contact); break;
      default: break;
    }
  }
}

}  // namespace zelk
