#pragma once
// Every tween of an engine, advanced in one pass per frame (frame phase 4, after every update:
// Engine's afterUpdate). The facility (tweens.h) hands its tweens here; game code does not use
// this file.
//
// Storage: one group per kind of tween (scale, rotation, position, value, ...), each a set of
// parallel arrays (the clock of each tween, its start and end values, what it writes), so the
// pass over a kind reads contiguous memory and writes without asking what the tween is. What a
// step inside a run does not need (messages, loop settings, the colour parts) sits in a record
// per tween that never moves. Tweens name their object and their receiver by handle: a destroyed
// object or receiver reads as absent and its tweens end silently.
//
// Order: a frame first takes every step inside a run, kind after kind (a tween that sends no
// message also ends and begins its runs there); the tweens whose frame holds more (a first run
// starting, or a run starting or ending with messages going out) then take their frame one
// after another in the order they were started. A new tween waits outside the groups until the
// first pass of a later frame, where it takes its first step. Removal only marks a tween (and
// takes it off its object's list, which count and stop use); the groups close the gaps around
// the pass, keeping their order (two value tweens feeding one field: the newer writes last, as
// it did when each object ran its own).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/color_targets.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_args.h"

namespace zelk {

using TweenId = uint64_t;

enum class TweenKind : uint8_t {
  Scale, PunchScale, ShakeScale, Look, Rotate, PunchRotation, ShakeRotation, Move, Color, Value
};
inline constexpr int kTweenKindCount = 10;
// The object property a tween writes; a new tween of a property replaces the older ones.
enum class TweenProperty : uint8_t { None, Scale, Rotation, Position, Color };

// A named message a tween sends ("onstart", "oncomplete", "onupdate" by name). Its receivers,
// the components of the receiving object that have the operation, are looked up on the first
// send and again only when the scenes' structure changed since (SceneObject::structureChanges),
// so a loop sending once per run does not search by name each time.
struct TweenMessage {
  struct Receiver {
    Handle component;
    const TypeInfo* type;
    size_t method;  // index into type->methods
  };
  // What every send reads comes first, in one cache line.
  ObjectRef target;  // empty: the tweened object
  std::vector<Receiver> receivers;
  Handle lookedUpOn;            // the object the receivers were found on
  uint64_t lookedUpAt = 0;      // structureChanges() then; 0: not yet
  bool lookedUp = false;
  std::string name;  // "" none
  Variant arg;

  bool empty() const { return name.empty(); }
};

// Rarely used parts of a tween, kept out of the per-frame pass's way.
struct TweenExtras {
  TweenMessage onStart, onComplete, onUpdate;
  float speed = 0;      // > 0: the duration follows from the distance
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

// A tween as the facility builds it from an argument table; the runner splits it into its
// group's arrays and its record.
struct Tween {
  double duration = 1;        // seconds of one run
  double wait = 0;            // game seconds before the first run
  uint32_t createdFrame = 0;  // takes no step in this frame (frame count, wrapping)
  TweenKind kind = TweenKind::Value;
  EaseType ease = kDefaultEase;
  ArgKind valueKind = ArgKind::Float;  // value tweens: what "onupdate" receives
  bool isLocal = false;
  bool ignoreTimeScale = false;
  float from[4] = {}, to[4] = {};  // start and end (scale, position, Euler, value, or a look quaternion)
  TweenArgs::StepFn stepFn = nullptr;  // value tweens: writes the value into stepReceiver
  Handle stepReceiver;
  float loopDelay = 0;        // seconds
  TweenProperty property = TweenProperty::None;
  LoopType loop = LoopType::none;
  bool loopEndDelay = false;
  bool fromMode = false;      // start values were fixed when the tween was made
  TweenArgs::UpdateFn updateFn;
  std::unique_ptr<TweenExtras> extras;  // always present
};

class TweenRunner : public EngineModule {
 public:
  explicit TweenRunner(Engine& e) : engine_(e) {}
  // The engine's runner, made on first use.
  static TweenRunner& of(Engine& e);
  // The engine's runner if it has one.
  static TweenRunner* find(const Engine& e);

  void afterUpdate(Engine&) override;

  TweenId add(SceneObject& o, Tween t);
  void removeAll(const SceneObject& o);
  void remove(const SceneObject& o, TweenId id);
  void removeProperty(const SceneObject& o, TweenProperty p);
  int count(const SceneObject& o) const;  // not ended: running or waiting
  int liveCount() const { return live_; }

 private:
  static constexpr uint32_t kNone = ~0u;
  // kQuiet: the tween sends no message (no "onstart", "oncomplete" or "onupdate" by name), so
  // the ends of its runs have no effect but its own writes and need not wait for the ordered step
  // of the tweens that do send. kStarted: its first run has begun (start values captured).
  // kRepeatsAtOnce: quiet, and loops or ping-pongs without a loop delay. kSteps: a value tween
  // with a step function (its Write is used).
  enum Flag : uint16_t {
    kRunning = 1, kBackward = 2, kRemoved = 4, kRealTime = 8, kLocal = 16, kQuiet = 32, kStarted = 64,
    kRepeatsAtOnce = 128, kPingPong = 256, kSteps = 512
  };

