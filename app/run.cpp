#include "app/run.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <optional>

#include "app/event_file.h"
#include "app/file_checks.h"
#include "app/input_player.h"
#include "app/output.h"
#include "app/progress.h"
#include "app/run_recorder.h"
#include "app/trace.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/store/profile_store.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// The player as the game's own code finds it: the object tagged "Player", hidden or not (the
// battle's rider stays hidden on the plane until the exit).
engine::SceneObject* tagged(engine::SceneObject& o, std::string_view tag) {
  if (o.tag == tag) return &o;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (engine::SceneObject* hit = tagged(o.child(i), tag)) return hit;
  return nullptr;
}

engine::SceneObject* findPlayer(const engine::Scene& scene) {
  for (size_t i = 0; i < scene.rootCount(); ++i)
    if (engine::SceneObject* player = tagged(scene.root(i), "Player")) return player;
  return nullptr;
}

double rounded(double v, int perUnit) { return std::round(v * perUnit) / perUnit; }

// Wall times go only into the summary, never into traces or events.
void addRunFigures(Summary& s, const RunOptions& o, const std::string& sceneName, uint64_t frames, double wall,
                   double slowestFrame) {
  const double total = static_cast<double>(frames) / o.fps;
  s.add("scene", sceneName);
  s.add("seed", o.seed);
  s.add("fps", o.fps);
  s.add("frames", frames);
  s.add("simulated_seconds", total, "s");
  s.add("wall_seconds", rounded(wall, 1000), "s");
  s.add("speed", wall > 0 ? rounded(total / wall, 100) : 0.0, "x real time");
  s.add("slowest_frame_ms", rounded(slowestFrame * 1000, 100), "ms");
  s.addOutcome("scene", sceneName);
  s.addOutcome("simulated", fmt::format("{} s ({} frames at {} fps)", total, frames, o.fps));
}

// round(seconds * fps), refused past kMaxFrames; NaN and infinity are refused too, as they have
// no frame count.
uint64_t frameCount(const RunOptions& o) {
  const double frames = std::round(o.seconds * o.fps);
  if (!(frames >= 0 && frames <= static_cast<double>(kMaxFrames)))
    throw CommandError(fmt::format("--seconds {} at {} fps is {} frames; a run is at most {} frames", o.seconds, o.fps,
                                   frames, kMaxFrames));
  return static_cast<uint64_t>(frames);
}

// Writing the trace or the events over one of the run's own files would destroy it, and both
// into one file would interleave them. Devices (/dev/null) may be shared.
void requireSeparateOutputs(const RunOptions& o, const std::filesystem::path& scene,
                            const std::filesystem::path& profile) {
  namespace fs = std::filesystem;
  const std::pair<fs::path, const char*> files[] = {
      {scene, "the scene"}, {o.input, "the input script"}, {profile, "the profile"}, {o.out, "the --out file"}};
  std::error_code ec;
  auto where = [&](const fs::path& file) { return fs::weakly_canonical(fs::absolute(file, ec), ec); };
  auto check = [&](const fs::path& output, const char* option, size_t inputs) {
    if (output.empty() || (fs::exists(output, ec) && !fs::is_regular_file(output, ec))) return;
    for (size_t i = 0; i < inputs; ++i)
      if (!files[i].first.empty() && where(files[i].first) == where(output))
        throw CommandError(fmt::format("{} {}: that is {}; a run writes nothing over its own files", option,
                                       output.string(), files[i].second));
  };
  check(o.out, "--out", 3);
  check(o.events, "--events", 4);
}

void addSlowestFrame(Summary& s, double slowestFrame) {
  s.addOutcome("slowest frame", fmt::format("{} ms (wall time)", rounded(slowestFrame * 1000, 100)));
}

}  // namespace

Summary runScene(const SceneCatalog& catalog, const RunOptions& o, std::ostream& traceOut, std::ostream& progressOut) {
  engine::clearLog();  // the summary counts this run's lines only
  const uint64_t frames = frameCount(o);
  const std::filesystem::path file = catalog.resolve(o.scene);
  const std::filesystem::path profile = o.profile.empty() ? engine::defaultProfilePath() : o.profile;
  requireSeparateOutputs(o, file, profile);
  // A profile named on the command line must open (a bad one stops the run up front, naming the
  // cause); the player's own default profile never stops play: if it cannot be used, the game is
  // played on a profile in memory and the file is left as it is.
  if (!o.profile.empty()) requireProfileLocation(profile);
  engine::ProfileStore store =
      o.profile.empty() ? engine::ProfileStore::openOrKeepInMemory(profile) : engine::ProfileStore(profile);
  engine::Runtime runtime(o.seed);
  runtime.profile = &store;
  store.reportTo(&runtime.events());
  catalog.install(runtime);

  std::unique_ptr<engine::Scene> scene = catalog.load(runtime, o.scene);
  if (!o.input.empty()) requireReadableFile(o.input, "input script");
  InputPlayer input = o.input.empty() ? InputPlayer() : InputPlayer(loadInputScript(o.input), *scene, o.fps);
  std::optional<Trace> trace;
  if (!o.trace.empty()) trace.emplace(o.trace, *scene, o.traceEvery, o.fps);
  const std::unique_ptr<Output> traceFile = o.out.empty() ? nullptr : Output::create(o.out, "the trace");
  std::optional<EventFile> eventFile;
  std::optional<engine::ScopedListener> writing;
  if (!o.events.empty()) writing.emplace(runtime.events(), eventFile.emplace(o.events));
  std::ostream& traceStream = traceFile ? *traceFile : traceOut;
  const std::string sceneName = scene->name().empty() ? file.stem().string() : scene->name();
  RunRecorder recorder(findPlayer(*scene));
  const engine::ScopedListener recording(runtime.events(), recorder);
  runtime.setScene(std::move(scene));

  const float dt = 1.0f / static_cast<float>(o.fps);
  Progress progress(progressOut, static_cast<double>(frames) / o.fps, o.progress);
  const auto started = Clock::now();
  Clock::duration slowest{};
  if (trace) trace->start(traceStream);
  uint64_t sceneChanges = runtime.sceneChanges();
  for (uint64_t n = 1; n <= frames; ++n) {
    input.beforeFrame(n, runtime);
    const auto frameStarted = Clock::now();
    runtime.frame(dt);
    slowest = std::max(slowest, Clock::now() - frameStarted);
    if (runtime.sceneChanges() != sceneChanges) {  // the script and the trace follow into the new scene
      sceneChanges = runtime.sceneChanges();
      input.bind(*runtime.scene());
      if (trace) trace->bind(*runtime.scene());
    }
    if (trace) {
      trace->afterFrame(n, traceStream);
      requireWritten(traceStream);
    }
    if (eventFile) eventFile->check();
    progress.update(static_cast<double>(n) / o.fps);
  }
  if (trace) trace->finish(frames, traceStream);
  progress.finish();
  const double wall = std::chrono::duration<double>(Clock::now() - started).count();
  if (eventFile) eventFile->close();
  if (traceFile) traceFile->close();

  const double slowestFrame = std::chrono::duration<double>(slowest).count();
  Summary s;
  addRunFigures(s, o, sceneName, frames, wall, slowestFrame);
  s.add("input_events", input.applied());
  s.add("log_lines", engine::logLineCount());
  if (const engine::Scene* playing = runtime.scene()) s.add("objects", playing->objectCount());
  recorder.addTo(s);
  recorder.addOutcomeTo(s);
  addSlowestFrame(s, slowestFrame);
  return s;
}

}  // namespace app
