#pragma once
// Work over many independent items on every core. Each call for item i may write only what
// belongs to item i and read nothing another call writes, so the outcome is the same however
// the items are shared out among threads, and the same as in one thread.
//
// The loops run on the engine's own workers (parallel.cpp): a frame starts a dozen loops a few
// tens of microseconds apart, and oneTBB's workers fall asleep between them (waking them took
// 100-150 us a loop), while OpenMP's loops end in a barrier that waits for every thread, so one
// busy core held each loop for a time slice (the horde at N = 1000 went from 1 to 15-19 ms a
// frame). Ours stay awake a while after a loop, and a loop ends when its items are done,
// whichever threads did them.
#include <tbb/enumerable_thread_specific.h>

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

namespace parallel_detail {
// Calls run(context, begin, end) over [0, count) in shares of `grain` items, on the calling
// thread and on the workers that are free; returns once every item is done.
using RunRange = void (*)(void* context, size_t begin, size_t end);
void share(size_t count, size_t grain, RunRange run, void* context);
bool mayShare();  // false on a worker (a loop inside a loop runs there) or with one thread allowed
}  // namespace parallel_detail

// Calls fn(begin, end) for shares of [0, count) that together cover it once; a thread takes
// `grain` items at a time, and a count within one grain runs here, in one share, without waking
// any other thread. Sharing costs a few microseconds of the caller's time (bench/engine
// LoopOnAllCoresOrHere, 15 cores: 16 items of 0.12 us take 2.0 us here and 3.6 us shared, 64
// items 8.0 and 8.7 us), so a grain should hold about 10 us of work: a loop smaller than that is
// cheaper on the calling thread. A long loop's shares grow past the grain, to a dozen or more for each
// thread. What a thread needs for all the items of a share (its scratch) it fetches once a share.
template <class F>
void forEachShareInParallel(size_t count, size_t grain, F&& fn) {
  if (count <= grain || !parallel_detail::mayShare()) {
    if (count > 0) fn(size_t{0}, count);
    return;
  }
  using Fn = std::remove_reference_t<F>;
  parallel_detail::share(
      count, grain, [](void* context, size_t begin, size_t end) { (*static_cast<Fn*>(context))(begin, end); },
      const_cast<void*>(static_cast<const void*>(std::addressof(fn))));
}

// Calls fn(i) for every i in [0, count), shared out as above.
template <class F>
void forEachInParallel(size_t count, size_t grain, F&& fn) {
  forEachShareInParallel(count, grain, [&fn](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) fn(i);
  });
}

// The grain for a loop of `count` items that is worth sharing out from `fewestShared` items on:
// `grain` from there, below it all of them, so the loop stays on the calling thread (measure
// where waking the other threads starts to pay).
inline size_t grainFor(size_t count, size_t fewestShared, size_t grain) { return count < fewestShared ? count : grain; }

// The threads the loops use unless a WorkerLimit says otherwise: one per core this process may
// run on.
size_t coreCount();

// While it lives, the loops above use at most `threads` threads, the calling one included, so a
// run on one thread can be compared with a run on many. The command holds one for its run.
class WorkerLimit {
 public:
  explicit WorkerLimit(size_t threads);
  ~WorkerLimit();
  WorkerLimit(const WorkerLimit&) = delete;
  WorkerLimit& operator=(const WorkerLimit&) = delete;

 private:
  size_t before_;
};

// Scratch that each thread makes the first time it needs it and keeps (a query, a stack):
// `local()` is this thread's. Each keeps a native thread-local key, so `local()`, asked for by
// every agent and ray in a loop, is a key read rather than a search of a table by thread.
template <class T>
using PerThread = tbb::enumerable_thread_specific<T, tbb::cache_aligned_allocator<T>, tbb::ets_key_per_instance>;

}  // namespace engine