  // What every frame reads of a tween (24 bytes: the pass over 10,000 tweens stays in cache).
  struct Clock {
    // Inside a run (kRunning): seconds into it. Between runs: game seconds left of the wait.
    double time = 0;
    double duration = 1;      // seconds of one run
    float invDuration = 1;    // 1 / duration (0 for a run without duration)
    EaseType ease = kDefaultEase;
    uint8_t valueKind = uint8_t(ArgKind::Float);  // an ArgKind, in a byte
    uint16_t flags = 0;
    ArgKind kindOfValue() const { return ArgKind(valueKind); }
  };
  static_assert(sizeof(Clock) == 24);
  struct Ends {
    float from[4], to[4];
  };
  // The object a tween moves, resolved again only when the scenes' structure changed
  // (SceneObject::structureChanges counts every object or component made, destroyed, switched
  // on or off), so a steady frame reads no engine table.
  struct Target {
    SceneObject* activeObject = nullptr;  // null: the object is inactive
    uint64_t resolvedAt = ~uint64_t(0);   // structureChanges() when it was taken
  };
  // Value tweens: the step function and the component it writes into (resolved with Target).
  struct Write {
    TweenArgs::StepFn stepFn = nullptr;
    Component* receiverNow = nullptr;  // null: none, or the receiver is gone
  };
  struct Handles {
    Handle object;
    Handle receiver;
  };
  // The tweens of one kind, in the order they were started.
  struct Group {
    std::vector<Clock> clock;
    std::vector<Ends> ends;
    std::vector<Target> target;
    std::vector<Handles> handles;
    std::vector<Write> write;                   // value tweens only
    std::vector<TweenArgs::UpdateFn> updateFn;  // value tweens only
    std::vector<uint32_t> slot;                 // the record of each
    bool hasGaps = false;                       // removed tweens wait to be closed up
    size_t size() const { return slot.size(); }
  };
  // What stays with a tween wherever its group keeps it.
  struct Record {
    uint32_t generation = 1;
    bool live = false;
    bool removed = false;
    bool started = false;       // the first run has begun (start values captured)
    bool fromMode = false;
    bool loopEndDelay = false;
    bool sendsStart = false;
    bool sendsComplete = false;
    TweenKind kind = TweenKind::Value;
    TweenProperty property = TweenProperty::None;
    LoopType loop = LoopType::none;
    float loopDelay = 0;
    uint32_t index = kNone;     // in its group; kNone while waiting to join
    uint64_t sequence = 0;      // start order
    Handle object;
    uint32_t prev = kNone, next = kNone;  // the object's tweens, in start order
    std::unique_ptr<TweenExtras> extras;
  };
  // The tweens of one object (indexed by its handle's slot).
  struct ObjectTweens {
    uint32_t generation = 0;
    uint32_t head = kNone, tail = kNone;
    int count = 0;
  };
  struct Due {
    uint64_t sequence;
    uint32_t slot;
  };
  // A tween joins its group at the first pass of a frame after the one it was started in.
  struct Pending {
    uint32_t slot;
    Tween tween;
  };

  ObjectTweens* listOf(const SceneObject& o);
  const ObjectTweens* listOf(const SceneObject& o) const;
  void place(uint32_t slot, Tween& t);
  void markRemoved(uint32_t slot);
  void closeGaps();
  void join(uint32_t frame);  // places the pending tweens started before `frame`, drops ended ones
  void orderDue();
  template <TweenKind K>
  void stepGroup(Group& g, float gameDt, float realDt);
  // The general step of one tween (waits, runs beginning and ending, messages). These return
  // false when a message switched the tweened object off or destroyed it: the tween waits then.
  bool step(uint32_t slot, SceneObject& o, float gameDt, float realDt);
  bool beginRun(uint32_t slot, SceneObject& o);
  bool endRun(uint32_t slot, SceneObject& o);
  bool apply(uint32_t slot, SceneObject& o, float progress);  // progress of the run, 0..1 from start to end
  void captureStart(uint32_t slot, SceneObject& o);
  double distance(uint32_t slot) const;  // for "speed": units, degrees or colour steps
  bool send(TweenMessage& m, SceneObject& o, const Variant& arg);
  bool writeStep(Handle receiver, TweenArgs::StepFn fn, const Ends& v, float eased);  // false: the receiver is gone
  bool stillThere(const SceneObject& o, Handle h) const;
  // Resolves tween i of g again; false when its object is gone.
  bool refresh(Group& g, size_t i, uint64_t structure) const;

  Engine& engine_;
  Group groups_[kTweenKindCount];
  std::deque<Record> records_;  // a deque: a record stays put while messages add tweens
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> removedSlots_;  // marked, freed when the gaps are closed
  std::vector<ObjectTweens> objects_;
  std::vector<Pending> pending_;  // started since the last pass, in start order
  std::vector<Due> due_;
  std::vector<Due> dueMerged_;       // due_ put in start order
  std::vector<size_t> dueRuns_;      // where each group's due tweens begin in due_
  Variant scratch_;  // the value handed to update functions, reused every step
  uint64_t nextSequence_ = 1;
  int live_ = 0;
};

}  // namespace zelk
