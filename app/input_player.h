#pragma once
// Plays an input script into a running scene. Every event is bound to its target before the
// scene it is for plays its first frame, so a wrong path fails the run there: events after a
// `scene: NAME` entry are for NAME, the others for whichever scene plays (bound again after
// each scene change). An event at time t is applied just before frame n = max(1, ceil(t * fps)):
// the first frame whose time (n / fps, the time since start its components see) reaches t, or,
// for an event of a scene not yet playing, before that scene's first frame. Events due in the
// same frame apply in script order.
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
  // Binds the events for the scene the run starts in. Throws InputScriptError for an event
  // whose target the scene lacks, or a `scene:` entry naming a scene the build list lacks.
  InputPlayer(const InputScript& script, engine::Scene& scene, int fps);
  // After a scene change: binds the events still to come that are for the new scene.
  void bind(engine::Scene& scene);
  // Binds only the events after `scene: NAME` entries naming this scene, so a script can be
  // checked against each of its scenes without playing it.
  void bindSection(engine::Scene& scene);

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
    size_t event;                                 // in script_.events
    std::function<void(engine::Runtime&)> apply;  // empty for a drag
    std::optional<Drag> drag;
  };

  // `where` goes after messages; `anyScene`: the events before every `scene:` entry too.
  void bind(engine::Scene& scene, const std::string& where, bool anyScene);
  void updateTouches(uint64_t frame, engine::Runtime& runtime);

  InputScript script_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  std::vector<Drag> drags_;
  bool touching_ = false;
};

}  // namespace app
