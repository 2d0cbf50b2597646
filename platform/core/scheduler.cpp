#include "platform/core/scheduler.h"

#include <algorithm>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace engine {
namespace {
// Frame times are sums of float steps; a call due at 2.0 must not slip to the next frame
// because the sum reads 1.9999999.
constexpr double kSlack = 1e-6;

// The next entry of `queue` a pass runs: the first due by `now` that was made before the pass
// began (the pass has run every earlier one), or end(). What runs may add earlier entries than
// those still to come; they are passed over, not stopped at, so everything due in the snapshot
// runs, in due order. When one of them comes first, the search starts after `last`, the entry
// the pass ran last, since everything before it has run.
template <class Queue>
auto nextDue(Queue& queue, double now, uint64_t snapshot, const std::optional<std::pair<double, uint64_t>>& last) {
  auto it = queue.begin();
  if (last && it != queue.end() && it->first.second >= snapshot) it = queue.upper_bound(*last);
  for (; it != queue.end() && it->first.first <= now + kSlack; ++it)
    if (it->first.second < snapshot) return it;
  return queue.end();
}

}  // namespace

Scheduler::~Scheduler() {
  for (auto& [id, r] : routines_) r.frame.destroy();
}

void Scheduler::invoke(Component& target, Name operation, double due, double repeat) {
  const Key key{due, nextSeq_++};
  enqueue(key, Call{&target, operation, repeat});
  target.pendingCalls_.push_back({operation, key});
}

// A call made now is mostly due after every one waiting (made later, for as long or later), so
// the end is the hint: the insertion then needs no search down the tree.
void Scheduler::enqueue(Key key, const Call& call) {
  if (spare_.empty()) {
    calls_.emplace_hint(calls_.end(), key, call);
    return;
  }
  spare_.key() = key;
  spare_.mapped() = call;
  calls_.insert(calls_.end(), std::move(spare_));
}

void Scheduler::dequeue(Calls::iterator it) { spare_ = calls_.extract(it); }

void Scheduler::cancel(Component& target, const Name* operation) {
  std::erase_if(target.pendingCalls_, [&](const Component::PendingCall& p) {
    if (operation && p.operation != *operation) return false;
    dequeue(calls_.find(p.key));
    return true;
  });
}

bool Scheduler::isInvoking(const Component& target, Name operation) const {
  return std::any_of(target.pendingCalls_.begin(), target.pendingCalls_.end(),
                     [&](const Component::PendingCall& p) { return p.operation == operation; });
}

void Scheduler::beginFrame() {
  nextFrame_.insert(nextFrame_.end(), parkedThisFrame_.begin(), parkedThisFrame_.end());
  parkedThisFrame_.clear();
}

void Scheduler::runDelayedCalls(double now) {
  const uint64_t snapshot = nextSeq_;
  std::optional<Key> last;
  for (;;) {
    const auto it = nextDue(calls_, now, snapshot, last);
    if (it == calls_.end()) break;
    const Key key = it->first;
    last = key;
    const Call call = it->second;
    Component* target = call.target.get();
    if (!target) {  // its component is gone: the call dies with it
      dequeue(it);
      continue;
    }
    auto& pending = target->pendingCalls_;
    auto entry = std::find_if(pending.begin(), pending.end(), [&](const auto& p) { return p.key == key; });
    if (call.repeat >= 0) {
      // Back in the queue before the call, so the call can cancel itself; the node is reused.
      entry->key = {key.first + call.repeat, nextSeq_++};
      dequeue(it);
      enqueue(entry->key, call);
    } else {
      dequeue(it);
      *entry = pending.back();  // their order means nothing
      pending.pop_back();
    }
    if (const OpInfo* op = target->type().op(call.operation))
      op->call(*target, Arg{});
    else
      log().warn("{}: no operation '{}' on {} to call", target->object().path(), call.operation.str(),
                 target->type().name);
  }
}

RoutineHandle Scheduler::start(Component& owner, Routine routine, double now) {
  Routine::Handle frame = routine.release();
  if (!frame) return {};
  const uint64_t id = nextRoutine_++;
  routines_.emplace(id, Record{frame, &owner});
  owner.routines_.push_back(id);
  resume(id, now);
  return routines_.count(id) ? RoutineHandle{id} : RoutineHandle{};
}

void Scheduler::stop(RoutineHandle handle) {
  auto it = routines_.find(handle.id);
  if (it == routines_.end()) return;
  if (it->second.running)
    it->second.stopRequested = true;  // it is on the stack: end it when it suspends
  else
    destroy(handle.id);
}

void Scheduler::stopAllOf(const Component& owner) {
  const std::vector<uint64_t> ids = owner.routines_;  // stopping one takes it off the list
  for (uint64_t id : ids) stop(RoutineHandle{id});
}

void Scheduler::destroy(uint64_t id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  if (Component* owner = it->second.owner.get()) std::erase(owner->routines_, id);
  it->second.frame.destroy();
  routines_.erase(it);
}

void Scheduler::resume(uint64_t id, double now) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  Component* owner = it->second.owner.get();
  if (!owner || !owner->object().activeInHierarchy()) {
    destroy(id);
    return;
  }
  it->second.running = true;
  it->second.frame.resume();
  it = routines_.find(id);  // the routine may have started others
  it->second.running = false;
  if (it->second.stopRequested || it->second.frame.done())
    destroy(id);
  else
    park(id, now);
}

void Scheduler::park(uint64_t id, double now) {
  const Wait& wait = routines_.at(id).frame.promise().wait;
  switch (wait.kind) {
    case Wait::Kind::Seconds:
      timed_.emplace(Key{now + wait.seconds, nextSeq_++}, id);
      break;
    case Wait::Kind::NextFrame:
      parkedThisFrame_.push_back(id);
      break;
    case Wait::Kind::EndOfFrame:
      endOfFrame_.push_back(id);
      break;
  }
}

void Scheduler::resumeRoutines(double now) {
  const uint64_t snapshot = nextSeq_;
  std::vector<uint64_t> waiting;
  waiting.swap(nextFrame_);
  for (uint64_t id : waiting) resume(id, now);
  std::optional<Key> last;
  for (;;) {
    const auto it = nextDue(timed_, now, snapshot, last);
    if (it == timed_.end()) break;
    last = it->first;
    const uint64_t id = it->second;
    timed_.erase(it);
    resume(id, now);  // a routine stopped meanwhile is gone from routines_ and is skipped
  }
}

void Scheduler::resumeEndOfFrame(double now) {
  std::vector<uint64_t> waiting;
  waiting.swap(endOfFrame_);
  for (uint64_t id : waiting) resume(id, now);
}

}  // namespace engine
