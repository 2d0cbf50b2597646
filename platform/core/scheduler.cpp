#include "platform/core/scheduler.h"

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace engine {
namespace {
// Frame times are sums of float steps; a call due at 2.0 must not slip to the next frame
// because the sum reads 1.9999999.
constexpr double kSlack = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
  for (auto& [id, r] : routines_) r.frame.destroy();
}

void Scheduler::invoke(Component& target, Name operation, double due, double repeat) {
  calls_.emplace(Key{due, nextSeq_++}, Call{&target, operation, repeat});
}

void Scheduler::cancel(const Component& target, const Name* operation) {
  std::erase_if(calls_, [&](const auto& entry) {
    const Call& c = entry.second;
    return c.target.get() == &target && (!operation || c.operation == *operation);
  });
}

bool Scheduler::isInvoking(const Component& target, Name operation) const {
  for (const auto& [key, c] : calls_)
    if (c.target.get() == &target && c.operation == operation) return true;
  return false;
}

void Scheduler::runDelayedCalls(double now) {
  const uint64_t snapshot = nextSeq_;
  while (!calls_.empty()) {
    auto it = calls_.begin();
    if (it->first.first > now + kSlack || it->first.second >= snapshot) break;
    const double due = it->first.first;
    Call call = it->second;
    calls_.erase(it);
    Component* target = call.target.get();
    if (!target) continue;  // its component is gone: the call dies with it
    if (call.repeat >= 0) calls_.emplace(Key{due + call.repeat, nextSeq_++}, call);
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
  std::vector<uint64_t> ids;
  for (const auto& [id, r] : routines_)
    if (r.owner.get() == &owner) ids.push_back(id);
  for (uint64_t id : ids) stop(RoutineHandle{id});
}

void Scheduler::destroy(uint64_t id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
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
      nextFrame_.push_back(id);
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
  while (!timed_.empty()) {
    auto it = timed_.begin();
    if (it->first.first > now + kSlack || it->first.second >= snapshot) break;
    const uint64_t id = it->second;
    timed_.erase(it);
    resume(id, now);
  }
}

void Scheduler::resumeEndOfFrame(double now) {
  std::vector<uint64_t> waiting;
  waiting.swap(endOfFrame_);
  for (uint64_t id : waiting) resume(id, now);
}

}  // namespace engine
