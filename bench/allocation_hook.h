#pragma once
// Counts every heap allocation of the program (replaces the global operator new): a benchmark
// reads allocations() before and after the work it counts. Include it in one source file of a
// benchmark program only.
#include <atomic>
#include <cstdlib>
#include <new>

namespace zelk::bench {
inline std::atomic<long> g_allocationCount{0};
inline long allocations() { return g_allocationCount.load(std::memory_order_relaxed); }
}  // namespace zelk::bench

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  zelk::bench::g_allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
