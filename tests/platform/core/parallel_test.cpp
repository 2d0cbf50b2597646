// The loops shared over the cores: every item once, whatever the count and the share, a loop
// inside a loop, exceptions, the limit of threads, and loops begun on several threads at once.
#include "platform/core/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(Parallel, EveryItemRunsOnceWhateverTheCountAndTheShare) {
  struct Case {
    size_t count, grain;
  };
  for (const Case c : {Case{0, 4}, {1, 4}, {4, 4}, {5, 4}, {1000, 1}, {1000, 16}, {1000, 999}, {100000, 64}}) {
    std::vector<std::atomic<int>> runs(c.count);
    forEachInParallel(c.count, c.grain, [&](size_t i) { runs[i].fetch_add(1); });
    for (size_t i = 0; i < c.count; ++i) ASSERT_EQ(runs[i].load(), 1) << "item " << i << " of " << c.count;
  }
}

TEST(Parallel, ManyShortLoopsInARowNeverRunAShareOfALoopThatIsOver) {
  // Loops of different sizes and shares one after the other: a worker that took a share of a
  // loop already over would run it with the next loop's fields, past its items or twice.
  for (int loop = 0; loop < 20000; ++loop) {
    const size_t count = 16 + static_cast<size_t>(loop % 7) * 40, grain = 1 + static_cast<size_t>(loop % 5) * 7;
    std::vector<std::atomic<int>> runs(count);
    forEachInParallel(count, grain, [&](size_t i) { runs.at(i).fetch_add(1); });
    for (size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << "loop " << loop << " item " << i;
  }
}

TEST(Parallel, ALoopInsideALoopRunsOnTheThreadThatMetIt) {
  std::vector<std::atomic<int>> runs(64 * 64);
  forEachInParallel(64, 1, [&](size_t i) {
    const std::thread::id here = std::this_thread::get_id();
    forEachInParallel(64, 1, [&](size_t j) {
      EXPECT_EQ(std::this_thread::get_id(), here);
      runs[i * 64 + j].fetch_add(1);
    });
  });
  for (const auto& r : runs) ASSERT_EQ(r.load(), 1);
}

TEST(Parallel, AnExceptionOfOneItemReachesTheCallerOnceTheOtherSharesAreDone) {
  // The share that threw stops there; the others run whole before the caller hears of it.
  std::atomic<int> done{0};
  int doneWhenCaught = -1;
  try {
    forEachInParallel(1000, 8, [&](size_t i) {
      if (i == 500) throw std::runtime_error("item 500");
      done.fetch_add(1);
    });
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "item 500");
    doneWhenCaught = done.load();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(done.load(), doneWhenCaught);
  EXPECT_GE(doneWhenCaught, 500);
  EXPECT_LT(doneWhenCaught, 1000);
  std::atomic<int> after{0};
  forEachInParallel(1000, 8, [&](size_t) { after.fetch_add(1); });
  EXPECT_EQ(after.load(), 1000);
}

TEST(Parallel, UnderALimitOfOneThreadEveryItemRunsOnTheCaller) {
  const WorkerLimit one(1);
  std::set<std::thread::id> threads;
  forEachInParallel(1000, 1, [&](size_t) { threads.insert(std::this_thread::get_id()); });
  EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(Parallel, LoopsBegunOnSeveralThreadsAtOnceEachRunWhole) {
  std::vector<std::thread> callers;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t)
    callers.emplace_back([&] {
      for (int loop = 0; loop < 200; ++loop) {
        std::vector<std::atomic<int>> runs(256);
        forEachInParallel(runs.size(), 4, [&](size_t i) { runs[i].fetch_add(1); });
        for (const auto& r : runs)
          if (r.load() != 1) wrong.fetch_add(1);
      }
    });
  for (std::thread& c : callers) c.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace engine
