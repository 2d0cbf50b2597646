#include "app/run.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>

#include "app/input_player.h"
#include "app/progress.h"
#include "app/register.h"
#include "app/trace.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/store/profile_store.h"

namespace app {

Summary runScene(const SceneCatalog& catalog, const RunOptions& o, std::ostream& traceOut, std::ostream& progressOut) {
  engine::clearLog();  // the summary counts this run's lines only
  const std::filesystem::path file = catalog.resolve(o.scene);
  // A profile named on the command line must open (a bad one stops the run up front); the
  // player's own default profile never stops play: if it cannot be used, the game is played on
  // a profile in memory and the file is left as it is.
  engine::ProfileStore store = o.profile.empty()
                                   ? engine::ProfileStore::openOrKeepInMemory(engine::defaultProfilePath())
                                   : engine::ProfileStore(o.profile);
  engine::Runtime runtime(o.seed);
  runtime.profile = &store;
  catalog.install(runtime);

  std::unique_ptr<engine::Scene> scene = engine::loadSceneFile(runtime, file);
  InputPlayer input = o.input.empty() ? InputPlayer() : InputPlayer(loadInputScript(o.input), *scene, o.fps);
  std::optional<Trace> trace;
  if (!o.trace.empty()) trace.emplace(o.trace, *scene, o.traceEvery, o.fps);
  std::ofstream traceFile;
  if (!o.out.empty()) {
    traceFile.open(o.out);
    if (!traceFile) throw CommandError(o.out.string() + ": cannot write the trace");
  }
  std::ostream& traceStream = o.out.empty() ? traceOut : traceFile;
  const std::string sceneName = scene->name().empty() ? file.stem().string() : scene->name();
  runtime.setScene(std::move(scene));

  const auto frames = static_cast<uint64_t>(std::llround(o.seconds * o.fps));
  const float dt = 1.0f / static_cast<float>(o.fps);
  const double total = static_cast<double>(frames) / o.fps;
  Progress progress(progressOut, total, o.progress);
  const auto started = std::chrono::steady_clock::now();
  if (trace) trace->start(traceStream);
  for (uint64_t n = 1; n <= frames; ++n) {
    input.beforeFrame(n, runtime);
    runtime.frame(dt);
    if (trace) trace->afterFrame(n, traceStream);
    progress.update(static_cast<double>(n) / o.fps);
  }
  if (trace) trace->finish(frames, traceStream);
  progress.finish();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  Summary s;
  s.add("scene", sceneName);
  s.add("seed", o.seed);
  s.add("fps", o.fps);
  s.add("frames", frames);
  s.add("simulated_seconds", total, "s");
  s.add("wall_seconds", std::round(wall * 1000) / 1000, "s");
  s.add("speed", wall > 0 ? std::round(total / wall * 100) / 100 : 0.0, "x real time");
  s.add("input_events", input.applied());
  s.add("log_lines", engine::logLineCount());
  if (const engine::Scene* playing = runtime.scene()) {
    s.add("objects", playing->objectCount());
    for (SummaryProvider provider : summaryProviders()) provider(*playing, s);
  }
  return s;
}

}  // namespace app
