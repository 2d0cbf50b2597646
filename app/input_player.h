#pragma once
// Plays an input script into a running scene. Every event is bound to its target before the
// run starts, so a wrong path fails the run up front. An event at time t is applied just
// before frame n = max(1, ceil(t * fps)): the first frame whose time (n / fps, the time since
// start its components see) reaches t. Events due in the same frame apply in script order.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/input_script.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace app {

// The first frame whose time reaches `seconds`, counting frames from 1.
uint64_t frameAt(double seconds, int fps);

class InputPlayer {
 public:
  InputPlayer() = default;  // plays nothing
  // Throws InputScriptError for an event whose target the scene lacks.
  InputPlayer(const InputScript& script, const engine::Scene& scene, int fps);

  void beforeFrame(uint64_t frame, engine::Runtime& runtime);
  size_t applied() const { return next_; }

 private:
  // A finger moving in a straight line: Began at its first frame, Ended at its last.
  struct Drag {
    int finger;
    engine::Vec2 from, to;
    uint64_t first, last;
    engine::Vec2 previous;
  };
  struct Step {
    uint64_t frame;
    std::function<void(engine::Runtime&)> apply;  // empty for a drag
    std::optional<Drag> drag;
  };

  void updateTouches(uint64_t frame, engine::Runtime& runtime);

  std::vector<Step> steps_;
  size_t next_ = 0;
  std::vector<Drag> drags_;
  bool touching_ = false;
};

}  // namespace app
