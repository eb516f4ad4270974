#pragma once
// The engine core: owns the scene objects and their components, runs the frame, and keeps game
// time, delayed calls, timed routines, input state and the scene manager.
//
// ===== Frame order =====
// Engine::runFrame(realSeconds) runs, in this order:
//  1. Input of the frame: devices and the input script queue events (modules' pollInput), the
//     queue becomes this frame's key, button, axis and pointer state, then modules' afterInput
//     (the UI hit-tests pointers and runs button events).
//  2. First-frame calls (start) of every component that became enabled and active since the last
//     frame, in creation order. Components created during this phase start next frame.
//  3. Fixed steps owed by accumulated scaled time (none at time scale 0, at most
//     GameTime::maxStepsPerFrame). Each step: every fixedUpdate, then modules' physicsStep
//     (one physics step, then trigger and collision enter / stay / leave dispatch).
//  4. Every update, then modules' afterUpdate (where every running tween advances).
//  5. Delayed and repeating calls that are due (in due-time order), then timed routines waiting
//     for the next frame, game or real seconds, a condition, an operation or another routine.
//  6. Every lateUpdate.
//  7. Rendering (modules' render; nothing headless).
//  8. Routines waiting for the end of the frame; then deferred destruction takes effect; then a
//     requested scene change happens (old scene destroyed, new scene created, enabled, and its
//     start calls run in phase 2 of the next frame); last, the frame's log lines are written
//     through to the log file.
//
// Rules for changes in the middle of a phase:
//  - Each list phase (2, 3, 4, 6) visits the components present when the phase began, in the
//    order of their first-frame calls; a component is never called twice in one phase.
//  - A component created during a frame gets its first-frame call in the next frame, and no
//    update, lateUpdate or fixedUpdate before it.
//  - A disabled component, or one on an inactive object, is skipped by phases 2 to 6; its
//    delayed calls keep running; its routines keep running while only the component is
//    disabled and are stopped when its object becomes inactive (as they are on destruction).
//  - Destroying an object or component (Engine::destroy) takes effect in phase 8: until then it
//    is still called; afterwards every handle to it reads as absent. destroyImmediate takes
//    effect at once, and the current phase skips it from then on.
//  - Trigger and collision hooks reach every component of the object (enabled or not), with
//    the other collider's scene object.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_time.h"
#include "platform/core/input.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/scheduler.h"

namespace zelk {

class SceneManager;
class Scheduler;
class RoutineRunner;

// Backends plug in here: physics steps, device input, rendering. The core knows none of them.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void pollInput(Engine&) {}   // devices and scripts queue this frame's events
  virtual void afterInput(Engine&) {}  // the frame's input state is set (UI consumes pointers)
  virtual void physicsStep(Engine&, float /*seconds*/) {}
  virtual void afterUpdate(Engine&) {}  // every component's update has run
  virtual void render(Engine&) {}
  virtual void sceneUnloading(Engine&, int /*sceneId*/) {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this run (one at a time); static facades of the game reach it here.
  static Engine* current();
  static Engine& get();

  // ----- The frame -----
  void runFrame(double realSeconds);
  GameTime& time() { return time_; }
  const GameTime& time() const { return time_; }
  Input& input() { return input_; }
  SceneManager& scenes() { return *scenes_; }
  void addModule(std::shared_ptr<EngineModule> m) { modules_.push_back(std::move(m)); }
  template <class T>
  T* module() const {
    for (auto& m : modules_)
      if (auto* t = dynamic_cast<T*>(m.get())) return t;
    return nullptr;
  }
  // Layers register how to put their module into an engine (physics, audio, ...); the app and the
  // test harness install them all. Lower `order` runs earlier in each phase.
  static void registerModuleFactory(int order, std::function<void(Engine&)> install);
  void installRegisteredModules();
  void requestQuit(int exitCode = 0) { quitRequested_ = true; exitCode_ = exitCode; }
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }

