#pragma once
// Scene objects: a name, a tag, an active flag, a place in the hierarchy, a transform and the
// components attached to it. Created and destroyed through the Engine; refer to them through
// ObjectRef when the reference may outlive the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace zelk {

class Engine;
enum class Space { Self, World };

class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  Engine& engine() const { return *engine_; }
  Handle handle() const { return handle_; }
  ObjectRef ref() const { return ObjectRef(this); }

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }  // exact, case-sensitive

  // ----- Activation -----
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);
  bool isPendingDestroy() const { return pendingDestroy_; }
  // Survives scene changes (the scene manager keeps it when it unloads the scene).
  void keepAcrossScenes();
  bool keptAcrossScenes() const { return sceneId_ < 0; }
  int sceneId() const { return sceneId_; }

  // ----- Hierarchy -----
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  SceneObject* child(int i) const { return i >= 0 && i < childCount() ? children_[size_t(i)] : nullptr; }
  // Child by path of names ("Body/Door"), searching below this object.
  SceneObject* find(std::string_view path) const;
  // keepWorld: the world placement stays and the local one is recomputed.
  void setParent(SceneObject* newParent, bool keepWorld = true);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  bool isChildOf(const SceneObject* ancestor) const;  // true for itself too
  std::string path() const;  // "Root/Child/Leaf"

  // ----- Transform (units: metres, degrees) -----
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalEulerAngles(Vec3 e);
  void setLocalScale(Vec3 s);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
  void setPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  void translate(Vec3 d, Space space = Space::Self);
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void lookAt(Vec3 target, Vec3 up = Vec3::up());

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().inverse(); }
  Vec3 transformPoint(Vec3 p) const { return localToWorld().transformPoint(p); }
  Vec3 inverseTransformPoint(Vec3 p) const;
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }
  // Grows whenever the world placement of this object changes (own or an ancestor's move).
  // Read from the ancestor chain (the latest move stamp along it), so a move does not have to
  // stamp every descendant.
  uint64_t transformVersion() const;
  // For systems that keep many resting objects (static physics scenery) and must notice their
  // rare moves without polling each one: while an object is watched, every change of its world
  // placement also advances the process-wide watchedMoves() count. Calls nest (on/off pairs).
  void watchMoves(bool on);
  static uint64_t watchedMoves() { return watchedMoves_; }
  // Process-wide count of changes to what the scenes hold and how it hangs together: objects
  // made or destroyed, activated, re-parented or reordered; components added, destroyed,
  // enabled or disabled. A system that keeps a walk of the hierarchy walks again when it moves.
  static uint64_t structureChanges() { return structureChanges_; }
  static void noteStructureChange() { ++structureChanges_; }

  // ----- Components -----
  const std::vector<Component*>& components() const { return componentList_; }
  template <class T>
  T* addComponent() { return static_cast<T*>(addComponent(typeOf<T>())); }
  Component* addComponent(const TypeInfo& type);

  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const;
  Component* getComponent(const TypeInfo& type) const;

  // Named message: calls operation `name` on every component of this object that has it.
  // With `requireReceiver`, logs an error when none has it. Inactive objects receive nothing.
  int sendMessage(std::string_view name, const Variant& arg = {}, bool requireReceiver = false);

 private:
  friend class Engine;
  friend class Component;
  SceneObject() = default;
  void markTransformDirty();
  void markWorldDirty();
  void updateWorld() const;
  void refreshActiveInHierarchy();

  Engine* engine_ = nullptr;
  Handle handle_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when it enters the world
  bool pendingDestroy_ = false;
  bool inWorld_ = false;
  int moveWatchers_ = 0;  // declared before the components, which unwatch while being destroyed
  static inline uint64_t watchedMoves_ = 0;
  static inline uint64_t structureChanges_ = 0;
  int sceneId_ = 0;
  uint64_t creationOrder_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Component*> componentList_;

  // What a transform write touches, together: the local placement, the move stamp and the
  // world cache's dirty flag.
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one();
  uint64_t movedAt_ = 1;  // moveClock_ at this object's last own or re-parenting move (1: never moved)
  // Dirty: the cached world placement below is stale. A dirty object's descendants are all
  // dirty too (marking walks down until it meets one already dirty; reading cleans the
  // ancestors first), so a run of writes to one object costs one flag test per child.
  mutable bool worldDirty_ = true;
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  mutable Vec3 worldScale_ = Vec3::one();
  mutable Mat4 worldMatrix_;
  static inline uint64_t moveClock_ = 1;
};

// ----- Component lookups -----

template <class T>
T* SceneObject::getComponent() const {
  for (Component* c : componentList_)
    if (auto* t = componentAs<T>(c)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
  std::vector<T*> out;
  for (Component* c : componentList_)
    if (auto* t = componentAs<T>(c)) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (SceneObject* c : children_)
    if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : getComponents<T>()) out.push_back(t);
  for (SceneObject* c : children_)
    for (T* t : c->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::getComponentInParent(bool includeInactive) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!includeInactive && !o->activeInHierarchy_) continue;
    if (T* t = o->getComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

}  // namespace zelk
