#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the engine.
//
//   Routine BlinkMesh() {
//     for (;;) { flip(); co_await waitSeconds(0.2f); }
//   }
//   startRoutine(BlinkMesh());
//
// A routine runs at once up to its first co_await. It then waits for one of: the next frame,
// the end of the frame, seconds of game (scaled) time, seconds of real time, a condition, an
// asynchronous operation, or another routine. Waiting routines are resumed in the frame phase
// documented in engine.h. A routine dies with its component, when stopped, and when its scene
// object becomes inactive; disabling only the component leaves it running.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace zelk {

// Something that completes later: a scene load, a download.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
  virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

struct RoutineWait {
  enum class Kind { None, NextFrame, EndOfFrame, GameTime, RealTime, Condition, Operation, Routine };
  Kind kind = Kind::None;
  double until = 0;                         // GameTime / RealTime deadline
  std::function<bool()> condition;          // Condition: resume when true
  std::shared_ptr<AsyncOperation> operation;
  uint64_t routine = 0;                     // Routine: id of the routine waited for
  uint64_t setInFrame = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { reset(); h_ = o.h_; o.h_ = nullptr; }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { reset(); }
  Handle release() { Handle h = h_; h_ = nullptr; return h; }

 private:
  void reset() { if (h_) h_.destroy(); h_ = nullptr; }
  Handle h_;
};

// Identifies a started routine; 0 is none. Awaiting it waits until that routine has ended.
struct RoutineId {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

namespace detail {
uint64_t currentFrameForRoutines();
double gameTimeForRoutines();
double realTimeForRoutines();

struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    wait.setInFrame = currentFrameForRoutines();
    h.promise().wait = std::move(wait);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

namespace detail {
inline WaitAwaiter waitOf(RoutineWait::Kind k, double until = 0) {
  RoutineWait w;
  w.kind = k;
  w.until = until;
  return {std::move(w)};
}
}  // namespace detail

inline detail::WaitAwaiter nextFrame() { return detail::waitOf(RoutineWait::Kind::NextFrame); }
inline detail::WaitAwaiter endOfFrame() { return detail::waitOf(RoutineWait::Kind::EndOfFrame); }
inline detail::WaitAwaiter waitSeconds(double s) {
  return detail::waitOf(RoutineWait::Kind::GameTime, detail::gameTimeForRoutines() + s);
}
inline detail::WaitAwaiter waitRealSeconds(double s) {
  return detail::waitOf(RoutineWait::Kind::RealTime, detail::realTimeForRoutines() + s);
}
inline detail::WaitAwaiter waitUntil(std::function<bool()> cond) {
  auto a = detail::waitOf(RoutineWait::Kind::Condition);
  a.wait.condition = std::move(cond);
  return a;
}
inline detail::WaitAwaiter waitWhile(std::function<bool()> cond) {
  return waitUntil([c = std::move(cond)] { return !c(); });
}
inline detail::WaitAwaiter waitFor(std::shared_ptr<AsyncOperation> op) {
  auto a = detail::waitOf(RoutineWait::Kind::Operation);
  a.wait.operation = std::move(op);
  return a;
}

}  // namespace zelk
