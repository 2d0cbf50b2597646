#pragma once
// Work over many independent items on every core (oneTBB underneath). Each call for item i may
// write only what belongs to item i and read nothing another call writes, so the outcome is
// the same however the items are shared out among threads, and the same as in one thread.
#include <tbb/blocked_range.h>
#include <tbb/enumerable_thread_specific.h>
#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>

#include <cstddef>

namespace engine {

// Calls fn(i) for every i in [0, count); a thread takes at least `grain` items at a time, and
// a count within one grain runs here, without waking any other thread. Waking them costs some
// 5-10 us of the caller's time (bench/engine LoopOnAllCoresOrHere, 15 cores: 16 items of 0.13 us
// take 2 us here and 5 us spread, 64 items 7.6 and 9.3 us), so a grain should hold about 10 us
// of work: a loop smaller than that is cheaper on the calling thread.
template <class F>
void forEachInParallel(size_t count, size_t grain, F&& fn) {
  if (count <= grain) {
    for (size_t i = 0; i < count; ++i) fn(i);
    return;
  }
  tbb::parallel_for(tbb::blocked_range<size_t>(0, count, grain), [&](const tbb::blocked_range<size_t>& range) {
    for (size_t i = range.begin(); i != range.end(); ++i) fn(i);
  });
}

// The worker threads the loops use unless a WorkerLimit says otherwise: one per core.
inline size_t coreCount() { return static_cast<size_t>(tbb::info::default_concurrency()); }

// While it lives, the loops above use at most `threads` threads, the calling one included, so a
// run on one thread can be compared with a run on many. The command holds one for its run.
class WorkerLimit {
 public:
  explicit WorkerLimit(size_t threads) : control_(tbb::global_control::max_allowed_parallelism, threads) {}

 private:
  tbb::global_control control_;
};

// Scratch that each thread makes the first time it needs it and keeps (a query, a stack):
// `local()` is this thread's.
template <class T>
using PerThread = tbb::enumerable_thread_specific<T>;

}  // namespace engine
