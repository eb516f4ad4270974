/*
 * Advances the tweens of an engine's scene objects in one pass, kept per kind in parallel arrays
 * (groups_) with the rarely read parts in records_. add() files a record and a pending entry,
 * which join() places in its group in a later frame. afterUpdate() steps each group, puts first
 * starts and the run changes of tweens with messages into due_, and then takes those in start
 * order through step(), beginRun() and endRun(). Removal only flags and unlinks; closeGaps() later
 * compacts the arrays and frees the records, so indices into the groups hold for a whole pass.
 */
#include "platform/tween/tween_runner.h"

#include <algorithm>
#include <cmath>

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
// An amount of 4 with diminish 0.25 gives an offset between -1 and 1; a zero axis draws no random
// number.
inline float shakeOffset(float amount, float diminish) { return amount == 0 ? 0 : Random::range(-amount, amount) * diminish; }
}  // namespace

// Makes the runner on first use and enters it both as a service, which later calls find, and as a
// module, whose hook the engine runs.
TweenRunner& TweenRunner::of(Engine& e) {
  if (TweenRunner* r = e.service<TweenRunner>()) return *r;
  auto r = std::make_shared<TweenRunner>(e);
  e.setService<TweenRunner>(r);
  e.addModule(r);
  return *r;
}

TweenRunner* TweenRunner::find(const Engine& e) { return e.service<TweenRunner>(); }

// ----- Adding and removing -----

TweenId TweenRunner::add(SceneObject& o, Tween t) {
  // objects_ is indexed by the handle's index, and the generation tells whether that entry still
  // belongs to this object or to an earlier one that used the same index.
  const Handle h = o.handle();
  if (h.index >= objects_.size()) objects_.resize(h.index + 1);
  if (objects_[h.index].generation != h.generation) {
    // The slot's earlier object is gone: its tweens, not yet noticed by a pass, end with it.
    for (uint32_t s = objects_[h.index].head; s != kNone;) {
      // markRemoved() clears the links, so next is read first. It also unlinks through
      // objects_[h.index], so the old list must stay until the last one is marked.
      const uint32_t next = records_[s].next;
      markRemoved(s);
      s = next;
    }
    objects_[h.index] = ObjectTweens{h.generation};
  }

  uint32_t slot;
  if (!freeSlots_.empty()) {
    // Freed slots are reused before records_ grows. The generation is left as it is, since
    // closeGaps() has already raised it for the new owner.
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = uint32_t(records_.size());
    records_.emplace_back();
  }
  Record& r = records_[slot];
  r.live = true;
  r.removed = false;
  r.started = false;
  r.fromMode = t.fromMode;
  r.loopEndDelay = t.loopEndDelay;
  r.sendsStart = !t.extras->onStart.empty();
  r.sendsComplete = !t.extras->onComplete.empty();
  r.kind = t.kind;
  r.property = t.property;
  r.loop = t.loop;
  r.loopDelay = t.loopDelay;
  r.index = kNone;
  // The sequence is the start order over all kinds, which orderDue() restores from the separate
  // groups.
  r.sequence = nextSequence_++;
  r.object = h;
  // From here on the record owns the extras; the Tween left in pending_ has none, so its id() must
  // not be called.
  r.extras = std::move(t.extras);

  ObjectTweens& l = objects_[h.index];
  r.prev = l.tail;
  r.next = kNone;
  if (l.tail != kNone) records_[l.tail].next = slot;
  else l.head = slot;
  l.tail = slot;
  ++l.count;
  ++live_;

  // Generation in the high half, slot in the low half: generation 2 and slot 5 give 8589934597.
  const TweenId id = (uint64_t(r.generation) << 32) | slot;
  pending_.push_back({slot, std::move(t)});
  return id;
}

