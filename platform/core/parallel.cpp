// The workers behind forEachInParallel: one thread per core but the caller's. Each takes shares
// of the loop in hand and, once it is over, watches for the next one for a while before it
// sleeps, so the loops of one frame find them awake.
#include "platform/core/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace engine {
namespace parallel_detail {
namespace {

using Clock = std::chrono::steady_clock;

// How long a worker watches after a loop: long enough to span the longest stretch a frame runs
// alone between two loops (the horde of 10 000: about 1.5 ms of game code), so its loops wake
// nobody (10.8 ms a frame against 12.0 with 0.3 ms, where the wakes took 6% of the calling
// thread); an idle game has its cores back soon after.
constexpr auto kAwake = std::chrono::milliseconds(2);
constexpr size_t kSharesAThread = 16;  // a long loop's shares a thread: the last ones end close together
constexpr int kWatchesAClockRead = 64;

constexpr uint32_t kPreparing = UINT32_MAX;  // the share of a loop whose fields are being written

std::atomic<size_t> threadLimit{0};  // 0: one thread per core
thread_local bool inLoop = false;    // a worker, or a caller taking its own shares

void pause() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

// The loop in hand. Its shares are dealt out in one block for each thread that joins in, in
// order, and each thread takes the shares of its own block before it helps with the others': a
// frame's loops go over the same agents, colliders and rays in the same order, so each thread
// finds most of its items' memory where its last loop left it, in its own core's caches.
//
// `announced_` holds the loop's number (high half) and whether its fields are being written
// (low half). Each block's `claim` holds the loop's number and the block's next share: a thread
// takes a share by moving it on, which fails once a later loop has begun, so a worker that
// wakes late never runs a share of a loop that is over. The blocks are closed (their number
// moves on, with no share to take) before the loop's fields are written and opened after, so a
// share taken proves the fields read before taking it were that loop's.
class Pool {
 public:
  explicit Pool(size_t workers) : blocks_(workers + 1) {
    for (size_t id = 0; id < workers; ++id) workers_.emplace_back([this, id] { work(id); });
  }

  ~Pool() {
    stopping_.store(true);
    wake();
    for (std::thread& t : workers_) t.join();
  }

  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  void run(size_t count, size_t grain, RunRange fn, void* context) {
    const std::lock_guard one(caller_);  // loops begun on other threads wait their turn
    const uint32_t loop = ++loop_;
    announced_.store(uint64_t{loop} << 32 | kPreparing);
    for (Block& b : blocks_) b.claim.exchange(uint64_t{loop} << 32 | kPreparing, std::memory_order_acq_rel);
    const size_t limit = threadLimit.load();
    const size_t threads = std::min(workers_.size() + 1, limit ? limit : coreCount());
    // Shares of at least a grain; a long loop's grow, as each costs the threads a word they share.
    grain = std::max(grain, count / (threads * kSharesAThread));
    const size_t shares = (count + grain - 1) / grain;
    const size_t taking = std::min(threads, shares);  // threads, and blocks of shares
    fn_.store(fn, std::memory_order_relaxed);
    context_.store(context, std::memory_order_relaxed);
    count_.store(count, std::memory_order_relaxed);
    grain_.store(grain, std::memory_order_relaxed);
    shares_.store(shares, std::memory_order_relaxed);
    blockCount_.store(taking, std::memory_order_relaxed);
    done_.store(0, std::memory_order_relaxed);
    failed_ = nullptr;
    for (size_t b = 0; b < taking; ++b) blocks_[b].claim.store(uint64_t{loop} << 32);
    announced_.store(uint64_t{loop} << 32);
    if (sleeping_.load() > 0) wake();
    inLoop = true;
    helpWith(loop, 0);
    inLoop = false;
    while (done_.load(std::memory_order_acquire) < count) pause();
    if (failed_) std::rethrow_exception(failed_);
  }

 private:
  struct alignas(64) Block {
    std::atomic<uint64_t> claim{0};
  };

  void wake() {
    signal_.fetch_add(1);
    signal_.notify_all();
  }

