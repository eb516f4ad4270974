#pragma once
// The tweens of one scene object, advanced in this component's per-frame update. Added by the
// facility (tweens.h) on an object's first tween; game code does not add it.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/tween/color_targets.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_args.h"

namespace zelk {

using TweenId = uint64_t;

enum class TweenKind : uint8_t {
  Scale, PunchScale, ShakeScale, Look, Rotate, PunchRotation, ShakeRotation, Move, Color, Value
};
// The object property a tween writes; a new tween of a property replaces the older ones.
enum class TweenProperty : uint8_t { None, Scale, Rotation, Position, Color };

// A named message a tween sends ("onstart", "oncomplete", "onupdate" by name). Its receivers,
// the components of the receiving object that have the operation, are looked up on the first
// send and again only when the scenes' structure changed since (SceneObject::structureChanges),
// so a loop sending once per run does not search by name each time.
struct TweenMessage {
  std::string name;  // "" none
  ObjectRef target;  // empty: the tweened object
  Variant arg;
  struct Receiver {
    Handle component;
    const TypeInfo* type;
    size_t method;  // index into type->methods
  };
  std::vector<Receiver> receivers;
  Handle lookedUpOn;            // the object the receivers were found on
  uint64_t lookedUpAt = 0;      // structureChanges() then; 0: not yet
  bool lookedUp = false;

  bool empty() const { return name.empty(); }
};

// Rarely used parts of a tween, kept out of the per-frame loop's way.
struct TweenExtras {
  TweenId id = 0;
  float speed = 0;      // > 0: the duration follows from the distance
  TweenMessage onStart, onComplete, onUpdate;
  // Fades and colours: each coloured part with its own start and end.
  struct Part {
    Handle component;
    const ColorTarget* target;
    Color from, to;
  };
  std::vector<Part> parts;
  Color colorGoal;    // colour tweens: target colour (fades: alpha in .a)
  bool alphaOnly = false;
  bool includeChildren = true;
};

struct Tween {
  // What a step inside a run reads comes first, so that it shares as few cache lines as it can.
  double elapsed = 0;         // seconds into the current run
  double duration = 1;        // seconds of one run
  float invDuration = 1;      // 1 / duration (0 for a run without duration)
  uint32_t createdFrame = 0;  // takes no step in this frame (frame count, wrapping)
  TweenKind kind = TweenKind::Value;
  EaseType ease = kDefaultEase;
  ArgKind valueKind = ArgKind::Float;  // value tweens: what "onupdate" receives
  bool running = false;       // inside a run (false while waiting)
  bool backward = false;      // ping-pong: this run goes from end to start
  bool removed = false;
  bool isLocal = false;
  bool ignoreTimeScale = false;
  float from[4] = {}, to[4] = {};  // start and end (scale, position, Euler, value, or a look quaternion)
  TweenArgs::StepFn stepFn = nullptr;  // value tweens: writes the value into stepReceiver
  Handle stepReceiver;
  // Waits, loops and the rest.
  double wait = 0;            // game seconds left before the next run
  float loopDelay = 0;        // seconds
  TweenProperty property = TweenProperty::None;
  LoopType loop = LoopType::none;
  bool loopEndDelay = false;
  bool fromMode = false;      // start values were fixed when the tween was made
  bool started = false;       // the first run has begun (start values captured)
  bool sendsStart = false;    // "onstart" / "oncomplete" given (saves a look into extras)
  bool sendsComplete = false;
  // Value tweens; here rather than in extras because it is called every frame.
  TweenArgs::UpdateFn updateFn;
  std::unique_ptr<TweenExtras> extras;  // always present

  TweenId id() const { return extras->id; }
};

class TweenHost : public Component {
  ZELK_COMPONENT(TweenHost)
 public:
  void update() override;

  TweenId add(Tween t);
  void removeAll();
  void remove(TweenId id);
  void removeProperty(TweenProperty p);
  int liveCount() const;

  static void bind(TypeBuilder<TweenHost>&) {}

 private:
  // These return false when a message sent from them switched the object off or destroyed it.
  bool step(Tween& t, float gameDt, float realDt);
  bool beginRun(Tween& t);
  bool endRun(Tween& t);
  bool apply(Tween& t, float progress);  // progress of the run, 0..1 from start to end
  void captureStart(Tween& t);
  double distance(const Tween& t) const;  // for "speed": units, degrees or colour steps
  bool send(TweenMessage& m) { return send(m, m.arg); }
  bool send(TweenMessage& m, const Variant& arg);
  // Value tweens with a step function: false when its receiver is gone (the tween then ends).
  bool writeStep(const Engine& eng, const Tween& t, float eased);

  std::vector<Tween> tweens_;
  std::vector<Tween> incoming_;  // started during update(); joins after the pass
  Variant scratch_;              // the value handed to update functions, reused every step
  bool updating_ = false;
};

}  // namespace zelk
