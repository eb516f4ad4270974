/*
 * Parses JSON controllers and plays them on scene objects. parse rejects a transition or default
 * state that names a state it did not read, so playback can look states up by name. The parameter
 * setters only record booleans and pending triggers; advance, which lateUpdate calls once per
 * frame, reads them, takes at most one transition, moves the state's clock and calls applyPose.
 * That samples each track and writes local transforms on objects found from animatedRoot. The
 * current state is kept as a name, not a pointer, so replacing the controller leaves nothing
 * dangling.
 */
#include "platform/render/animator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

Vec3 AnimationTrack::sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().first) return keys.front().second;
  if (t >= keys.back().first) return keys.back().second;
  // The two returns above leave t strictly between the first and last key, so hi is neither
  // begin() nor end() and hi - 1 exists. With keys at 0 and 2 and t = 0.5, hi is the key at 2 and
  // the blend factor is 0.25.
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const auto& k) { return v < k.first; });
  auto lo = hi - 1;
  float span = hi->first - lo->first;
  return lerp(lo->second, hi->second, span > 0 ? (t - lo->first) / span : 1.0f);
}

// Looks only at the last key of each track, which relies on the keys being sorted. A state without
// keys has length 0, and applyPose then neither wraps nor clamps its time.
float AnimatorState::length() const {
  float l = 0;
  for (auto& t : tracks)
    if (!t.keys.empty()) l = std::max(l, t.keys.back().first);
  return l;
}

