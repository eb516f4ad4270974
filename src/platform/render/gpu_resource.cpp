/*
 * Hands out ids from one atomic counter that starts at 1, and passes a dying id to the hook if
 * set.
 */
#include "platform/render/gpu_resource.h"

#include <atomic>

namespace zelk {

namespace {
std::atomic<uint64_t> g_next{1};
}

GpuResourceId::GpuResourceId() : value_(g_next++) {}

GpuResourceId::~GpuResourceId() {
  if (auto& hook = releaseHook()) hook(value_);
}

std::function<void(uint64_t)>& GpuResourceId::releaseHook() {
  static std::function<void(uint64_t)> hook;
  return hook;
}

}  // namespace zelk