// The arrays of a group gain one entry together, since one index is used for all of them. write
// and updateFn are filled for Value only and stay empty in the other groups.
void TweenRunner::place(uint32_t slot, Tween& t) {
  Group& g = groups_[int(t.kind)];
  Clock c;
  // time has two meanings: the seconds left to wait while kRunning is unset, and the seconds into
  // the run while it is set.
  c.time = t.wait;
  c.duration = t.duration;
  c.ease = t.ease;
  c.valueKind = uint8_t(t.valueKind);
  const TweenExtras& x = *records_[slot].extras;
  const bool quiet = x.onStart.empty() && x.onComplete.empty() && x.onUpdate.empty();
  // Such loops can roll over into the next run inside stepGroup(), which is allowed only when no
  // message goes out between the two.
  const bool repeatsAtOnce = quiet && t.loop != LoopType::none && t.loopDelay == 0;
  c.flags = uint16_t((t.ignoreTimeScale ? kRealTime : 0) | (t.isLocal ? kLocal : 0) | (quiet ? kQuiet : 0) |
                     (repeatsAtOnce ? kRepeatsAtOnce : 0) | (t.loop == LoopType::pingPong ? kPingPong : 0) |
                     (t.kind == TweenKind::Value && t.stepFn ? kSteps : 0));
  g.clock.push_back(c);
  Ends e;
  std::copy(std::begin(t.from), std::end(t.from), e.from);
  std::copy(std::begin(t.to), std::end(t.to), e.to);
  g.ends.push_back(e);
  g.target.push_back({});
  g.handles.push_back({records_[slot].object, t.stepReceiver});
  if (t.kind == TweenKind::Value) {
    g.write.push_back({t.stepFn, nullptr});
    g.updateFn.push_back(std::move(t.updateFn));
  }
  g.slot.push_back(slot);
  records_[slot].index = uint32_t(g.size() - 1);
}

// Takes a tween out of the counts and its object's list at once but leaves its record and array
// entries until closeGaps(), so a step in progress can go on using its messages. A second call
// changes nothing.
void TweenRunner::markRemoved(uint32_t slot) {
  Record& r = records_[slot];
  if (!r.live || r.removed) return;
  r.removed = true;
  --live_;
  if (r.index != kNone) {
    Group& g = groups_[int(r.kind)];
    g.clock[r.index].flags |= kRemoved;
    g.hasGaps = true;
  }
  ObjectTweens& l = objects_[r.object.index];
  if (r.prev != kNone) records_[r.prev].next = r.next;
  else l.head = r.next;
  if (r.next != kNone) records_[r.next].prev = r.prev;
  else l.tail = r.prev;
  r.prev = r.next = kNone;
  --l.count;
  removedSlots_.push_back(slot);
}

// Compacts pending_ in place and in order: removed tweens are dropped, older ones placed, and
// those made in this frame kept. With A old, B new and C old, A and C are placed and B moves to
// the front.
void TweenRunner::join(uint32_t frame) {
  size_t waiting = 0;
  for (size_t i = 0; i < pending_.size(); ++i) {
    Pending& p = pending_[i];
    if (records_[p.slot].removed) continue;
    if (p.tween.createdFrame != frame) place(p.slot, p.tween);
    else if (waiting != i) pending_[waiting++] = std::move(p);
    else ++waiting;
  }
  pending_.erase(pending_.begin() + ptrdiff_t(waiting), pending_.end());
}

// Outside the pass only, after join() (no pending tween names a freed record): moves the tweens after each gap down, in order, and frees the records.
void TweenRunner::closeGaps() {
  if (removedSlots_.empty()) return;
  for (Group& g : groups_) {
    if (!g.hasGaps) continue;
    g.hasGaps = false;
    const bool values = !g.updateFn.empty();
    size_t kept = 0;
    for (size_t i = 0; i < g.size(); ++i) {
      if (g.clock[i].flags & kRemoved) continue;
      if (kept != i) {
        g.clock[kept] = g.clock[i];
        g.ends[kept] = g.ends[i];
        g.target[kept] = g.target[i];
        g.handles[kept] = g.handles[i];
        if (values) {
          g.write[kept] = g.write[i];
          g.updateFn[kept] = std::move(g.updateFn[i]);
        }
        g.slot[kept] = g.slot[i];
        // step(), apply() and markRemoved() find a tween's entries through this index, so it must
        // follow each move. With the middle one of three removed, the third gets index 1.
        records_[g.slot[kept]].index = uint32_t(kept);
      }
      ++kept;
    }
    g.clock.resize(kept);
    g.ends.resize(kept);
    g.target.resize(kept);
    g.handles.resize(kept);
    if (values) {
      g.write.resize(kept);
      g.updateFn.resize(kept);
    }
    g.slot.resize(kept);
  }
  for (uint32_t slot : removedSlots_) {
    Record& r = records_[slot];
    r.live = false;
    r.removed = false;
    r.index = kNone;
    // The messages are freed only now, because a tween that ended in the pass still had its
    // completion to send.
    r.extras.reset();
    if (++r.generation == 0) r.generation = 1;  // ids of the ended tween no longer match
    freeSlots_.push_back(slot);
  }
  removedSlots_.clear();
}

