#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace zelk {

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  noteStructureChange();
  if (inWorld_) engine_->objectActivationChanged(*this);
}

void SceneObject::keepAcrossScenes() {
  if (parent_) setParent(nullptr, true);  // only whole root trees survive a scene change
  std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
    o.sceneId_ = -1;
    for (SceneObject* c : o.children_) mark(*c);
  };
  mark(*this);
}

SceneObject* SceneObject::find(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (SceneObject* c : cur->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

bool SceneObject::isChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

std::string SceneObject::path() const {
  std::string p = name_;
  for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

int SceneObject::siblingIndex() const {
  const auto& sib = parent_ ? parent_->children_ : engine_->roots_;
  auto it = std::find(sib.begin(), sib.end(), this);
  return it == sib.end() ? -1 : int(it - sib.begin());
}

void SceneObject::setSiblingIndex(int index) {
  auto& sib = parent_ ? parent_->children_ : engine_->roots_;
  auto it = std::find(sib.begin(), sib.end(), this);
  if (it == sib.end()) return;
  sib.erase(it);
  index = std::clamp(index, 0, int(sib.size()));
  sib.insert(sib.begin() + index, this);
  noteStructureChange();
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  if (newParent && newParent->isChildOf(this)) {
    logError("Cannot parent \"", name_, "\" under its own descendant \"", newParent->name_, "\"");
    return;
  }
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  auto& oldSib = parent_ ? parent_->children_ : engine_->roots_;
  oldSib.erase(std::remove(oldSib.begin(), oldSib.end(), this), oldSib.end());
  parent_ = newParent;
  (newParent ? newParent->children_ : engine_->roots_).push_back(this);
  noteStructureChange();
  if (newParent && sceneId_ != newParent->sceneId_) {
    std::function<void(SceneObject&)> adopt = [&](SceneObject& o) {
      o.sceneId_ = newParent->sceneId_;
      for (SceneObject* c : o.children_) adopt(*c);
    };
    adopt(*this);
  }
  if (keepWorld) {
    if (newParent) {
      Quat pr = newParent->rotation();
      Vec3 ps = newParent->lossyScale();
      localPosition_ = newParent->inverseTransformPoint(wp);
      localRotation_ = pr.inverse() * wr;
      localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  markTransformDirty();
  if (inWorld_) engine_->objectActivationChanged(*this);
}

// ----- Transform -----

void SceneObject::markTransformDirty() {
  movedAt_ = ++moveClock_;
  if (worldDirty_) {  // its subtree is dirty already (see markWorldDirty)
    if (moveWatchers_ > 0) ++watchedMoves_;
    return;
  }
  markWorldDirty();
}

// A subtree that is dirty already needs no walk: its objects' versions follow from the stamp
// just set above them, and a watched object in it announced its move when it became dirty
// (watchMoves(true) starts from a clean placement, and whoever reads it cleans it).
void SceneObject::markWorldDirty() {
  worldDirty_ = true;
  if (moveWatchers_ > 0) ++watchedMoves_;
  for (SceneObject* c : children_)
    if (!c->worldDirty_) c->markWorldDirty();
}

uint64_t SceneObject::transformVersion() const {
  uint64_t v = movedAt_;
  for (const SceneObject* o = parent_; o; o = o->parent_) v = std::max(v, o->movedAt_);
  return v;
}

void SceneObject::watchMoves(bool on) {
  moveWatchers_ += on ? 1 : -1;
  if (on) updateWorld();
}

void SceneObject::updateWorld() const {
  if (!worldDirty_) return;
  Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
  if (parent_) {
    parent_->updateWorld();
    worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
    worldScale_ = scale(parent_->worldScale_, localScale_);
    worldMatrix_ = parent_->worldMatrix_ * local;
    worldPosition_ = {worldMatrix_.m[12], worldMatrix_.m[13], worldMatrix_.m[14]};
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldMatrix_ = local;
    worldPosition_ = localPosition_;
  }
  worldDirty_ = false;
}

void SceneObject::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markTransformDirty();
}
void SceneObject::setLocalRotation(Quat q) {
  // A rotation of exactly unit length is kept as it is (normalising it would give the same
  // bits for the price of a square root and four divisions). One a rounding step away from unit
  // length is still normalised: simulations downstream must see the same bits as before.
  const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  localRotation_ = n == 1.0f ? q : q.normalized();
  markTransformDirty();
}
void SceneObject::setLocalScale(Vec3 s) {
  localScale_ = s;
  markTransformDirty();
}

// Quat::euler (about Z, then X, then Y) multiplied out, the same products without the terms
// that are zero: animations set angles every frame, and the product of the three unit turns is
// unit already, so it is stored without normalising.
void SceneObject::setLocalEulerAngles(Vec3 e) {
  // Sine and cosine of half the angle, as Quat::angleAxis takes them; UI elements mostly turn
  // about one axis, and an angle of 0 needs no call (its sine is 0 and its cosine 1 exactly).
  auto halfTurn = [](float degrees, float& s, float& c) {
    if (degrees == 0) {
      s = 0;
      c = 1;
      return;
    }
    const float h = degrees * kDegToRad * 0.5f;
    s = std::sin(h);
    c = std::cos(h);
  };
  float sx, cx, sy, cy, sz, cz;
  halfTurn(e.x, sx, cx);
  halfTurn(e.y, sy, cy);
  halfTurn(e.z, sz, cz);
  const float mx = cy * sx, my = sy * cx, mz = -sy * sx, mw = cy * cx;  // turn about Y, then X
  localRotation_ = {mx * cz + my * sz, my * cz - mx * sz, mw * sz + mz * cz, mw * cz - mz * sz};
  markTransformDirty();
}

Vec3 SceneObject::position() const {
  updateWorld();
  return worldPosition_;
}
Quat SceneObject::rotation() const {
  updateWorld();
  return worldRotation_;
}
Vec3 SceneObject::lossyScale() const {
  updateWorld();
  return worldScale_;
}
const Mat4& SceneObject::localToWorld() const {
  updateWorld();
  return worldMatrix_;
}

Vec3 SceneObject::inverseTransformPoint(Vec3 p) const {
  Vec3 s = lossyScale();
  Vec3 d = rotation().inverse() * (p - position());
  return {s.x != 0 ? d.x / s.x : d.x, s.y != 0 ? d.y / s.y : d.y, s.z != 0 ? d.z / s.z : d.z};
}

void SceneObject::setPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  markTransformDirty();
}

void SceneObject::setRotation(Quat q) {
  localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
  markTransformDirty();
}

void SceneObject::setPositionAndRotation(Vec3 p, Quat q) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
  markTransformDirty();
}

void SceneObject::translate(Vec3 d, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void SceneObject::rotate(Vec3 e, Space space) {
  Quat q = Quat::euler(e);
  if (space == Space::Self) setLocalRotation(localRotation_ * q);
  else setRotation(q * rotation());
}

void SceneObject::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = Quat::angleAxis(degrees, axis);
  setPositionAndRotation(point + q * (position() - point), q * rotation());
}

void SceneObject::lookAt(Vec3 target, Vec3 up) {
  Vec3 d = target - position();
  if (d.lengthSquared() > 1e-12f) setRotation(Quat::lookRotation(d, up));
}

// ----- Components -----

Component* SceneObject::addComponent(const TypeInfo& type) { return engine_->attach(*this, type, true); }

Component* SceneObject::getComponent(const TypeInfo& type) const {
  for (Component* c : componentList_)
    if (c->type().isA(type)) return c;
  return nullptr;
}

int SceneObject::sendMessage(std::string_view name, const Variant& arg, bool requireReceiver) {
  int receivers = 0;
  Engine* engine = engine_;  // a receiver may destroy this object at once
  if (activeInHierarchy_) {
    for (Handle h : Engine::componentHandles(*this)) {
      Component* c = engine->resolveComponent(h);
      if (!c) continue;
      const MethodInfo* m = c->type().method(name);
      if (!m) continue;
      Variant a;
      if (!coerceArg(arg, m->arg, a)) {
        logError("SendMessage ", name, ": ", c->type().name, " takes ", argKindName(m->arg), ", not ",
                 argKindName(argKindOf(arg)));
        continue;
      }
      ++receivers;
      m->call(c, a);
    }
  }
  if (receivers == 0 && requireReceiver) logError("SendMessage ", name, " has no receiver!");
  return receivers;
}

}  // namespace zelk
