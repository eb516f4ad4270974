#pragma once
// Frees large data on a worker thread. Tearing down a parsed scene file (hundreds of thousands of
// small heap blocks) costs a level load about as much as a third of parsing it; the player need
// not wait for it, so the main thread hands the data over and goes on to the level's first frame.
// The worker only runs destructors: what it is given must reference nothing the main thread still
// uses. Work still queued at exit is finished before the process ends.
#include <memory>
#include <utility>

namespace zelk {

class BackgroundRelease {
 public:
  // Destroys `data` on the worker thread, in the order given.
  template <class T>
  static void release(std::unique_ptr<T> data) {
    if (!data) return;
    enqueue(Item{data.release(), [](void* p) { delete static_cast<T*>(p); }});
  }
  // Returns when everything handed over so far has been destroyed.
  static void waitIdle();

 private:
  struct Item {
    void* data;
    void (*destroy)(void*);
  };
  static void enqueue(Item item);
};

}  // namespace zelk
