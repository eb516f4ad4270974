#include "platform/core/background_release.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zelk {
namespace {

// One worker for the process, started on first use and joined when the program ends.
class Worker {
 public:
  ~Worker() {
    {
      std::lock_guard lock(m_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void push(void* data, void (*destroy)(void*)) {
    {
      std::lock_guard lock(m_);
      queue_.push_back({data, destroy});
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_all();
  }

  void waitIdle() {
    std::unique_lock lock(m_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
  }

 private:
  struct Entry {
    void* data;
    void (*destroy)(void*);
  };

  void run() {
    std::unique_lock lock(m_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping with nothing left
      Entry e = queue_.front();
      queue_.pop_front();
      busy_ = true;
      lock.unlock();
      e.destroy(e.data);
      tidyHeap();
      lock.lock();
      busy_ = false;
      if (queue_.empty()) idle_.notify_all();
    }
  }

  // The blocks just freed sit in the allocator's lists of small free blocks until something
  // merges them; left there, the main thread's next large allocation or free would pay for
  // merging them all. Merging here, on this thread, also hands whole free pages back to the
  // system.
  static void tidyHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
  }

  std::mutex m_;
  std::condition_variable wake_, idle_;
  std::deque<Entry> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

Worker& worker() {
  static Worker w;
  return w;
}

}  // namespace

void BackgroundRelease::enqueue(Item item) { worker().push(item.data, item.destroy); }

void BackgroundRelease::waitIdle() { worker().waitIdle(); }

}  // namespace zelk
