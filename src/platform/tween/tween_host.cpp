/*
 * Advances the tweens of one scene object and writes the values they produce. update() takes the
 * common mid-run step inline and hands waits and run ends to step(), which moves a tween between
 * waiting and running through beginRun() and endRun(); these use apply() for the values and send()
 * for the named messages. During a pass tweens_ is neither grown nor compacted: add() fills
 * incoming_ and removals set a flag, and both are settled after the loop. A false result tells
 * update() that a message destroyed or switched off the object.
 */
#include "platform/tween/tween_host.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"

namespace zelk {

namespace {
inline Vec3 vec3(const float* v) { return {v[0], v[1], v[2]}; }
inline void store(float* d, Vec3 v) {
  d[0] = v.x;
  d[1] = v.y;
  d[2] = v.z;
}
inline float lerpf(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 lerp3(const float* a, const float* b, float t) {
  return {lerpf(a[0], b[0], t), lerpf(a[1], b[1], t), lerpf(a[2], b[2], t)};
}
// Shortest signed turn from a to b, degrees in (-180, 180].
inline float shortestTurn(float a, float b) {
  // fmod keeps the sign of its first operand, so d lies in (-360, 360) and one correction is
  // enough. From 350 to 10 the difference is -340, which becomes +20.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}
inline Quat quat(const float* v) { return {v[0], v[1], v[2], v[3]}; }
inline void store(float* d, Quat q) {
  d[0] = q.x;
  d[1] = q.y;
  d[2] = q.z;
  d[3] = q.w;
}
inline float shakeOffset(float amount, float diminish) { return amount == 0 ? 0 : Random::range(-amount, amount) * diminish; }
}  // namespace

TweenId TweenHost::add(Tween t) {
  // The id is read before the move, which takes the extras that hold it out of t.
  const TweenId id = t.id();
  if (updating_) incoming_.push_back(std::move(t));
  else tweens_.push_back(std::move(t));
  return id;
}

void TweenHost::removeAll() {
  for (Tween& t : tweens_) t.removed = true;
  incoming_.clear();
  // Outside a pass the list can be emptied at once. Inside one, update() still holds an index and
  // a reference into it, so the flags do the work until the loop is over.
  if (!updating_) tweens_.clear();
}

void TweenHost::remove(TweenId id) {
  for (Tween& t : tweens_)
    if (t.id() == id) t.removed = true;
  std::erase_if(incoming_, [&](const Tween& t) { return t.id() == id; });
  if (!updating_) std::erase_if(tweens_, [](const Tween& t) { return t.removed; });
}

void TweenHost::removeProperty(TweenProperty p) {
  if (p == TweenProperty::None) return;
  for (Tween& t : tweens_)
    if (t.property == p) t.removed = true;
  std::erase_if(incoming_, [&](const Tween& t) { return t.property == p; });
  if (!updating_) std::erase_if(tweens_, [](const Tween& t) { return t.removed; });
}

int TweenHost::liveCount() const {
  int n = 0;
  for (const Tween& t : tweens_) n += t.removed ? 0 : 1;
  return n + int(incoming_.size());
}

void TweenHost::update() {
  if (tweens_.empty() && incoming_.empty()) return;
  SceneObject& o = object();
  Engine& eng = o.engine();
  const Handle self = handle();
  // These locals outlive the component: after a message, resolving self through eng and comparing
  // the result with me tells whether this object still exists, without reading a member.
  const TweenHost* me = this;
  const GameTime& time = eng.time();
  const float gameDt = time.deltaTime();
  const float realDt = time.unscaledDeltaTime();
  const uint32_t frame = uint32_t(time.frameCount());

  updating_ = true;
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = tweens_[i];
    // Without the frame test a new tween would be charged with frame time that passed before it
    // was added.
    if (t.removed || t.createdFrame == frame) continue;
    if (t.running) {  // the common case, a step inside a run, without the state machine
      const double elapsed = t.elapsed + double(t.ignoreTimeScale ? realDt : gameDt);
      // Strictly less: a step that lands exactly on the end goes to step(), which closes the run
      // and writes the end value.
      if (elapsed < t.duration) {
        t.elapsed = elapsed;
        // With 0.5 s elapsed of a 2 s run, p is 0.5 * 0.5 = 0.25; a backward run then shows 0.75.
        const float p = float(elapsed) * t.invDuration;
        const float progress = t.backward ? 1 - p : p;
        // The kinds UI animations run most, written here without the general apply().
        if (t.kind == TweenKind::Value) {
          if (t.stepFn) {
            if (!writeStep(eng, t, ease(t.ease, progress))) t.removed = true;
            continue;
          }
          if (t.valueKind == ArgKind::Float && t.updateFn) {
            float* value = std::get_if<float>(&scratch_);
            if (!value) value = &scratch_.emplace<float>();
            *value = lerpf(t.from[0], t.to[0], ease(t.ease, progress));
            t.updateFn(scratch_);
            continue;
          }
        } else if (t.kind == TweenKind::Scale) {
          o.setLocalScale(lerp3(t.from, t.to, ease(t.ease, progress)));
          continue;
        } else if (t.kind == TweenKind::Rotate && t.isLocal) {
          o.setLocalEulerAngles(lerp3(t.from, t.to, ease(t.ease, progress)));
          continue;
        }
        if (apply(t, progress)) continue;
        // False means that a named update message destroyed the object or switched it off, and the
        // handle tells which. When it is destroyed, even updating_ must not be touched; otherwise
        // the loop ends and the clean-up below still runs.
        if (eng.resolveComponent(self) != me) return;
        break;
      }
    }
    if (!step(t, gameDt, realDt)) {
      if (eng.resolveComponent(self) != me) return;  // a callback destroyed the object at once
      break;                                          // the object was switched off: pause here
    }
  }
  updating_ = false;
  std::erase_if(tweens_, [](const Tween& t) { return t.removed; });
  for (Tween& t : incoming_) tweens_.push_back(std::move(t));
  incoming_.clear();
}

// Advances one tween by this frame's time. A frame that ends a wait or a run spends what is left
// of it on the next state, so loops keep their timing whatever the frame length. False when the
// pass must stop (see update()); `t` must not be touched then.
bool TweenHost::step(Tween& t, float gameDt, float realDt) {
  // Time is spent as a fraction of the frame because waits use game time and runs may use real
  // time. With a 0.1 s frame on both clocks and 0.03 s of wait left, share falls to 0.7 and the
  // run receives 0.07 s.
  double share = 1;  // part of this frame not yet spent
  for (int guard = 0; guard < 64 && !t.removed; ++guard) {
    if (!t.running) {
      if (t.wait > 0) {
        const double avail = double(gameDt) * share;
        if (avail < t.wait) {
          t.wait -= avail;
          return true;
        }
        // avail was not below a positive wait, so gameDt is above zero here and the division is
        // defined; a stopped game clock returns above.
        share = std::max(0.0, share - t.wait / double(gameDt));
        t.wait = 0;
      }
      if (!beginRun(t)) return false;
      continue;
    }
    const double runDt = double(t.ignoreTimeScale ? realDt : gameDt);
    const double avail = runDt * share;
    const double remaining = t.duration - t.elapsed;
    if (avail < remaining) {
      t.elapsed += avail;
      const float p = float(t.elapsed) * t.invDuration;
      return apply(t, t.backward ? 1 - p : p);
    }
    share = (remaining > 0 && runDt > 0) ? std::max(0.0, share - remaining / runDt) : 0;
    // A zero-length run spends nothing, so without this test a loop without delay would repeat
    // until the guard ran out.
    const bool instant = t.duration <= 0;
    if (!endRun(t)) return false;
    if (instant) return true;  // a run without duration repeats at most once per frame
  }
  return true;
}

bool TweenHost::beginRun(Tween& t) {
  // The start is captured once, on the first run and after any start delay, so repeats begin from
  // the same values rather than from where the last run left the object.
  if (!t.started) {
    t.started = true;
    if (!t.fromMode) captureStart(t);
    // The distance needs the captured start, so this comes after it: 10 units at a speed of 5 last
    // 2 s. No distance gives a duration of 0, and invDuration becomes 0 instead of a division by
    // it.
    if (t.extras->speed > 0) t.duration = distance(t) / t.extras->speed;
    t.invDuration = t.duration > 0 ? float(1 / t.duration) : 0;
  }
  t.running = true;
  t.elapsed = 0;
  if (t.sendsStart) return send(t.extras->onStart);
  return true;
}

bool TweenHost::endRun(Tween& t) {
  t.elapsed = t.duration;
  t.running = false;
  // The exact end is written however far the frame overshot: 1 for a forward run, 0 for a backward
  // one.
  if (!apply(t, t.backward ? 0.0f : 1.0f)) return false;
  // The next state is set before "oncomplete" goes out, so the receiver sees the tween as it
  // will be (ended, or waiting for its next run) and may stop it.
  bool rewind = false;
  switch (t.loop) {
    case LoopType::none:
      // Only flagged, so t and its onComplete message stay in place for the send below.
      t.removed = true;
      break;
    case LoopType::loop:
      t.elapsed = 0;
      t.wait = t.loopDelay;
      rewind = true;
      break;
    case LoopType::pingPong: {
      const bool wasForward = !t.backward;
      t.backward = !t.backward;
      t.elapsed = 0;
      t.wait = wasForward ? (t.loopEndDelay ? t.loopDelay : 0) : t.loopDelay;
      break;
    }
  }
  if (t.sendsComplete && !send(t.extras->onComplete)) return false;
  // Back at the start for the wait; without one the next run shows its start in this frame.
  if (rewind && !t.removed && t.wait > 0) return apply(t, 0);
  return true;
}

// Besides filling from, this rewrites to for some kinds, which is another reason to run it once
// only: Rotate turns the target into a nearby angle and Look turns a point into a rotation.
void TweenHost::captureStart(Tween& t) {
  SceneObject& o = object();
  switch (t.kind) {
    case TweenKind::Scale:
    case TweenKind::PunchScale:
    case TweenKind::ShakeScale:
      store(t.from, o.localScale());
      break;
    case TweenKind::Move:
      store(t.from, t.isLocal ? o.localPosition() : o.position());
      break;
    case TweenKind::Rotate: {
      Vec3 e = t.isLocal ? o.localEulerAngles() : o.eulerAngles();
      store(t.from, e);
      // From 350 to 10 the goal becomes 370, so the plain lerp goes 20 degrees forward instead of
      // 340 back.
      for (int i = 0; i < 3; ++i) t.to[i] = t.from[i] + shortestTurn(t.from[i], t.to[i]);
      break;
    }
    case TweenKind::PunchRotation:
    case TweenKind::ShakeRotation:
      store(t.from, o.localEulerAngles());
      break;
    case TweenKind::Look: {
      Vec3 dir = vec3(t.to) - o.position();
      store(t.from, o.rotation());
      // A target at the object's own position gives no direction, so the current rotation is the
      // goal and the tween turns nothing.
      store(t.to, dir.lengthSquared() > 1e-12f ? Quat::lookRotation(dir) : o.rotation());
      break;
    }
    case TweenKind::Color: {
      TweenExtras& x = *t.extras;
      x.parts.clear();
      for (auto& f : ColorTargets::collect(o, x.alphaOnly, x.includeChildren)) {
        Color now = f.target->get(*f.component);
        Color goal = x.alphaOnly ? Color{now.r, now.g, now.b, x.colorGoal.a} : x.colorGoal;
        x.parts.push_back({f.component->handle(), f.target, now, goal});
      }
      break;
    }
    case TweenKind::Value:
      break;
  }
}

double TweenHost::distance(const Tween& t) const {
  switch (t.kind) {
    case TweenKind::Look:
      return angleBetween(quat(t.from), quat(t.to));
    case TweenKind::PunchScale:
    case TweenKind::ShakeScale:
    case TweenKind::PunchRotation:
    case TweenKind::ShakeRotation:
      return vec3(t.to).length();
    case TweenKind::Color: {
      if (!t.extras || t.extras->parts.empty()) return 0;
      // The parts share one duration, and the first one found sets it: a fade from alpha 1 to 0
      // counts as distance 1, so a speed of 2 gives 0.5 s.
      const auto& p = t.extras->parts.front();
      float d[4] = {p.to.r - p.from.r, p.to.g - p.from.g, p.to.b - p.from.b, p.to.a - p.from.a};
      return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + d[3] * d[3]);
    }
    default: {
      double s = 0;
      for (int i = 0; i < 4; ++i) s += double(t.to[i] - t.from[i]) * double(t.to[i] - t.from[i]);
      return std::sqrt(s);
    }
  }
}

bool TweenHost::apply(Tween& t, float p) {
  SceneObject& o = object();
  switch (t.kind) {
    case TweenKind::Value: {
      const float e = ease(t.ease, p);
      if (t.stepFn) {
        // A vanished receiver ends only this tween; the object itself is still there, so the pass
        // goes on and the answer is true.
        if (!writeStep(engine(), t, e)) t.removed = true;
        return true;
      }
      // The value is written into a kept variant: no variant is made and destroyed per step.
      switch (t.valueKind) {
        case ArgKind::Vec2: {
          Vec2 v{lerpf(t.from[0], t.to[0], e), lerpf(t.from[1], t.to[1], e)};
          if (auto* k = std::get_if<Vec2>(&scratch_)) *k = v;
          else scratch_ = v;
          break;
        }
        case ArgKind::Vec3:
          if (auto* k = std::get_if<Vec3>(&scratch_)) *k = lerp3(t.from, t.to, e);
          else scratch_ = lerp3(t.from, t.to, e);
          break;
        case ArgKind::Color: {
          Color v{lerpf(t.from[0], t.to[0], e), lerpf(t.from[1], t.to[1], e), lerpf(t.from[2], t.to[2], e),
                  lerpf(t.from[3], t.to[3], e)};
          if (auto* k = std::get_if<Color>(&scratch_)) *k = v;
          else scratch_ = v;
          break;
        }
        default:
          if (auto* k = std::get_if<float>(&scratch_)) *k = lerpf(t.from[0], t.to[0], e);
          else scratch_ = lerpf(t.from[0], t.to[0], e);
          break;
      }
      if (t.updateFn) {
        t.updateFn(scratch_);
        return true;
      }
      if (t.extras && !t.extras->onUpdate.empty()) return send(t.extras->onUpdate, scratch_);
      return true;
    }
    case TweenKind::Scale:
      o.setLocalScale(lerp3(t.from, t.to, ease(t.ease, p)));
      return true;
    case TweenKind::Move: {
      Vec3 v = lerp3(t.from, t.to, ease(t.ease, p));
      if (t.isLocal) o.setLocalPosition(v);
      else o.setPosition(v);
      return true;
    }
    case TweenKind::Rotate: {
      Vec3 v = lerp3(t.from, t.to, ease(t.ease, p));
      if (t.isLocal) o.setLocalEulerAngles(v);
      else o.setEulerAngles(v);
      return true;
    }
    case TweenKind::Look:
      o.setRotation(Quat::slerp(quat(t.from), quat(t.to), ease(t.ease, p)));
      return true;
    case TweenKind::PunchScale:
      o.setLocalScale(vec3(t.from) + Vec3{punchShape(t.to[0], p), punchShape(t.to[1], p), punchShape(t.to[2], p)});
      return true;
    case TweenKind::PunchRotation:
      o.setLocalEulerAngles(vec3(t.from) +
                            Vec3{punchShape(t.to[0], p), punchShape(t.to[1], p), punchShape(t.to[2], p)});
      return true;
    case TweenKind::ShakeScale:
    case TweenKind::ShakeRotation: {
      const float diminish = 1 - p;
      Vec3 v = vec3(t.from);
      // At p = 1 the offset is skipped, so the shake ends exactly on the captured start.
      if (diminish > 0)
        v += Vec3{shakeOffset(t.to[0], diminish), shakeOffset(t.to[1], diminish), shakeOffset(t.to[2], diminish)};
      if (t.kind == TweenKind::ShakeScale) o.setLocalScale(v);
      else o.setLocalEulerAngles(v);
      return true;
    }
    case TweenKind::Color: {
      const float e = ease(t.ease, p);
      Engine& eng = engine();
      for (auto& part : t.extras->parts)
        if (Component* c = eng.resolveComponent(part.component)) part.target->set(*c, lerp(part.from, part.to, e));
      return true;
    }
  }
  return true;
}

bool TweenHost::writeStep(const Engine& eng, const Tween& t, float e) {
  Component* receiver = eng.resolveComponent(t.stepReceiver);
  if (!receiver) return false;
  float v[4];
  for (int i = 0; i < 4; ++i) v[i] = lerpf(t.from[i], t.to[i], e);
  t.stepFn(*receiver, v);
  return true;
}

// What SceneObject::sendMessage does, with the receivers looked up once (see TweenMessage).
bool TweenHost::send(TweenMessage& m, const Variant& arg) {
  Engine& eng = engine();
  const Handle self = handle();
  const TweenHost* me = this;
  // A copy: the receiver may end this tween, and with it `m`.
  const Variant value = arg;
  // Only a message without a target goes to the tweened object. A target that was set but is gone
  // gives null, and nothing is sent.
  SceneObject* receiver = m.target.handle() ? m.target.get() : &object();
  if (receiver && receiver->activeInHierarchy()) {
    if (!m.lookedUp || m.lookedUpAt != SceneObject::structureChanges() || m.lookedUpOn != receiver->handle()) {
      m.receivers.clear();
      for (Component* c : receiver->components()) {
        const auto& methods = c->type().methods;
        for (size_t i = methods.size(); i-- > 0;)  // the last registered wins, as for messages
          if (methods[i].name == m.name) {
            m.receivers.push_back({c->handle(), &c->type(), i});
            break;
          }
      }
      m.lookedUp = true;
      m.lookedUpAt = SceneObject::structureChanges();
      m.lookedUpOn = receiver->handle();
    }
    for (size_t i = 0; i < m.receivers.size(); ++i) {
      const TweenMessage::Receiver r = m.receivers[i];
      Component* c = eng.resolveComponent(r.component);
      // An earlier receiver may have destroyed this component, so each one is resolved and its
      // type and method index are checked right before its call.
      if (!c || &c->type() != r.type || r.method >= r.type->methods.size()) continue;
      const MethodInfo& method = r.type->methods[r.method];
      // The usual case, an operation without argument, needs no conversion.
      if (method.arg == ArgKind::None) {
        static const Variant none;
        method.call(c, none);
        if (eng.resolveComponent(self) != me) return false;
        continue;
      }
      Variant a;
      if (!coerceArg(value, method.arg, a)) {
        logError("SendMessage ", method.name, ": ", r.type->name, " takes ", argKindName(method.arg), ", not ",
                 argKindName(argKindOf(value)));
        continue;
      }
      method.call(c, a);
      // The call may have destroyed this object, and `m` with it. An ended tween keeps its
      // message until the pass is over (update() only marks it).
      if (eng.resolveComponent(self) != me) return false;
    }
  }
  // Existence is tested before isActiveAndEnabled(), which reads this object. Being switched off
  // does not stop the remaining receivers; it is reported here once the loop over them is done.
  if (eng.resolveComponent(self) != me) return false;
  return isActiveAndEnabled();
}

}  // namespace zelk