  // Takes the next share of block `block` of loop `loop`, if the loop is still in hand and the
  // block has one left.
  bool takeShare(uint32_t loop, size_t block, size_t& begin, size_t& end, RunRange& fn, void*& context) {
    std::atomic<uint64_t>& claim = blocks_[block].claim;
    uint64_t c = claim.load(std::memory_order_acquire);
    for (;;) {
      if (static_cast<uint32_t>(c >> 32) != loop) return false;
      const size_t shares = shares_.load(std::memory_order_relaxed);
      const size_t blocks = blockCount_.load(std::memory_order_relaxed);
      const size_t share = block * shares / blocks + static_cast<uint32_t>(c);
      if (share >= (block + 1) * shares / blocks) return false;
      const size_t grain = grain_.load(std::memory_order_relaxed);
      const size_t count = count_.load(std::memory_order_relaxed);
      fn = fn_.load(std::memory_order_relaxed);
      context = context_.load(std::memory_order_relaxed);
      if (claim.compare_exchange_weak(c, c + 1, std::memory_order_acq_rel, std::memory_order_acquire)) {
        begin = share * grain;
        end = std::min(count, begin + grain);
        return true;
      }
    }
  }

  // Thread `own` (the caller 0, worker i i + 1) takes its own block's shares, then the others'.
  void helpWith(uint32_t loop, size_t own) {
    const size_t blocks = blockCount_.load(std::memory_order_relaxed);
    for (size_t k = 0; k < blocks; ++k) {
      const size_t block = (own + k) % blocks;
      size_t begin = 0, end = 0;
      RunRange fn = nullptr;
      void* context = nullptr;
      while (takeShare(loop, block, begin, end, fn, context)) {
        try {
          fn(context, begin, end);
        } catch (...) {
          const std::lock_guard one(failing_);
          if (!failed_) failed_ = std::current_exception();
        }
        done_.fetch_add(end - begin, std::memory_order_acq_rel);
      }
    }
  }

  void work(size_t id) {
    inLoop = true;  // a loop inside a share runs on the worker itself
    uint32_t seen = 0;
    auto idleSince = Clock::now();
    for (int watches = 0; !stopping_.load(std::memory_order_relaxed); ++watches) {
      const uint64_t a = announced_.load(std::memory_order_acquire);
      const auto loop = static_cast<uint32_t>(a >> 32);
      if (loop != seen && static_cast<uint32_t>(a) != kPreparing) {
        seen = loop;
        if (id + 1 < blockCount_.load(std::memory_order_relaxed)) helpWith(loop, id + 1);
        idleSince = Clock::now();
      } else if (watches % kWatchesAClockRead != 0 || Clock::now() - idleSince < kAwake) {
        pause();
      } else {
        sleepUntilALoop(seen);
        idleSince = Clock::now();
      }
    }
  }

  // Sleeps unless a loop after `seen` has begun; the caller wakes the sleepers of each loop.
  void sleepUntilALoop(uint32_t seen) {
    sleeping_.fetch_add(1);
    const uint32_t signal = signal_.load();
    if (static_cast<uint32_t>(announced_.load() >> 32) == seen && !stopping_.load()) signal_.wait(signal);
    sleeping_.fetch_sub(1);
  }

  std::mutex caller_;
  uint32_t loop_ = 0;  // the last loop's number, under caller_
  alignas(64) std::atomic<uint64_t> announced_{0};
  std::vector<Block> blocks_;                // the loop's shares, a block for each thread that joins in
  alignas(64) std::atomic<size_t> done_{0};  // items of the loop in hand done
  alignas(64) std::atomic<uint32_t> signal_{0};
  std::atomic<RunRange> fn_{nullptr};
  std::atomic<void*> context_{nullptr};
  std::atomic<size_t> count_{0};
  std::atomic<size_t> grain_{1};
  std::atomic<size_t> shares_{0};
  std::atomic<size_t> blockCount_{0};  // threads joining in the loop in hand: the caller and workers 0 .. n - 2
  std::atomic<int> sleeping_{0};
  std::atomic<bool> stopping_{false};
  std::mutex failing_;
  std::exception_ptr failed_;  // the first exception a share of the loop in hand threw
  std::vector<std::thread> workers_;
};

Pool& pool() {
  static Pool workers(coreCount() - 1);
  return workers;
}

}  // namespace

void share(size_t count, size_t grain, RunRange run, void* context) {
  pool().run(count, std::max<size_t>(grain, 1), run, context);
}

bool mayShare() { return !inLoop && threadLimit.load(std::memory_order_relaxed) != 1 && coreCount() > 1; }

}  // namespace parallel_detail

size_t coreCount() {
  static const size_t cores = [] {
    cpu_set_t set;
    CPU_ZERO(&set);
    const int allowed = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    return static_cast<size_t>(std::max(1, allowed ? allowed : static_cast<int>(std::thread::hardware_concurrency())));
  }();
  return cores;
}

WorkerLimit::WorkerLimit(size_t threads)
    : before_(parallel_detail::threadLimit.exchange(std::max<size_t>(threads, 1))) {}

WorkerLimit::~WorkerLimit() { parallel_detail::threadLimit.store(before_); }

}  // namespace engine
