#pragma once
// Timed routines as C++20 coroutines. A routine awaits seconds(s), nextFrame() or
// endOfFrame(); the scene's scheduler resumes it at the matching point of a frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

struct Wait {
  enum class Kind { Seconds, NextFrame, EndOfFrame };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    Wait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // The scheduler takes the coroutine frame over.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};

inline WaitAwaiter seconds(double s) { return {{Wait::Kind::Seconds, s}}; }
inline WaitAwaiter nextFrame() { return {{Wait::Kind::NextFrame, 0}}; }
inline WaitAwaiter endOfFrame() { return {{Wait::Kind::EndOfFrame, 0}}; }

// Names a started routine so it can be stopped; empty once the routine has ended.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace engine