// Null when the object never had a tween or when the entry belongs to an earlier object with the
// same index; the entry is left as it is.
TweenRunner::ObjectTweens* TweenRunner::listOf(const SceneObject& o) {
  const Handle h = o.handle();
  if (h.index >= objects_.size() || objects_[h.index].generation != h.generation) return nullptr;
  return &objects_[h.index];
}

const TweenRunner::ObjectTweens* TweenRunner::listOf(const SceneObject& o) const {
  return const_cast<TweenRunner*>(this)->listOf(o);
}

// The loop ends because each call unlinks the head and moves l->head on to the next tween.
void TweenRunner::removeAll(const SceneObject& o) {
  ObjectTweens* l = listOf(o);
  if (!l) return;
  while (l->head != kNone) markRemoved(l->head);
}

void TweenRunner::remove(const SceneObject& o, TweenId id) {
  // The low half names the slot and the high half must match its generation, so an id kept from an
  // ended tween does not stop a later one in the same slot. The owner is compared too.
  const uint32_t slot = uint32_t(id);
  if (slot >= records_.size()) return;
  const Record& r = records_[slot];
  if (r.generation == uint32_t(id >> 32) && r.object == o.handle()) markRemoved(slot);
}

void TweenRunner::removeProperty(const SceneObject& o, TweenProperty p) {
  if (p == TweenProperty::None) return;
  ObjectTweens* l = listOf(o);
  if (!l) return;
  for (uint32_t s = l->head; s != kNone;) {
    const uint32_t next = records_[s].next;
    if (records_[s].property == p) markRemoved(s);
    s = next;
  }
}

// Pending tweens count as well, since add() puts them in the list at once.
int TweenRunner::count(const SceneObject& o) const {
  const ObjectTweens* l = listOf(o);
  return l ? l->count : 0;
}

// ----- The pass -----

void TweenRunner::afterUpdate(Engine& eng) {
  const GameTime& time = eng.time();
  const uint32_t frame = uint32_t(time.frameCount());
  if (!pending_.empty()) join(frame);
  // Done before the early return, so that stopped tweens give back their records even when nothing
  // is left to run.
  closeGaps();
  if (live_ == 0) return;
  const float gameDt = time.deltaTime();
  const float realDt = time.unscaledDeltaTime();

  due_.clear();
  dueRuns_.clear();
  auto pass = [&]<TweenKind K>() {
    dueRuns_.push_back(due_.size());
    stepGroup<K>(groups_[int(K)], gameDt, realDt);
  };
  pass.operator()<TweenKind::Scale>();
  pass.operator()<TweenKind::PunchScale>();
  pass.operator()<TweenKind::ShakeScale>();
  pass.operator()<TweenKind::Look>();
  pass.operator()<TweenKind::Rotate>();
  pass.operator()<TweenKind::PunchRotation>();
  pass.operator()<TweenKind::ShakeRotation>();
  pass.operator()<TweenKind::Move>();
  pass.operator()<TweenKind::Color>();
  pass.operator()<TweenKind::Value>();

  if (!due_.empty()) {
    orderDue();
    for (const Due& d : due_) {
      const Record& r = records_[d.slot];
      // A receiver called for an earlier entry may have stopped this tween or destroyed its
      // object, so both are checked again.
      if (!r.live || r.removed) continue;
      SceneObject* o = eng.resolve(r.object);
      if (!o) {
        markRemoved(d.slot);
        continue;
      }
      // The result is not needed here: whatever happened to this object, the next entry resolves
      // its own. An inactive object's tween keeps its clock as it is and goes on later.
      if (o->activeInHierarchy()) step(d.slot, *o, gameDt, realDt);
    }
  }
  // Tweens started in the pass wait for the next frame's; ended ones are closed up now.
  if (!pending_.empty()) join(frame);
  // Relies on the join() above having dropped pending tweens that were stopped in the pass; a
  // freed record could otherwise be reused while an entry still named it.
  closeGaps();
}

