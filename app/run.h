#pragma once
// `isledrop run`: a scene stepped headless at a fixed frame time, driven by an input script,
// with an optional trace and event file, and a summary folded from the run's events.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/scene_catalog.h"
#include "app/summary.h"

namespace app {

struct RunOptions {
  std::string scene;  // a file, or a name in the build list
  double seconds = 10;
  int fps = 60;
  uint64_t seed = 1;
  std::filesystem::path input;     // empty: nobody touches anything
  std::vector<std::string> trace;  // empty: no trace
  double traceEvery = 1;
  std::filesystem::path out;      // the trace's file; empty: the stream given to runScene
  std::filesystem::path events;   // every event as JSON lines; empty: none written
  std::filesystem::path profile;  // empty: engine::defaultProfilePath()
  bool progress = false;          // draw the live progress line
};

// Everything is loaded and checked (scene, profile, input script, trace fields, the files to
// write) before the first frame; a problem throws CommandError, SceneError or StoreError and
// nothing runs. After a scene change the script and the trace are bound again in the new scene,
// which may throw the same way mid-run. A file that cannot be written to the end throws
// CommandError after the run.
// Frame n runs with time n / fps; the run is round(seconds * fps) frames.
Summary runScene(const SceneCatalog& catalog, const RunOptions& options, std::ostream& trace,
                 std::ostream& progress);

}  // namespace app