const AnimatorState* AnimatorController::state(const std::string& name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::parse(const std::string& text, std::string& error) {
  using nlohmann::json;
  // With exceptions turned off here, broken text comes back as a discarded value and is reported
  // through error. Wrong types or missing entries further down do throw, and the catch below turns
  // them into error and drops the half-built controller.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON animator controller";
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  try {
    // Bound to locals: a range-for over items() of a temporary would outlive the temporary.
    const json parameters = j.value("parameters", json::object());
    for (auto& [name, kind] : parameters.items()) {
      std::string k = kind.get<std::string>();
      if (k != "bool" && k != "trigger") throw std::runtime_error("parameter " + name + " must be \"bool\" or \"trigger\"");
      c->parameters[name] = k == "trigger";
    }
    for (auto& [name, sj] : j.at("states").items()) {
      AnimatorState s;
      s.name = name;
      s.loop = sj.value("loop", true);
      s.speed = sj.value("speed", 1.0f);
      for (auto& tj : sj.value("tracks", json::array())) {
        AnimationTrack t;
        t.path = tj.value("path", std::string());
        std::string prop = tj.at("property").get<std::string>();
        if (prop == "position") t.property = AnimationTrack::Property::Position;
        else if (prop == "rotation") t.property = AnimationTrack::Property::Rotation;
        else if (prop == "scale") t.property = AnimationTrack::Property::Scale;
        else throw std::runtime_error("state " + name + ": property must be position, rotation or scale");
        for (auto& kj : tj.at("keys")) {
          auto v = kj.at(1).get<std::vector<float>>();
          if (v.size() != 3) throw std::runtime_error("state " + name + ": a key value has 3 numbers");
          t.keys.push_back({kj.at(0).get<float>(), {v[0], v[1], v[2]}});
        }
        // A stable sort keeps keys of equal time in file order, which allows a jump: with times 0,
        // 1, 1, 2 the value runs up to the first key at 1 and continues from the second.
        std::stable_sort(t.keys.begin(), t.keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
        s.tracks.push_back(std::move(t));
      }
      c->states.push_back(std::move(s));
    }
    for (auto& tj : j.value("transitions", json::array())) {
      AnimatorTransition t;
      t.from = tj.value("from", std::string("*"));
      t.to = tj.at("to").get<std::string>();
      t.trigger = tj.value("trigger", std::string());
      const json when = tj.value("when", json::object());
      for (auto& [p, v] : when.items()) t.when[p] = v.get<bool>();
      // Every state has been read by now, so a transition may name any of them wherever it stands
      // in the text.
      if (!c->state(t.to)) throw std::runtime_error("transition to unknown state " + t.to);
      if (t.from != "*" && !c->state(t.from)) throw std::runtime_error("transition from unknown state " + t.from);
      c->transitions.push_back(std::move(t));
    }
    // The JSON library iterates objects in key order, so the fallback is the first state by name,
    // not by position in the text: "Closed" comes before "Opened" either way. With no states it
    // stays empty.
    c->defaultState = j.value("defaultState", c->states.empty() ? std::string() : c->states.front().name);
    if (!c->defaultState.empty() && !c->state(c->defaultState))
      throw std::runtime_error("unknown default state " + c->defaultState);
  } catch (const std::exception& e) {
    error = std::string("malformed animator controller: ") + e.what();
    return nullptr;
  }
  return c;
}

void AnimatorController::registerLoader() {
  Assets::registerLoader<AnimatorController>([](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
    auto text = Files::readResource(path);
    if (!text) {
      error = "file not found in the resources";
      return nullptr;
    }
    return parse(*text, error);
  });
}

void Avatar::registerLoader() {
  Assets::registerLoader<Avatar>([](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
    auto text = Files::readResource(path);
    if (!text) {
      error = "file not found in the resources";
      return nullptr;
    }
    auto j = nlohmann::json::parse(*text, nullptr, false);
    // The type of root is checked here because value() throws on a mismatched type and this loader
    // has no try block.
    if (j.is_discarded() || !j.is_object() || (j.contains("root") && !j["root"].is_string())) {
      error = "an avatar is {\"format\": 1, \"root\": \"path/below/the/animator\"}";
      return nullptr;
    }
    auto a = std::make_shared<Avatar>();
    a->root = j.value("root", std::string());
    return a;
  });
}

// The stored flag is true for triggers, so comparing it with the argument checks both that the
// name exists and that it is of the requested kind.
bool Animator::hasParameter(const std::string& name, bool trigger) const {
  if (!controller) return false;
  auto it = controller->parameters.find(name);
  return it != controller->parameters.end() && it->second == trigger;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (!hasParameter(name, false)) {
    logWarning("Animator on \"", object().path(), "\": no boolean parameter \"", name, "\"");
    return;
  }
  bools_[name] = value;
}

// A boolean that was not set yet reads as false, so a transition waiting for false can apply
// before any SetBool.
bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::SetTrigger(std::string name) {
  if (!hasParameter(name, true)) {
    logWarning("Animator on \"", object().path(), "\": no trigger \"", name, "\"");
    return;
  }
  // The trigger stays pending across frames until a transition consumes it or ResetTrigger removes
  // it.
  triggers_[name] = true;
}

void Animator::ResetTrigger(std::string name) { triggers_.erase(name); }

void Animator::Play(std::string state) {
  if (!controller || !controller->state(state)) {
    logWarning("Animator on \"", object().path(), "\": no state \"", state, "\"");
    return;
  }
  current_ = std::move(state);
  stateTime_ = 0;
  // Posing at once makes the first frame of the state visible without waiting for lateUpdate.
  applyPose();
}

namespace {
// Depth first: a match deep below the first child wins over a match that is the second child
// itself.
SceneObject* findDescendant(SceneObject& o, std::string_view name) {
  for (SceneObject* c : o.children()) {
    if (c->name() == name) return c;
    if (SceneObject* f = findDescendant(*c, name)) return f;
  }
  return nullptr;
}
}  // namespace

SceneObject* Animator::animatedRoot() const {
  if (!avatar || avatar->root.empty()) return &object();
  const std::string& root = avatar->root;
  if (SceneObject* o = object().find(root)) return o;
  // An avatar copied from another animator names its model; find it below this object by its
  // last name, or this object is the model itself.
  std::string_view last = root;
  // For "Hero/Model" this leaves "Model"; a path without a slash is used whole.
  if (auto slash = last.rfind('/'); slash != std::string_view::npos) last = last.substr(slash + 1);
  if (SceneObject* o = findDescendant(object(), last)) return o;
  return object().name() == last ? &object() : nullptr;
}

void Animator::start() {
  // A state chosen by Play before start is kept.
  if (controller && current_.empty()) current_ = controller->defaultState;
}

void Animator::lateUpdate() { advance(engine().time().deltaTime()); }

void Animator::advance(float dt) {
  if (!controller) return;
  if (current_.empty()) current_ = controller->defaultState;
  // At most one transition per frame, the first listed that applies.
  for (auto& t : controller->transitions) {
    // A "*" transition does not restart the state it leads to; its trigger, if any, stays pending.
    if (t.to == current_ && t.from == "*") continue;
    if (t.from != "*" && t.from != current_) continue;
    if (!t.trigger.empty() && !triggers_.count(t.trigger)) continue;
    // A transition with neither a trigger nor conditions does not fire. With both, the trigger
    // must be pending and each boolean must match.
    bool ok = !t.trigger.empty() || !t.when.empty();
    for (auto& [p, v] : t.when) ok &= GetBool(p) == v;
    if (!ok) continue;
    if (!t.trigger.empty()) triggers_.erase(t.trigger);
    current_ = t.to;
    stateTime_ = 0;
    break;
  }
  const AnimatorState* s = controller->state(current_);
  if (!s) return;
  stateTime_ += dt * speed * s->speed;
  applyPose();
}

void Animator::applyPose() {
  const AnimatorState* s = controller ? controller->state(current_) : nullptr;
  SceneObject* root = animatedRoot();
  if (!s || !root) return;
  float len = s->length();
  float t = stateTime_;
  // Only the sampling time is wrapped; stateTime_ keeps counting. For a length of 2 and a time of
  // 5, a looping state samples at 1 and a holding one at 2.
  if (len > 0) t = s->loop ? std::fmod(t, len) : std::min(t, len);
  for (auto& track : s->tracks) {
    // Paths are resolved on every call, so objects may be added or renamed while playing; a track
    // whose object is not found is skipped.
    SceneObject* o = track.path.empty() ? root : root->find(track.path);
    if (!o) continue;
    Vec3 v = track.sample(t);
    switch (track.property) {
      case AnimationTrack::Property::Position: o->setLocalPosition(v); break;
      case AnimationTrack::Property::Rotation: o->setLocalEulerAngles(v); break;
      case AnimationTrack::Property::Scale: o->setLocalScale(v); break;
    }
  }
}

void Animator::bind(TypeBuilder<Animator>& b) {
  b.field("controller", &Animator::controller)
      .field("avatar", &Animator::avatar)
      .field("speed", &Animator::speed, 1.0f)
      .method("SetTrigger", &Animator::SetTrigger)
      .method("ResetTrigger", &Animator::ResetTrigger)
      .method("Play", &Animator::Play);
}

}  // namespace zelk