// Each group lists its tweens in start order, so its due ones are a sorted run of due_: merging
// the runs puts them all in start order without a sort.
void TweenRunner::orderDue() {
  auto byStart = [](const Due& a, const Due& b) { return a.sequence < b.sequence; };
  size_t merged = 0;  // due_[0, merged) is in order
  for (size_t r = 0; r < dueRuns_.size(); ++r) {
    const size_t end = r + 1 < dueRuns_.size() ? dueRuns_[r + 1] : due_.size();
    if (end == dueRuns_[r]) continue;
    // Runs that already follow in order are left alone. With sequences 3 and 8 from one group and
    // 5 from the next, 8 > 5 and the merge gives 3, 5, 8.
    if (merged > 0 && due_[merged - 1].sequence > due_[dueRuns_[r]].sequence) {
      dueMerged_.resize(end);
      std::merge(due_.begin(), due_.begin() + ptrdiff_t(merged), due_.begin() + ptrdiff_t(dueRuns_[r]),
                 due_.begin() + ptrdiff_t(end), dueMerged_.begin(), byStart);
      std::copy(dueMerged_.begin(), dueMerged_.begin() + ptrdiff_t(end), due_.begin());
    }
    merged = end;
  }
}

// Every step inside a run, written without the general apply() for the kinds UI animations run
// most. A tween whose frame holds more than a step is left to the general step() (see due_).
template <TweenKind K>
void TweenRunner::stepGroup(Group& g, float gameDt, float realDt) {
  // The arrays do not grow or move during the pass (new tweens wait in pending_).
  const size_t n = g.size();
  Clock* const clocks = g.clock.data();
  const Ends* const ends = g.ends.data();
  const Target* const targets = g.target.data();
  const Write* const writes = g.write.data();
  const TweenArgs::UpdateFn* const updateFns = g.updateFn.data();
  const uint32_t* const slots = g.slot.data();
  for (size_t i = 0; i < n; ++i) {
    Clock& c = clocks[i];
    if (c.flags & kRemoved) continue;
    // The counter is read for each tween, because a function called earlier in the pass may have
    // changed the structure. While it stands still the cached pointers are used without a lookup.
    if (targets[i].resolvedAt != SceneObject::structureChanges() && !refresh(g, i, SceneObject::structureChanges())) {
      markRemoved(slots[i]);  // destroyed: its tweens end silently
      continue;
    }
    SceneObject* o = targets[i].activeObject;
    if (!o) continue;  // inactive: paused
    if constexpr (K == TweenKind::Value) {
      if ((c.flags & kSteps) && !writes[i].receiverNow) {
        markRemoved(slots[i]);  // its receiver is gone
        continue;
      }
    }
    // Writes the value at `progress` of the run, as apply() does.
    auto write = [&](float progress) __attribute__((always_inline)) {
      const Ends& e = ends[i];
      if constexpr (K == TweenKind::Scale) {
        o->setLocalScale(lerp3(e.from, e.to, ease(c.ease, progress)));
      } else if constexpr (K == TweenKind::Rotate) {
        const Vec3 v = lerp3(e.from, e.to, ease(c.ease, progress));
        if (c.flags & kLocal) o->setLocalEulerAngles(v);
        else o->setEulerAngles(v);
      } else if constexpr (K == TweenKind::Move) {
        const Vec3 v = lerp3(e.from, e.to, ease(c.ease, progress));
        if (c.flags & kLocal) o->setLocalPosition(v);
        else o->setPosition(v);
      } else if constexpr (K == TweenKind::Value) {
        if (c.flags & kSteps) {
          const Write& t = writes[i];
          const float k = ease(c.ease, progress);
          float v[4];
          for (int j = 0; j < 4; ++j) v[j] = lerpf(e.from[j], e.to[j], k);
          t.stepFn(*t.receiverNow, v);
        } else if (c.kindOfValue() == ArgKind::Float && updateFns[i]) {
          float* value = std::get_if<float>(&scratch_);
          if (!value) value = &scratch_.emplace<float>();
          *value = lerpf(e.from[0], e.to[0], ease(c.ease, progress));
          updateFns[i](scratch_);
        } else {
          // apply() handles vector and colour values and named update messages, which the branches
          // above do not cover.
          apply(slots[i], *o, progress);
        }
      } else {
        apply(slots[i], *o, progress);
      }
    };
    if (c.flags & kRunning) {
      const double runDt = double((c.flags & kRealTime) ? realDt : gameDt);
      const double elapsed = c.time + runDt;
      if (elapsed < c.duration) {
        c.time = elapsed;
        const float p = float(elapsed) * c.invDuration;
        write((c.flags & kBackward) ? 1 - p : p);
        continue;
      }
      // A run of a quiet loop without delays ends and the next begins in this frame, as step()
      // takes them: the end value is written, then the new run's value after what is left of
      // the frame (unless that is a whole run or more: step() does those).
      if ((c.flags & kRepeatsAtOnce) && c.duration > 0) {
        // Duration 1, time 0.95 and a 0.1 s frame leave 0.05 to the end, so share is 0.5 and next
        // is 0.05. A ping-pong going forward writes progress 1, flips, and writes 0.95; a plain
        // loop writes 1 and then 0.05.
        const double remaining = c.duration - c.time;
        const double share = (remaining > 0 && runDt > 0) ? std::max(0.0, 1 - remaining / runDt) : 0;
        const double next = runDt * share;
        if (next < c.duration) {
          write((c.flags & kBackward) ? 0.0f : 1.0f);
          // The function that took the end value may have stopped this tween, which must then not
          // write another value.
          if (c.flags & kRemoved) continue;
          if (c.flags & kPingPong) c.flags ^= kBackward;
          c.time = next;
          const float p = float(next) * c.invDuration;
          write((c.flags & kBackward) ? 1 - p : p);
          continue;
        }
      }
    } else if (c.time > 0 && double(gameDt) < c.time) {
      c.time -= double(gameDt);  // waiting
      continue;
    }
    // Only a quiet tween past its first start is stepped here. A first start reads the object's
    // current values and messages run component code, so those go to due_ and happen in start
    // order across the kinds.
    if ((c.flags & (kQuiet | kStarted)) == (kQuiet | kStarted)) step(slots[i], *o, gameDt, realDt);
    else due_.push_back({records_[slots[i]].sequence, slots[i]});
  }
}

