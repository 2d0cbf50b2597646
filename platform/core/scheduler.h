#pragma once
// Delayed calls by operation name and timed routines of one scene. Each pass works on a
// snapshot: what is scheduled during a pass first runs in the next one, and everything of
// the snapshot that is due runs in it, in due order. A routine waiting for the next frame
// resumes in the frame after the one it began waiting in.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/name.h"
#include "platform/core/routine.h"

namespace engine {

class Component;

class Scheduler {
 public:
  ~Scheduler();

  void invoke(Component& target, Name operation, double due, double repeat);
  void cancel(Component& target, const Name* operation);
  bool isInvoking(const Component& target, Name operation) const;

  RoutineHandle start(Component& owner, Routine routine, double now);
  void stop(RoutineHandle handle);
  void stopAllOf(const Component& owner);

  // Frame steps: the frame's beginning, delayed calls due by `now`, then routines due; and
  // the end-of-frame wait.
  void beginFrame();
  void runDelayedCalls(double now);
  void resumeRoutines(double now);
  void resumeEndOfFrame(double now);

  size_t pendingCalls() const { return calls_.size(); }
  size_t runningRoutines() const { return routines_.size(); }

 private:
  using Key = std::pair<double, uint64_t>;  // due time, then scheduling order
  struct Call {
    Ref<Component> target;
    Name operation;
    double repeat;  // < 0: once
  };
  struct Record {
    Routine::Handle frame;
    Ref<Component> owner;
    bool running = false;
    bool stopRequested = false;
  };

  using Calls = std::map<Key, Call>;
  // Into the queue, on the spare node when there is one.
  void enqueue(Key key, const Call& call);
  // Out of the queue; the node is kept as the spare.
  void dequeue(Calls::iterator it);

  void resume(uint64_t id, double now);
  void park(uint64_t id, double now);
  void destroy(uint64_t id);

  Calls calls_;
  // The node of the last call that left the queue: a tick that invokes itself again takes it
  // back, so it allocates nothing.
  Calls::node_type spare_;
  std::map<uint64_t, Record> routines_;
  std::map<Key, uint64_t> timed_;
  std::vector<uint64_t> nextFrame_;        // waiting since an earlier frame: resumed in this one
  std::vector<uint64_t> parkedThisFrame_;  // began waiting in this frame: resumed in the next
  std::vector<uint64_t> endOfFrame_;
  uint64_t nextSeq_ = 1;
  uint64_t nextRoutine_ = 1;
};

}  // namespace engine
