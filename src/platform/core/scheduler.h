#pragma once
// Delayed and repeating calls of a component's operations by name, on game (scaled) time.
// Entries live in a slot table with generations; the due queue is a binary heap ordered by due
// time, then by scheduling order, so calls due at the same moment run in the order they were
// scheduled.
#include <cstdint>
#include <queue>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/type_info.h"

namespace zelk {

class Component;
class Engine;

class Scheduler {
 public:
  explicit Scheduler(Engine& e) : engine_(e) {}
  // period <= 0: a single call. Returns false when the component has no such operation.
  bool schedule(Component& c, const MethodInfo& m, double due, double period);
  void cancel(Component& c, std::string_view method);  // "" cancels all of c
  bool pending(const Component& c, std::string_view method) const;
  void runDue(double now);  // phase 5
  size_t size() const { return live_; }

 private:
  struct Entry {
    Handle owner;
    const MethodInfo* method = nullptr;
    double due = 0, period = 0;
    uint32_t generation = 1;
    bool live = false;
  };
  struct QueueItem {
    double due;
    uint64_t seq;
    uint32_t slot, generation;
    bool operator>(const QueueItem& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  void release(uint32_t slot, Component* owner);
  void push(uint32_t slot);

  Engine& engine_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  std::priority_queue<QueueItem, std::vector<QueueItem>, std::greater<>> queue_;
  uint64_t seq_ = 0;
  size_t live_ = 0;
};

// Owns every running routine; resumes them in their frame phase.
class RoutineRunner {
 public:
  explicit RoutineRunner(Engine& e) : engine_(e) {}
  ~RoutineRunner();
  uint64_t start(Component& owner, Routine r);
  void stop(uint64_t id);
  void stopAll(const Component& owner);
  bool running(uint64_t id) const;
  void resumeWaiting();   // phase 5
  void resumeEndOfFrame();  // phase 8
  size_t size() const;  // running routines

 private:
  struct Slot {
    uint64_t id = 0;
    Handle owner;
    Routine::Handle handle;
    bool resuming = false;
    bool stopRequested = false;
  };
  bool ready(const Slot& s) const;
  void resume(size_t index);
  void finish(size_t index);
  void sweep();

  Engine& engine_;
  std::vector<Slot> slots_;
  uint64_t nextId_ = 1;
  bool sweepNeeded_ = false;
};

}  // namespace zelk