// False when the object is gone. An inactive object is stored as null, which pauses its tweens
// until the structure changes again and this runs anew.
bool TweenRunner::refresh(Group& g, size_t i, uint64_t structure) const {
  const Handles& h = g.handles[i];
  SceneObject* o = engine_.resolve(h.object);
  if (!o) return false;
  g.target[i] = {o->activeInHierarchy() ? o : nullptr, structure};
  if (!g.write.empty()) g.write[i].receiverNow = h.receiver ? engine_.resolveComponent(h.receiver) : nullptr;
  return true;
}

// Advances one tween by this frame's time. A frame that ends a wait or a run spends what is left
// of it on the next state, so loops keep their timing whatever the frame length.
bool TweenRunner::step(uint32_t slot, SceneObject& o, float gameDt, float realDt) {
  const Record& r = records_[slot];
  Clock& c = groups_[int(r.kind)].clock[r.index];
  // A fraction, because the wait is in game time and the run may be in real time. With a 0.02 s
  // game frame, a 0.04 s real frame and 0.005 s left to wait, 0.75 remains and a real-time run
  // gets 0.03 s.
  double share = 1;  // part of this frame not yet spent
  // One turn begins or ends a run, so a frame ends at most 32 of them and drops the time beyond.
  // This bounds the work when runs are far shorter than the frame.
  for (int guard = 0; guard < 64 && !r.removed; ++guard) {
    if (!(c.flags & kRunning)) {
      if (c.time > 0) {  // waiting
        const double avail = double(gameDt) * share;
        if (avail < c.time) {
          c.time -= avail;
          return true;
        }
        share = std::max(0.0, share - c.time / double(gameDt));
        c.time = 0;
      }
      if (!beginRun(slot, o)) return false;
      continue;
    }
    const double runDt = double((c.flags & kRealTime) ? realDt : gameDt);
    const double avail = runDt * share;
    const double remaining = c.duration - c.time;
    if (avail < remaining) {
      c.time += avail;
      const float p = float(c.time) * c.invDuration;
      return apply(slot, o, (c.flags & kBackward) ? 1 - p : p);
    }
    share = (remaining > 0 && runDt > 0) ? std::max(0.0, share - remaining / runDt) : 0;
    const bool instant = c.duration <= 0;
    if (!endRun(slot, o)) return false;
    if (instant) return true;  // a run without duration repeats at most once per frame
  }
  return true;
}

