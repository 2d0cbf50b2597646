// Replaces the global operator new for this test program. Kept in its own file so the
// compiler never sees a replaced delete inlined next to a new expression.
#include "alloc_counter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

// Out of line, so a debugger can stop on it to see who allocated.
[[gnu::noinline]] void counted() { ++allocations; }

void* countingAlloc(size_t size) {
  if (counting) counted();
  return std::malloc(size);
}
void plainFree(void* p) { std::free(p); }

}  // namespace

void* operator new(size_t size) {
  if (counting) counted();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace phystest {

void startCountingAllocations() {
  // Bullet allocates through malloc and free by default, so swapping in ours is seamless.
  btAlignedAllocSetCustom(countingAlloc, plainFree);
  allocations = 0;
  counting = true;
}

int stopCountingAllocations() {
  counting = false;
  return allocations;
}

}  // namespace phystest
