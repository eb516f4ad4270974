#pragma once
// Identity of a CPU-side resource the renderer mirrors on the GPU (mesh, texture, render target).
// Every instance, copies included, gets its own id; when it dies the active renderer is told so it
// can free the GPU copy at once instead of keeping it keyed by a pointer that may be reused.
#include <cstdint>
#include <functional>

namespace zelk {

class GpuResourceId {
 public:
  GpuResourceId();
  GpuResourceId(const GpuResourceId&) : GpuResourceId() {}
  GpuResourceId& operator=(const GpuResourceId&) { return *this; }
  ~GpuResourceId();
  uint64_t value() const { return value_; }

  // Set by the active GPU backend; called with the id of every resource that dies.
  static std::function<void(uint64_t)>& releaseHook();

 private:
  uint64_t value_;
};

}  // namespace zelk