bool TweenRunner::beginRun(uint32_t slot, SceneObject& o) {
  Record& r = records_[slot];
  Clock& c = groups_[int(r.kind)].clock[r.index];
  if (!r.started) {
    r.started = true;
    c.flags |= kStarted;
    if (!r.fromMode) captureStart(slot, o);
    // Must follow captureStart(), whose values distance() reads: 6 units at a speed of 3 last 2 s.
    if (r.extras->speed > 0) c.duration = distance(slot) / r.extras->speed;
    c.invDuration = c.duration > 0 ? float(1 / c.duration) : 0;
  }
  c.flags |= kRunning;
  c.time = 0;
  if (r.sendsStart) return send(r.extras->onStart, o, r.extras->onStart.arg);
  return true;
}

bool TweenRunner::endRun(uint32_t slot, SceneObject& o) {
  Record& r = records_[slot];
  Clock& c = groups_[int(r.kind)].clock[r.index];
  // From here time counts a wait again, so elapsed seconds left in it would be taken for a delay.
  c.time = 0;
  c.flags &= uint16_t(~kRunning);
  if (!apply(slot, o, (c.flags & kBackward) ? 0.0f : 1.0f)) return false;
  // The next state is set before "oncomplete" goes out, so the receiver sees the tween as it
  // will be (ended, or waiting for its next run) and may stop it.
  bool rewind = false;
  switch (r.loop) {
    case LoopType::none:
      markRemoved(slot);
      break;
    case LoopType::loop:
      c.time = r.loopDelay;
      rewind = true;
      break;
    case LoopType::pingPong: {
      const bool wasForward = !(c.flags & kBackward);
      c.flags ^= kBackward;
      // After a forward run the wait applies only with loopEndDelay. With a loopDelay of 2 and no
      // loopEndDelay the way back starts at once, and the next forward run 2 s after the return.
      c.time = wasForward ? (r.loopEndDelay ? r.loopDelay : 0) : r.loopDelay;
      break;
    }
  }
  if (r.sendsComplete && !send(r.extras->onComplete, o, r.extras->onComplete.arg)) return false;
  // Back at the start for the wait; without one the next run shows its start in this frame.
  if (rewind && !r.removed && c.time > 0) return apply(slot, o, 0);
  return true;
}

void TweenRunner::captureStart(uint32_t slot, SceneObject& o) {
  const Record& r = records_[slot];
  Group& g = groups_[int(r.kind)];
  Ends& e = g.ends[r.index];
  const bool local = g.clock[r.index].flags & kLocal;
  switch (r.kind) {
    case TweenKind::Scale:
    case TweenKind::PunchScale:
    case TweenKind::ShakeScale:
      store(e.from, o.localScale());
      break;
    case TweenKind::Move:
      store(e.from, local ? o.localPosition() : o.position());
      break;
    case TweenKind::Rotate: {
      Vec3 v = local ? o.localEulerAngles() : o.eulerAngles();
      store(e.from, v);
      for (int i = 0; i < 3; ++i) e.to[i] = e.from[i] + shortestTurn(e.from[i], e.to[i]);
      break;
    }
    case TweenKind::PunchRotation:
    case TweenKind::ShakeRotation:
      store(e.from, o.localEulerAngles());
      break;
    case TweenKind::Look: {
      Vec3 dir = vec3(e.to) - o.position();
      store(e.from, o.rotation());
      store(e.to, dir.lengthSquared() > 1e-12f ? Quat::lookRotation(dir) : o.rotation());
      break;
    }
    case TweenKind::Color: {
      TweenExtras& x = *r.extras;
      x.parts.clear();
      for (auto& f : ColorTargets::collect(o, x.alphaOnly, x.includeChildren)) {
        Color now = f.target->get(*f.component);
        // A fade keeps each part's own red, green and blue and takes only the alpha from the goal.
        Color goal = x.alphaOnly ? Color{now.r, now.g, now.b, x.colorGoal.a} : x.colorGoal;
        x.parts.push_back({f.component->handle(), f.target, now, goal});
      }
      break;
    }
    case TweenKind::Value:
      break;
  }
}