  // ----- Objects -----
  // A new, active object at the root of the current scene.
  SceneObject* createObject(std::string name = "GameObject", SceneObject* parent = nullptr);
  void destroy(SceneObject* o);    // with its children, at the end of the frame
  void destroy(Component* c);      // at the end of the frame
  void destroyImmediate(SceneObject* o);
  void destroyImmediate(Component* c);
  // Copy of a live object tree with its components and field values; references inside the tree
  // point to the copies, references outside stay. The copy is placed under `parent`.
  SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);

  // Finds. "Active" finds skip inactive objects and disabled components.
  SceneObject* find(std::string_view nameOrPath) const;  // active objects; "A/B" is a path
  SceneObject* findWithTag(std::string_view tag) const;  // first active
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
  std::vector<SceneObject*> rootObjects() const;  // every scene, creation order
  size_t objectCount() const { return liveObjects_; }

  // Depth-first over every object in the world (roots in creation order); `fn` returns false to
  // stop. Inactive subtrees are skipped unless includeInactive.
  void visitObjects(bool includeInactive, const std::function<bool(SceneObject&)>& fn) const;

  // Called by the physics module after each step.
  void dispatchContact(SceneObject& target, Hook hook, const Contact& contact);

  // ----- Services: one shared instance per type (preference store, audio, ...) -----
  // A handful of services, asked for many times a frame: a short list compared by type beats
  // hashing the type's name, and the pointer is read in place (no shared count touched).
  template <class T>
  void setService(std::shared_ptr<T> s) {
    for (auto& [type, value] : services_)
      if (type == typeid(T)) {
        value = std::move(s);
        return;
      }
    services_.emplace_back(typeid(T), std::move(s));
  }
  template <class T>
  T* service() const {
    for (const auto& [type, value] : services_)
      if (type == typeid(T)) {
        const auto* held = std::any_cast<std::shared_ptr<T>>(&value);
        return held ? held->get() : nullptr;
      }
    return nullptr;
  }

  // ----- Used by Component, SceneObject, the scene manager and the scheduler -----
  SceneObject* resolve(Handle h) const;
  Component* resolveComponent(Handle h) const;
  Scheduler& scheduler() { return *scheduler_; }
  RoutineRunner& routines() { return *routines_; }
  int currentSceneId() const { return currentSceneId_; }
  void setCurrentSceneId(int id) { currentSceneId_ = id; }
  // Puts a fully built object tree (made with `makeObject`) into the world: activation,
  // awake and onEnable in creation order, first-frame calls queued.
  SceneObject* makeObject(std::string name, SceneObject* parent, bool active, int sceneId);
  void enterWorld(const std::vector<SceneObject*>& roots);
  void destroyScene(int sceneId);  // every object of that scene, at once

 private:
  friend class SceneObject;
  friend class Component;

  struct ObjectSlot {
    std::unique_ptr<SceneObject> object;
    uint32_t generation = 1;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    uint32_t generation = 1;
  };

  Component* attach(SceneObject& o, const TypeInfo& type, bool applyDefaults);
  void componentBecameLive(Component& c);  // awake / enable bookkeeping when active
  void setComponentCallbacks(Component& c, bool on);
  void objectActivationChanged(SceneObject& o);
  static std::vector<Handle> componentHandles(const SceneObject& o);
  void runStarts();
  void dispatchList(int list);
  void removeFromLists(Component& c);
  void compactLists();
  void flushDestroyed();
  void destroyObjectNow(SceneObject* o);
  void destroyComponentNow(Component* c);
  void releaseComponent(Component* c);

  GameTime time_;
  Input input_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<RoutineRunner> routines_;
  std::vector<std::shared_ptr<EngineModule>> modules_;
  std::vector<std::pair<std::type_index, std::any>> services_;

  std::vector<ObjectSlot> objects_;
  std::vector<uint32_t> freeObjects_;
  std::vector<ComponentSlot> components_;
  std::vector<uint32_t> freeComponents_;
  std::vector<SceneObject*> roots_;  // root objects, creation order
  size_t liveObjects_ = 0;
  uint64_t nextCreationOrder_ = 1;

  std::vector<Handle> startQueue_;
  std::vector<Component*> lists_[3];  // Update, LateUpdate, FixedUpdate in first-frame order
  bool listsDirty_ = false;
  std::vector<ObjectRef> destroyObjects_;
  std::vector<Handle> destroyComponents_;

  int currentSceneId_ = 1;
  bool quitRequested_ = false;
  int exitCode_ = 0;
};

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  visitObjects(includeInactive, [&](SceneObject& o) {
    for (Component* c : o.components())
      if (auto* t = componentAs<T>(c); t && (includeInactive || c->enabled())) {
        found = t;
        return false;
      }
    return true;
  });
  return found;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  visitObjects(includeInactive, [&](SceneObject& o) {
    for (Component* c : o.components())
      if (auto* t = componentAs<T>(c); t && (includeInactive || c->enabled())) out.push_back(t);
    return true;
  });
  return out;
}

}  // namespace zelk
