#pragma once
// A minimal state-machine animator. A controller asset (JSON) lists boolean and trigger
// parameters, states and transitions; each state loops (or holds) keyframed position, rotation
// (Euler degrees) and scale tracks of objects below the animated root:
//
//   {"format": 1, "parameters": {"Open": "bool", "Hit": "trigger"}, "defaultState": "Closed",
//    "states": {"Closed": {"loop": true, "tracks": [
//                 {"path": "Door", "property": "rotation", "keys": [[0, [0,0,0]], [1, [0,90,0]]]}]}},
//    "transitions": [{"from": "Closed", "to": "Opened", "when": {"Open": true}},
//                    {"from": "*", "to": "Shaken", "trigger": "Hit"}]}
//
// Track paths are relative to the animated root: the model the avatar names, else the
// animator's own object; "" is the root itself. An avatar asset ({"format": 1, "root": "Model"})
// is what Animator.avatar refers to. Its root is a path below the animator's object; failing
// that, the first object below it with the path's last name, or the animator's object when that
// is its name. So an avatar copied from a model's own animator to a character holding that model
// makes the character's animator drive it. Runs in lateUpdate on game time.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace zelk {

struct AnimationTrack {
  enum class Property { Position, Rotation, Scale };
  std::string path;
  Property property = Property::Position;
  std::vector<std::pair<float, Vec3>> keys;  // seconds, value; sorted by time
  Vec3 sample(float t) const;
};

struct AnimatorState {
  std::string name;
  bool loop = true;
  float speed = 1;
  std::vector<AnimationTrack> tracks;
  float length() const;  // time of the last key of any track
};

struct AnimatorTransition {
  std::string from;  // "*" = any state
  std::string to;
  std::string trigger;                   // fires on this trigger (consumed), if set
  std::map<std::string, bool> when;      // and/or when every listed boolean has its value
};

class AnimatorController : public Asset {
 public:
  std::map<std::string, bool> parameters;  // name -> true for triggers, false for booleans
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;

  const AnimatorState* state(const std::string& name) const;
  static std::shared_ptr<AnimatorController> parse(const std::string& text, std::string& error);
  static void registerLoader();
};

class Avatar : public Asset {
 public:
  std::string root;  // path below the animator's object of the model it drives
  static void registerLoader();
};

class Animator : public Component {
  ZELK_COMPONENT(Animator)
 public:
  AssetRef<AnimatorController> controller;
  AssetRef<Avatar> avatar;
  float speed = 1;

  void start() override;
  void lateUpdate() override;

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(std::string name);
  void ResetTrigger(std::string name);
  void Play(std::string state);  // jumps to a state at its beginning
  const std::string& currentState() const { return current_; }
  float stateTime() const { return stateTime_; }
  SceneObject* animatedRoot() const;

  // Advances by `seconds` (lateUpdate does it with the frame's game time).
  void advance(float seconds);

  static void bind(TypeBuilder<Animator>& b);

 private:
  void applyPose();
  bool hasParameter(const std::string& name, bool trigger) const;
  std::map<std::string, bool> bools_;
  std::map<std::string, bool> triggers_;
  std::string current_;
  float stateTime_ = 0;
};

}  // namespace zelk