double TweenRunner::distance(uint32_t slot) const {
  const Record& r = records_[slot];
  const Ends& e = groups_[int(r.kind)].ends[r.index];
  switch (r.kind) {
    case TweenKind::Look:
      return angleBetween(quat(e.from), quat(e.to));
    case TweenKind::PunchScale:
    case TweenKind::ShakeScale:
    case TweenKind::PunchRotation:
    case TweenKind::ShakeRotation:
      // For punches and shakes e.to holds the strength per axis rather than an end value, so its
      // length stands for the distance.
      return vec3(e.to).length();
    case TweenKind::Color: {
      if (r.extras->parts.empty()) return 0;
      const auto& p = r.extras->parts.front();
      float d[4] = {p.to.r - p.from.r, p.to.g - p.from.g, p.to.b - p.from.b, p.to.a - p.from.a};
      return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + d[3] * d[3]);
    }
    default: {
      double s = 0;
      for (int i = 0; i < 4; ++i) s += double(e.to[i] - e.from[i]) * double(e.to[i] - e.from[i]);
      return std::sqrt(s);
    }
  }
}

// Writes the value at progress p. Only a value tween that sends a named message can return false.
// Callers pass p without easing, since punches and shakes use it raw.
bool TweenRunner::apply(uint32_t slot, SceneObject& o, float p) {
  const Record& r = records_[slot];
  Group& g = groups_[int(r.kind)];
  const size_t i = r.index;
  const Clock& c = g.clock[i];
  const Ends& e = g.ends[i];
  const bool local = c.flags & kLocal;
  switch (r.kind) {
    case TweenKind::Value: {
      const float k = ease(c.ease, p);
      if (!g.write.empty() && g.write[i].stepFn) {
        // The tweened object is still there when its receiver is gone, so the answer stays true
        // although the tween ends.
        if (!writeStep(g.handles[i].receiver, g.write[i].stepFn, e, k)) markRemoved(slot);
        return true;
      }
      // The value is written into a kept variant: no variant is made and destroyed per step.
      switch (c.kindOfValue()) {
        case ArgKind::Vec2: {
          Vec2 v{lerpf(e.from[0], e.to[0], k), lerpf(e.from[1], e.to[1], k)};
          if (auto* kept = std::get_if<Vec2>(&scratch_)) *kept = v;
          else scratch_ = v;
          break;
        }
        case ArgKind::Vec3:
          if (auto* kept = std::get_if<Vec3>(&scratch_)) *kept = lerp3(e.from, e.to, k);
          else scratch_ = lerp3(e.from, e.to, k);
          break;
        case ArgKind::Color: {
          Color v{lerpf(e.from[0], e.to[0], k), lerpf(e.from[1], e.to[1], k), lerpf(e.from[2], e.to[2], k),
                  lerpf(e.from[3], e.to[3], k)};
          if (auto* kept = std::get_if<Color>(&scratch_)) *kept = v;
          else scratch_ = v;
          break;
        }
        default:
          if (auto* kept = std::get_if<float>(&scratch_)) *kept = lerpf(e.from[0], e.to[0], k);
          else scratch_ = lerpf(e.from[0], e.to[0], k);
          break;
      }
      if (g.updateFn[i]) {
        g.updateFn[i](scratch_);
        return true;
      }
      if (!r.extras->onUpdate.empty()) return send(r.extras->onUpdate, o, scratch_);
      return true;
    }
    case TweenKind::Scale:
      o.setLocalScale(lerp3(e.from, e.to, ease(c.ease, p)));
      return true;
    case TweenKind::Move: {
      Vec3 v = lerp3(e.from, e.to, ease(c.ease, p));
      if (local) o.setLocalPosition(v);
      else o.setPosition(v);
      return true;
    }
    case TweenKind::Rotate: {
      Vec3 v = lerp3(e.from, e.to, ease(c.ease, p));
      if (local) o.setLocalEulerAngles(v);
      else o.setEulerAngles(v);
      return true;
    }
    case TweenKind::Look:
      o.setRotation(Quat::slerp(quat(e.from), quat(e.to), ease(c.ease, p)));
      return true;
    case TweenKind::PunchScale:
      // Punches add an offset to the captured start and take no ease curve; punchShape() shapes
      // the raw progress.
      o.setLocalScale(vec3(e.from) + Vec3{punchShape(e.to[0], p), punchShape(e.to[1], p), punchShape(e.to[2], p)});
      return true;
    case TweenKind::PunchRotation:
      o.setLocalEulerAngles(vec3(e.from) +
                            Vec3{punchShape(e.to[0], p), punchShape(e.to[1], p), punchShape(e.to[2], p)});
      return true;
    case TweenKind::ShakeScale:
    case TweenKind::ShakeRotation: {
      const float diminish = 1 - p;
      Vec3 v = vec3(e.from);
      if (diminish > 0)
        v += Vec3{shakeOffset(e.to[0], diminish), shakeOffset(e.to[1], diminish), shakeOffset(e.to[2], diminish)};
      if (r.kind == TweenKind::ShakeScale) o.setLocalScale(v);
      else o.setLocalEulerAngles(v);
      return true;
    }
    case TweenKind::Color: {
      const float k = ease(c.ease, p);
      for (auto& part : r.extras->parts)
        if (Component* comp = engine_.resolveComponent(part.component)) part.target->set(*comp, lerp(part.from, part.to, k));
      return true;
    }
  }
  return true;
}

