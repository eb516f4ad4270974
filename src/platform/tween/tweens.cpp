/*
 * Turns an argument table into a filled Tween and hands it to the engine's TweenRunner, which does
 * the stepping. An operation first checks the value it needs, then common() reads the shared keys,
 * then the end values are packed into the tween's from and to floats, and start() swaps it in for
 * the earlier tween of the same property. "From" operations also read the object's present value
 * and overwrite it before start(). Nothing is kept here between calls: running tweens belong to
 * the runner, which stop() and count() look up and do without if there is none.
 */
#include "platform/tween/tweens.h"

#include <array>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_runner.h"

namespace zelk {

namespace {
// This list serves the warning alone. A key that is read somewhere but not listed here still
// works, yet is reported as ignored, so add new keys in both places.
constexpr std::array kKnownKeys = {
    "time", "speed", "startdelay", "delay", "loopdelay", "enableloopenddelay", "islocal", "easetype",
    "ignoretimescale", "onstart", "onstarttarget", "onstartparams", "oncomplete", "oncompletetarget",
    "oncompleteparams", "looptype", "scale", "amount", "looktarget", "rotation", "position", "alpha", "color",
    "from", "to", "onupdate", "onupdatetarget", "includechildren"};

void warnUnknownKeys(const TweenArgs& a, const char* op) {
  for (auto& [key, value] : a.entries()) {
    bool known = false;
    for (const char* k : kKnownKeys) known |= key == k;
    if (!known) logWarning("Tween ", op, ": unknown argument \"", key, "\" ignored");
  }
}

// Accepts a number or a name. n stays -1 for an unknown name or another type, so those cases fail
// the range test below and share its warning. A float is rounded first: 2.6 selects ease 3.
EaseType readEase(const TweenArgs& a) {
  const Variant* v = a.find("easetype");
  if (!v) return kDefaultEase;
  int n = -1;
  if (auto* i = std::get_if<int>(v)) n = *i;
  else if (auto* f = std::get_if<float>(v)) n = int(std::lround(*f));
  else if (auto* s = std::get_if<std::string>(v)) {
    if (auto e = easeTypeFromName(*s)) return *e;
  }
  if (n >= 0 && n < kEaseTypeCount) return EaseType(n);
  logWarning("Tween: unknown \"easetype\"; using easeOutExpo");
  return kDefaultEase;
}

// Works like readEase. The upper bound of 2 is written by hand and must grow if LoopType gains a
// value.
LoopType readLoop(const TweenArgs& a) {
  const Variant* v = a.find("looptype");
  if (!v) return LoopType::none;
  int n = -1;
  if (auto* i = std::get_if<int>(v)) n = *i;
  else if (auto* f = std::get_if<float>(v)) n = int(std::lround(*f));
  else if (auto* s = std::get_if<std::string>(v)) {
    if (auto l = loopTypeFromName(*s)) return *l;
  }
  if (n >= 0 && n <= 2) return LoopType(n);
  logWarning("Tween: unknown \"looptype\"; the tween runs once");
  return LoopType::none;
}

// Negative, infinite and NaN values become 0 without a log line, and the fallback passes through
// the same test.
float nonNegative(const TweenArgs& a, const char* key, float fallback) {
  float v = a.getFloat(key, fallback);
  return std::isfinite(v) && v > 0 ? v : 0;
}

// The keys every operation reads.
Tween common(SceneObject& o, const TweenArgs& a, const char* op, TweenKind kind, TweenProperty property) {
  // Fills what all operations share and leaves the object itself untouched. The from and to values
  // are still unset on return, and the caller must fill them before start().
  warnUnknownKeys(a, op);
  Tween t;
  auto x = std::make_unique<TweenExtras>();
  t.kind = kind;
  t.property = property;
  t.createdFrame = uint32_t(o.engine().time().frameCount());
  float time = a.getFloat("time", 1.0f);
  // Zero is a valid time; negative or non-finite values are replaced by 1 second.
  if (!std::isfinite(time) || time < 0) {
    logWarning("Tween ", op, ": \"time\" must be 0 or more; using 1");
    time = 1;
  }
  t.duration = time;
  // A usable speed is stored beside the duration, not converted here. With a bad one the duration
  // from "time" simply stands.
  if (a.has("speed")) {
    float speed = a.getFloat("speed", 0);
    if (std::isfinite(speed) && speed > 0) x->speed = speed;
    else logWarning("Tween ", op, ": \"speed\" must be more than 0; using \"time\"");
  }
  // "startdelay" wins by being present, even if its value is unusable: -1 together with a "delay"
  // of 2 gives a wait of 0.
  t.wait = a.has("startdelay") ? nonNegative(a, "startdelay", 0) : nonNegative(a, "delay", 0);
  t.loopDelay = nonNegative(a, "loopdelay", 0);
  t.loopEndDelay = a.getBool("enableloopenddelay", false);
  t.isLocal = a.getBool("islocal", false);
  t.ignoreTimeScale = a.getBool("ignoretimescale", false);
  t.ease = readEase(a);
  t.loop = readLoop(a);

  x->onStart.name = a.getText("onstart");
  x->onStart.target = a.getObject("onstarttarget");
  if (auto* p = a.find("onstartparams")) x->onStart.arg = *p;
  x->onComplete.name = a.getText("oncomplete");
  x->onComplete.target = a.getObject("oncompletetarget");
  if (auto* p = a.find("oncompleteparams")) x->onComplete.arg = *p;
  // Only a string becomes a message name here; callables are fetched separately through
  // updateFunction() and stepFunction().
  if (const Variant* u = a.find("onupdate"); u && std::holds_alternative<std::string>(*u))
    x->onUpdate.name = std::get<std::string>(*u);
  x->onUpdate.target = a.getObject("onupdatetarget");
  t.updateFn = a.updateFunction();
  t.stepFn = a.stepFunction();
  t.stepReceiver = a.stepReceiver();
  x->includeChildren = a.getBool("includechildren", true);
  // x is empty after this move, so writes through it belong above. Callers reach the same data
  // through t.extras, which is set from here on.
  t.extras = std::move(x);
  return t;
}

TweenId start(SceneObject& o, Tween t) {
  TweenRunner& runner = TweenRunner::of(o.engine());
  // Must come before add(), or the new tween would be among those removed. Value tweens pass None
  // here too, so several of them can coexist only as long as removeProperty leaves None alone.
  runner.removeProperty(o, t.property);
  return runner.add(o, std::move(t));
}

// The overloads pack a value into consecutive floats. The vector form writes three and leaves the
// fourth as it was; rotations and colours need room for four.
void store(float* d, Vec3 v) {
  d[0] = v.x;
  d[1] = v.y;
  d[2] = v.z;
}
void store(float* d, Quat q) {
  d[0] = q.x;
  d[1] = q.y;
  d[2] = q.z;
  d[3] = q.w;
}
void store(float* d, Color c) {
  d[0] = c.r;
  d[1] = c.g;
  d[2] = c.b;
  d[3] = c.a;
}

// A vector argument, or the world position of an object given instead.
std::optional<Vec3> pointArg(const TweenArgs& a, const char* key) {
  // An object's position is read once, now, so the goal does not follow the object if it moves
  // later. An empty reference counts as a missing argument.
  if (const Variant* v = a.find(key); v && std::holds_alternative<ObjectRef>(*v)) {
    if (SceneObject* p = std::get<ObjectRef>(*v).get()) return p->position();
    return std::nullopt;
  }
  return a.getVec3(key);
}

// Logs the failure itself, so callers just return 0. They call it before changing anything, which
// leaves the object and its running tweens as they were when the table is unusable.
std::optional<Vec3> required(const TweenArgs& a, const char* key, const char* op, bool point = false) {
  auto v = point ? pointArg(a, key) : a.getVec3(key);
  if (!v) logError("Tween ", op, " needs \"", key, "\" (a 3-vector); no tween started");
  return v;
}

// Gives the turn in degrees from a to b, above -180 and up to 180. From 350 to 10, fmod gives -340
// and adding 360 makes 20; from 10 to 350, 340 becomes -20. A half turn comes out as +180 in both
// directions.
float shortestTurn(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Stores the argument in t.to: a goal for the "to" operations, an amount for punch and shake.
// t.from is left alone because the start value is not known until the first run begins.
TweenId transformTween(SceneObject& o, const TweenArgs& a, const char* op, TweenKind kind, TweenProperty p,
                       const char* key, bool point = false) {
  auto v = required(a, key, op, point);
  if (!v) return 0;
  Tween t = common(o, a, op, kind, p);
  store(t.to, *v);
  return start(o, std::move(t));
}

TweenId colorTween(SceneObject& o, const TweenArgs& a, const char* op, bool fade, bool from) {
  Color goal;
  if (fade) {
    // A fade without "alpha" goes to 0, fully transparent, whereas a colour tween without "color"
    // is refused.
    goal.a = a.getFloat("alpha", 0);
  } else {
    auto c = a.getColor("color");
    if (!c) {
      logError("Tween ", op, " needs \"color\"; no tween started");
      return 0;
    }
    goal = *c;
  }
  Tween t = common(o, a, op, TweenKind::Color, TweenProperty::Color);
  t.extras->alphaOnly = fade;
  t.extras->colorGoal = goal;
  if (from) {
    t.fromMode = true;
    // Each part records its own present colour as its end, so parts of different colours return to
    // their own.
    for (auto& f : ColorTargets::collect(o, fade, t.extras->includeChildren)) {
      Color now = f.target->get(*f.component);
      // A fade replaces the alpha alone. With a goal of 0, a part at (1, 0, 0, 0.8) starts at (1,
      // 0, 0, 0) and returns to 0.8.
      Color start = fade ? Color{now.r, now.g, now.b, goal.a} : goal;
      t.extras->parts.push_back({f.component->handle(), f.target, start, now});
      f.target->set(*f.component, start);
    }
  }
  return start(o, std::move(t));
}
}  // namespace

TweenId Tweens::scaleTo(SceneObject& o, const TweenArgs& a) {
  return transformTween(o, a, "scaleTo", TweenKind::Scale, TweenProperty::Scale, "scale");
}

TweenId Tweens::scaleFrom(SceneObject& o, const TweenArgs& a) {
  auto v = required(a, "scale", "scaleFrom");
  if (!v) return 0;
  Tween t = common(o, a, "scaleFrom", TweenKind::Scale, TweenProperty::Scale);
  t.fromMode = true;
  store(t.from, *v);
  // The present scale has to be read before the next line overwrites it. If an earlier scale tween
  // is still running, its halfway value becomes the end.
  store(t.to, o.localScale());
  o.setLocalScale(*v);
  return start(o, std::move(t));
}

TweenId Tweens::punchScale(SceneObject& o, const TweenArgs& a) {
  return transformTween(o, a, "punchScale", TweenKind::PunchScale, TweenProperty::Scale, "amount");
}

TweenId Tweens::shakeScale(SceneObject& o, const TweenArgs& a) {
  return transformTween(o, a, "shakeScale", TweenKind::ShakeScale, TweenProperty::Scale, "amount");
}

TweenId Tweens::lookTo(SceneObject& o, const TweenArgs& a) {
  return transformTween(o, a, "lookTo", TweenKind::Look, TweenProperty::Rotation, "looktarget", true);
}

TweenId Tweens::lookFrom(SceneObject& o, const TweenArgs& a) {
  auto v = required(a, "looktarget", "lookFrom", true);
  if (!v) return 0;
  Tween t = common(o, a, "lookFrom", TweenKind::Look, TweenProperty::Rotation);
  // Here from and to hold rotations of four floats, while lookTo stores a world point of three in
  // t.to. Both have the kind Look, so this flag is what tells them apart.
  t.fromMode = true;
  const Quat now = o.rotation();
  const Vec3 dir = *v - o.position();
  // A target within about a millionth of a unit gives no usable direction, so the present rotation
  // serves as the start too.
  const Quat facing = dir.lengthSquared() > 1e-12f ? Quat::lookRotation(dir) : now;
  store(t.from, facing);
  store(t.to, now);
  o.setRotation(facing);
  return start(o, std::move(t));
}

TweenId Tweens::rotateTo(SceneObject& o, const TweenArgs& a) {
  return transformTween(o, a, "rotateTo", TweenKind::Rotate, TweenProperty::Rotation, "rotation");
}

TweenId Tweens::rotateFrom(SceneObject& o, const TweenArgs& a) {
  auto v = required(a, "rotation", "rotateFrom");
  if (!v) return 0;
  Tween t = common(o, a, "rotateFrom", TweenKind::Rotate, TweenProperty::Rotation);
  t.fromMode = true;
  const Vec3 now = t.isLocal ? o.localEulerAngles() : o.eulerAngles();
  store(t.from, *v);
  // The end is written as the start plus the shorter turn, so plain interpolation goes the short
  // way round. Starting at 350 with the object now at 10, the end is 370, not 10.
  store(t.to, Vec3{v->x + shortestTurn(v->x, now.x), v->y + shortestTurn(v->y, now.y), v->z + shortestTurn(v->z, now.z)});
  if (t.isLocal) o.setLocalEulerAngles(*v);
  else o.setEulerAngles(*v);
  return start(o, std::move(t));
}

TweenId Tweens::punchRotation(SceneObject& o, const TweenArgs& a) {
  return transformTween(o, a, "punchRotation", TweenKind::PunchRotation, TweenProperty::Rotation, "amount");
}

TweenId Tweens::shakeRotation(SceneObject& o, const TweenArgs& a) {
  return transformTween(o, a, "shakeRotation", TweenKind::ShakeRotation, TweenProperty::Rotation, "amount");
}

TweenId Tweens::moveTo(SceneObject& o, const TweenArgs& a) {
  return transformTween(o, a, "moveTo", TweenKind::Move, TweenProperty::Position, "position", true);
}

TweenId Tweens::moveFrom(SceneObject& o, const TweenArgs& a) {
  auto v = required(a, "position", "moveFrom", true);
  if (!v) return 0;
  Tween t = common(o, a, "moveFrom", TweenKind::Move, TweenProperty::Position);
  t.fromMode = true;
  store(t.from, *v);
  // Read and write must use the same space, local or world, and the read must come first.
  store(t.to, t.isLocal ? o.localPosition() : o.position());
  if (t.isLocal) o.setLocalPosition(*v);
  else o.setPosition(*v);
  return start(o, std::move(t));
}

TweenId Tweens::fadeTo(SceneObject& o, const TweenArgs& a) { return colorTween(o, a, "fadeTo", true, false); }
TweenId Tweens::fadeFrom(SceneObject& o, const TweenArgs& a) { return colorTween(o, a, "fadeFrom", true, true); }
TweenId Tweens::colorTo(SceneObject& o, const TweenArgs& a) { return colorTween(o, a, "colorTo", false, false); }
TweenId Tweens::colorFrom(SceneObject& o, const TweenArgs& a) { return colorTween(o, a, "colorFrom", false, true); }

TweenId Tweens::valueTo(SceneObject& o, const TweenArgs& a) {
  const Variant* from = a.find("from");
  const Variant* to = a.find("to");
  if (!from || !to) {
    logError("Tween valueTo needs \"from\" and \"to\"; no tween started");
    return 0;
  }
  // Ints count as floats, so "from" 0 and "to" 2.5 match.
  auto kindOf = [](const Variant& v) {
    ArgKind k = argKindOf(v);
    return k == ArgKind::Int ? ArgKind::Float : k;
  };
  const ArgKind kind = kindOf(*from);
  if (kind != kindOf(*to) ||
      (kind != ArgKind::Float && kind != ArgKind::Vec2 && kind != ArgKind::Vec3 && kind != ArgKind::Color)) {
    // Names the kinds as given, so an int is reported as an int.
    logError("Tween valueTo: \"from\" and \"to\" must both be numbers, 2-vectors, 3-vectors or colours (", argKindName(argKindOf(*from)),
             ", ", argKindName(argKindOf(*to)), "); no tween started");
    return 0;
  }
  Tween t = common(o, a, "valueTo", TweenKind::Value, TweenProperty::None);
  t.valueKind = kind;
  // Both ends come from the table, so nothing is to be read from the object at the start.
  t.fromMode = true;
  // Fills one to four floats depending on the type; valueKind records how to read them back.
  auto put = [&](float* d, const Variant& v) {
    if (auto* i = std::get_if<int>(&v)) d[0] = float(*i);
    else if (auto* f = std::get_if<float>(&v)) d[0] = *f;
    else if (auto* p = std::get_if<Vec2>(&v)) d[0] = p->x, d[1] = p->y;
    else if (auto* p3 = std::get_if<Vec3>(&v)) store(d, *p3);
    else if (auto* c = std::get_if<Color>(&v)) store(d, *c);
  };
  put(t.from, *from);
  put(t.to, *to);
  return start(o, std::move(t));
}

// With includeChildren the recursion covers the whole subtree, not just direct children.
void Tweens::stop(SceneObject& o, bool includeChildren) {
  TweenRunner* runner = TweenRunner::find(o.engine());
  if (!runner) return;
  runner->removeAll(o);
  if (includeChildren)
    for (SceneObject* c : o.children()) stop(*c, true);
}

void Tweens::stop(SceneObject& o, TweenId id) {
  if (TweenRunner* runner = TweenRunner::find(o.engine())) runner->remove(o, id);
}

int Tweens::count(const SceneObject& o) {
  const TweenRunner* runner = TweenRunner::find(o.engine());
  return runner ? runner->count(o) : 0;
}

}  // namespace zelk
