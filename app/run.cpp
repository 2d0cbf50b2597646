/*
 * Steps a scene for a fixed number of frames and returns a summary of the run. Setup loads the
 * scene, input script and profile and opens the files, then attaches listeners to the runtime's
 * events before handing the scene over. Each frame applies input, steps the runtime, binds again
 * after a scene change, then samples the trace. Once the loop ends, the files are closed and
 * checked before the summary is built, so a failed write yields no summary.
 */
#include "app/run.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>

#include "app/event_file.h"
#include "app/input_player.h"
#include "app/progress.h"
#include "app/run_recorder.h"
#include "app/trace.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/store/profile_store.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// The player as the game's own code finds it: the object tagged "Player".
std::string playerPath(const engine::Scene& scene) {
  const engine::SceneObject* player = scene.findWithTag("Player");
  return player ? player->path() : std::string();
}

// `perUnit` sets the precision: rounded(2.3456, 100) gives 2.35, and 1000 keeps three decimals.
double rounded(double v, int perUnit) { return std::round(v * perUnit) / perUnit; }

// Wall times go only into the summary, never into traces or events.
void addRunFigures(Summary& s, const RunOptions& o, const std::string& sceneName, uint64_t frames, double wall,
                   double slowestFrame) {
  // Derived from the frames actually run, not the seconds asked for: 1.01 s at 60 fps becomes 61
  // frames, about 1.0167 s.
  const double total = static_cast<double>(frames) / o.fps;
  s.add("scene", sceneName);
  s.add("seed", o.seed);
  s.add("fps", o.fps);
  s.add("frames", frames);
  s.add("simulated_seconds", total, "s");
  s.add("wall_seconds", rounded(wall, 1000), "s");
  // 10 simulated seconds in 0.4 of wall time give 25; the test avoids dividing by zero.
  s.add("speed", wall > 0 ? rounded(total / wall, 100) : 0.0, "x real time");
  s.add("slowest_frame_ms", rounded(slowestFrame * 1000, 100), "ms");
  s.addOutcome("scene", sceneName);
  s.addOutcome("simulated", fmt::format("{} s ({} frames at {} fps)", total, frames, o.fps));
}

void addSlowestFrame(Summary& s, double slowestFrame) {
  s.addOutcome("slowest frame", fmt::format("{} ms (wall time)", rounded(slowestFrame * 1000, 100)));
}

}  // namespace

Summary runScene(const SceneCatalog& catalog, const RunOptions& o, std::ostream& traceOut, std::ostream& progressOut) {
  engine::clearLog();  // the summary counts this run's lines only
  const std::filesystem::path file = catalog.resolve(o.scene);
  // Declared before the runtime, which is given its address, so the store is destroyed after it.
  engine::ProfileStore store(o.profile.empty() ? engine::defaultProfilePath() : o.profile);
  engine::Runtime runtime(o.seed);
  runtime.profile = &store;
  store.reportTo(&runtime.events());
  catalog.install(runtime);

  std::unique_ptr<engine::Scene> scene = catalog.load(runtime, o.scene);
  InputPlayer input = o.input.empty() ? InputPlayer() : InputPlayer(loadInputScript(o.input), *scene, o.fps);
  std::optional<Trace> trace;
  if (!o.trace.empty()) trace.emplace(o.trace, *scene, o.traceEvery, o.fps);
  std::ofstream traceFile;
  if (!o.out.empty()) {
    traceFile.open(o.out);
    if (!traceFile) throw CommandError(o.out.string() + ": cannot write the trace");
  }
  std::optional<EventFile> eventFile;
  // Declared after `eventFile`, so the listener is destroyed before the file it was given.
  std::optional<engine::ScopedListener> writing;
  if (!o.events.empty()) writing.emplace(runtime.events(), eventFile.emplace(o.events));
  std::ostream& traceStream = o.out.empty() ? traceOut : traceFile;
  // Read before the scene is moved away below; it names the starting scene even if the run ends in
  // another.
  const std::string sceneName = scene->name().empty() ? file.stem().string() : scene->name();
  RunRecorder recorder(playerPath(*scene));
  // Attached before setScene(), so events raised while the scene is being set are recorded too.
  const engine::ScopedListener recording(runtime.events(), recorder);
  runtime.setScene(std::move(scene));

  const auto frames = static_cast<uint64_t>(std::llround(o.seconds * o.fps));
  const float dt = 1.0f / static_cast<float>(o.fps);
  Progress progress(progressOut, static_cast<double>(frames) / o.fps, o.progress);
  const auto started = Clock::now();
  Clock::duration slowest{};
  if (trace) trace->start(traceStream);
  // Read after setScene(), so setting the first scene is not mistaken for a change during the run.
  uint64_t sceneChanges = runtime.sceneChanges();
  for (uint64_t n = 1; n <= frames; ++n) {
    input.beforeFrame(n, runtime);
    const auto frameStarted = Clock::now();
    runtime.frame(dt);
    // Times the runtime's step alone; input, trace and progress count only towards `wall`.
    slowest = std::max(slowest, Clock::now() - frameStarted);
    // Binding comes before afterFrame(), so this frame's trace sample is taken from the new scene.
    // Several changes within one frame lead to a single bind, to the scene that is current at its
    // end.
    if (runtime.sceneChanges() != sceneChanges) {  // the script and the trace follow into the new scene
      sceneChanges = runtime.sceneChanges();
      input.bind(*runtime.scene());
      if (trace) trace->bind(*runtime.scene());
    }
    if (trace) trace->afterFrame(n, traceStream);
    if (eventFile) eventFile->check();
    progress.update(static_cast<double>(n) / o.fps);
  }
  if (trace) trace->finish(frames, traceStream);
  progress.finish();
  const double wall = std::chrono::duration<double>(Clock::now() - started).count();
  if (eventFile) eventFile->close();
  if (traceFile.is_open()) {
    // close() flushes what is still buffered, so a full disk may show only here; the stream must
    // be tested after it.
    traceFile.close();
    if (!traceFile) throw CommandError(o.out.string() + ": writing the trace failed; the file is incomplete");
  }

  const double slowestFrame = std::chrono::duration<double>(slowest).count();
  Summary s;
  addRunFigures(s, o, sceneName, frames, wall, slowestFrame);
  s.add("input_events", input.applied());
  s.add("log_lines", engine::logLineCount());
  // Counts the scene playing at the end, which may not be the one named in the summary.
  if (const engine::Scene* playing = runtime.scene()) s.add("objects", playing->objectCount());
  recorder.addTo(s);
  recorder.addOutcomeTo(s);
  addSlowestFrame(s, slowestFrame);
  return s;
}

}  // namespace app