// All four slots are interpolated whatever the value's width; the step function reads those it
// needs.
bool TweenRunner::writeStep(Handle receiver, TweenArgs::StepFn fn, const Ends& e, float k) {
  Component* c = engine_.resolveComponent(receiver);
  if (!c) return false;
  float v[4];
  for (int i = 0; i < 4; ++i) v[i] = lerpf(e.from[i], e.to[i], k);
  fn(*c, v);
  return true;
}

// Only the address of o is used until the handle is known to resolve to it, because o may already
// be destroyed.
bool TweenRunner::stillThere(const SceneObject& o, Handle h) const {
  const SceneObject* now = engine_.resolve(h);
  return now == &o && now->activeInHierarchy();
}

// What SceneObject::sendMessage does, with the receivers looked up once (see TweenMessage). `m`
// stays valid whatever the receivers do: an ended tween keeps its record until the pass is over.
bool TweenRunner::send(TweenMessage& m, SceneObject& o, const Variant& arg) {
  Engine& eng = engine_;
  const Handle self = o.handle();
  // `arg` (the message's own argument, or the kept value of this step) holds still while the
  // receivers run: they may stop tweens or start new ones, but none steps until the next pass.
  const Variant& value = arg;
  SceneObject* receiver = m.target.handle() ? m.target.get() : &o;
  if (receiver && receiver->activeInHierarchy()) {
    // Looked up again when the structure changed or the receiver is another object. A result
    // without receivers is kept as well, which is why lookedUp is separate from the list.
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
      if (!c || &c->type() != r.type || r.method >= r.type->methods.size()) continue;
      const MethodInfo& method = r.type->methods[r.method];
      // The usual case, an operation without argument, needs no conversion.
      if (method.arg == ArgKind::None) {
        static const Variant none;
        method.call(c, none);
        if (!eng.resolve(self)) return false;  // the call destroyed the tweened object at once
        continue;
      }
      Variant a;
      if (!coerceArg(value, method.arg, a)) {
        logError("SendMessage ", method.name, ": ", r.type->name, " takes ", argKindName(method.arg), ", not ",
                 argKindName(argKindOf(value)));
        continue;
      }
      method.call(c, a);
      if (!eng.resolve(self)) return false;
    }
  }
  // The remaining receivers are still called after one of them switched the object off; the caller
  // learns of that only here.
  return stillThere(o, self);
}

}  // namespace zelk
