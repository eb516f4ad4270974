/*
 * Runs delayed component calls and coroutines. schedule() fills a slot in entries_ and pushes a
 * heap item carrying the slot's generation; runDue() skips items whose generation no longer
 * matches, so cancelling never has to search the heap. RoutineRunner keeps its coroutines in
 * slots_: start() runs one up to its first wait, and the two resume passes poll the recorded waits
 * and continue those that are ready. Finishing only empties a slot; sweep() removes it outside the
 * passes' loops, which keeps their indexes valid.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace zelk {

// `m` is kept by address, so it must outlive the entry. The slot also goes into the component's
// pendingCalls_, which cancel() and pending() search.
bool Scheduler::schedule(Component& c, const MethodInfo& m, double due, double period) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = uint32_t(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[slot];
  e.owner = c.handle();
  e.method = &m;
  e.due = due;
  e.period = period;
  e.live = true;
  ++live_;
  c.pendingCalls_.push_back(slot);
  push(slot);
  return true;
}

void Scheduler::push(uint32_t slot) {
  queue_.push({entries_[slot].due, seq_++, slot, entries_[slot].generation});
}

// The heap item stays behind; the raised generation makes runDue() drop it, even after the slot is
// reused. `owner` is null when the component no longer resolves.
void Scheduler::release(uint32_t slot, Component* owner) {
  Entry& e = entries_[slot];
  if (!e.live) return;
  e.live = false;
  ++e.generation;
  --live_;
  free_.push_back(slot);
  if (owner) {
    auto& v = owner->pendingCalls_;
    auto it = std::find(v.begin(), v.end(), slot);
    if (it != v.end()) {
      *it = v.back();
      v.pop_back();
    }
  }
}

void Scheduler::cancel(Component& c, std::string_view method) {
  // A copy, because release() reorders and shrinks pendingCalls_ while this loop runs.
  std::vector<uint32_t> slots = c.pendingCalls_;
  for (uint32_t s : slots)
    if (method.empty() || entries_[s].method->name == method) release(s, &c);
}

bool Scheduler::pending(const Component& c, std::string_view method) const {
  for (uint32_t s : c.pendingCalls_)
    if (method.empty() || entries_[s].method->name == method) return true;
  return false;
}

void Scheduler::runDue(double now) {
  // Calls scheduled while this runs wait for the next frame even when already due.
  const uint64_t seqLimit = seq_;
  // A repeating call that fell behind catches up, but a frame never runs it more than this.
  constexpr int kMaxCatchUp = 10000;
  int guard = 0;
  while (!queue_.empty() && queue_.top().due <= now && guard < kMaxCatchUp * 4) {
    QueueItem item = queue_.top();
    if (item.seq >= seqLimit) break;
    queue_.pop();
    Entry& e = entries_[item.slot];
    if (!e.live || e.generation != item.generation) continue;  // cancelled
    ++guard;
    Component* owner = engine_.resolveComponent(e.owner);
    if (!owner) {
      release(item.slot, nullptr);
      continue;
    }
    const MethodInfo* m = e.method;
    if (e.period > 0) {
      // Requeued before the call, so the operation can cancel its own repetition. With due 1.0,
      // period 0.5 and now 2.2 it runs for 1.0, 1.5 and 2.0, then waits for 2.5.
      e.due += e.period;
      queue_.push({e.due, item.seq, item.slot, e.generation});  // keeps its place among equals
    } else {
      // Freed before the call, so the operation may schedule itself again and pending() no longer
      // counts this one.
      release(item.slot, owner);
    }
    m->call(owner, Variant{});  // may schedule more: `e` is not used past this point
  }
}

// ----- Routines -----

RoutineRunner::~RoutineRunner() {
  for (auto& s : slots_)
    if (s.handle) s.handle.destroy();
}

uint64_t RoutineRunner::start(Component& owner, Routine r) {
  Routine::Handle h = r.release();
  if (!h) return 0;
  uint64_t id = nextId_++;
  slots_.push_back({id, owner.handle(), h});
  // Runs at once, so the routine may already have finished when the caller gets the id.
  resume(slots_.size() - 1);
  return id;
}

void RoutineRunner::stop(uint64_t id) {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].id == id && slots_[i].handle) {
      // A coroutine frame must not be destroyed while it is executing; resume() finishes it once
      // control comes back.
      if (slots_[i].resuming) slots_[i].stopRequested = true;
      else finish(i);
    }
}

void RoutineRunner::stopAll(const Component& owner) {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].owner == owner.handle() && slots_[i].handle) {
      if (slots_[i].resuming) slots_[i].stopRequested = true;
      else finish(i);
    }
}

size_t RoutineRunner::size() const {
  size_t n = 0;
  for (auto& s : slots_) n += s.handle ? 1 : 0;
  return n;
}

bool RoutineRunner::running(uint64_t id) const {
  for (auto& s : slots_)
    if (s.id == id && s.handle) return true;
  return false;
}

bool RoutineRunner::ready(const Slot& s) const {
  const RoutineWait& w = s.handle.promise().wait;
  const GameTime& t = engine_.time();
  switch (w.kind) {
    case RoutineWait::Kind::None: return true;
    // A wait set in frame 10 is ready from frame 11 on.
    case RoutineWait::Kind::NextFrame: return w.setInFrame < t.frameCount();
    case RoutineWait::Kind::EndOfFrame: return false;
    case RoutineWait::Kind::GameTime: return t.frameTime() >= w.until;
    case RoutineWait::Kind::RealTime: return t.unscaledTime() >= w.until;
    // An empty condition is never ready, whereas a missing operation counts as done.
    case RoutineWait::Kind::Condition: return w.condition && w.condition();
    case RoutineWait::Kind::Operation: return !w.operation || w.operation->isDone();
    case RoutineWait::Kind::Routine: return !running(w.routine);
  }
  return true;
}

void RoutineRunner::resume(size_t index) {
  Routine::Handle h = slots_[index].handle;
  uint64_t id = slots_[index].id;
  slots_[index].resuming = true;
  h.promise().wait = {};
  h.resume();  // may start routines (slots_ may grow) or stop this one
  // Looked up by id because growth of slots_ invalidates references; finish() leaves the slot in
  // place, so it is still found.
  auto it = std::find_if(slots_.begin(), slots_.end(), [id](const Slot& s) { return s.id == id; });
  it->resuming = false;
  if (h.done() || it->stopRequested) finish(size_t(it - slots_.begin()));
}

void RoutineRunner::finish(size_t index) {
  Slot& s = slots_[index];
  if (s.handle) s.handle.destroy();
  s.handle = nullptr;
  sweepNeeded_ = true;
}

void RoutineRunner::sweep() {
  if (!sweepNeeded_) return;
  slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.handle; }),
               slots_.end());
  sweepNeeded_ = false;
}

void RoutineRunner::resumeWaiting() {
  sweep();
  // Routines started during this pass already ran up to their first wait.
  const uint64_t idLimit = nextId_;
  // The size is read anew each round because a resumed routine can add slots. A routine waiting
  // for one in an earlier slot continues in the same pass that finishes it; for one in a later
  // slot, in the next pass.
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (!s.handle || s.id >= idLimit || s.resuming) continue;
    auto kind = s.handle.promise().wait.kind;
    if (kind == RoutineWait::Kind::EndOfFrame) continue;
    if (ready(s)) resume(i);
  }
  sweep();
}

void RoutineRunner::resumeEndOfFrame() {
  sweep();
  const uint64_t frame = engine_.time().frameCount();
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (!s.handle || s.resuming) continue;
    const RoutineWait& w = s.handle.promise().wait;
    if (w.kind == RoutineWait::Kind::EndOfFrame && w.setInFrame <= frame) resume(i);
  }
  sweep();
}

// Routine awaiting another routine.
bool RoutineId::await_ready() const noexcept {
  Engine* e = Engine::current();
  return !e || !e->routines().running(id);
}
void RoutineId::await_suspend(Routine::Handle h) const noexcept {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Routine;
  w.routine = id;
  w.setInFrame = detail::currentFrameForRoutines();
  h.promise().wait = std::move(w);
}

// The exception ends here: the coroutine goes on to its final suspend point, so the runner sees it
// as done and routines waiting for it continue.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    logError("Timed routine stopped by an exception: ", e.what());
  } catch (...) {
    logError("Timed routine stopped by an exception");
  }
}

namespace detail {
uint64_t currentFrameForRoutines() {
  Engine* e = Engine::current();
  return e ? e->time().frameCount() : 0;
}
double gameTimeForRoutines() {
  Engine* e = Engine::current();
  return e ? e->time().frameTime() : 0;
}
double realTimeForRoutines() {
  Engine* e = Engine::current();
  return e ? e->time().unscaledTime() : 0;
}
}  // namespace detail

}  // namespace zelk
