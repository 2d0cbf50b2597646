#include "app/cli.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <limits>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/errors.h"
#include "app/inspect.h"
#include "app/option_checks.h"
#include "app/output.h"
#include "app/profile_command.h"
#include "app/register.h"
#include "app/run.h"
#include "app/scene_catalog.h"
#include "app/scene_lookup.h"
#include "app/types.h"
#include "app/validate.h"
#include "platform/core/parallel.h"
#include "platform/store/profile_store.h"

namespace app {
namespace {

// How long `isledrop` alone plays the default scene: the battle match's script, from the ride
// to the fight, takes a minute.
constexpr double kPlaySeconds = 60;
// More workers than this is a typing slip, not a machine.
constexpr uint64_t kMaxThreads = 256;

constexpr const char* kTraceFields = R"(Trace fields (any may end in @SCENE: read only while that scene plays):
  time, frame, scene                  the clock, the frame, the playing scene's name
  count:NAME                          live objects cloned from the template NAME
  store:KEY                           a profile-store value
  PATH/position|rotation|scale        world position, Euler angles in degrees, scale
  PATH/active|activeSelf              active in the hierarchy, the object's own flag
  PATH/Type/field                     a schema field (PATH#Type/field when PATH ends in a type's name)
  PATH/Type/enabled                   a component's enabled flag
  PATH/Animator/state|parameter:NAME  the animator's state, a parameter by name
  PATH/NavAgent/destination|pathPending|velocity
  PATH/AudioSource/isPlaying, PATH/Rigidbody/velocity)";

constexpr const char* kExitCodes =
    "Exit status: 0 success; 2 bad input (arguments, scene, input script, trace field or profile) or output\n"
    "that could not be written whole (stdout, --out, --events), with the message on stderr; 1 an internal fault.";

void inspect(const SceneCatalog& catalog, const std::string& scene, const std::string& path, std::ostream& out) {
  engine::Runtime runtime;
  const std::unique_ptr<engine::Scene> loaded = catalog.load(runtime, scene);
  if (path.empty())
    printTree(*loaded, out);
  else
    printObject(objectAt(*loaded, path), out);
}

// The default scene, as `make run` shows it.
RunOptions playOptions(const SceneCatalog& catalog, RunOptions o) {
  o.scene = catalog.defaultScene();
  o.seconds = kPlaySeconds;
  return o;
}

// Output lost on the way out (a full disk, a closed pipe) turns success into a failure.
int flushed(int code, std::ostream& out, std::ostream& err) {
  try {
    out.flush();
    requireWritten(out);
  } catch (const CommandError& e) {
    err << e.what() << '\n';
    return 2;
  }
  return code;
}

}  // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  registerTypes();

  CLI::App cli{"Plays, checks and inspects Isledrop scenes, headless and deterministic."};
  cli.fallthrough();  // the shared options may follow the subcommand too
  cli.footer(kExitCodes);
  cli.set_version_flag("--version", std::string("isledrop ") + ISLEDROP_VERSION);
  std::filesystem::path scenesDir;
  RunOptions run;
  bool json = false, details = false;
  cli.add_option("--scenes", scenesDir,
                 "Folder with the build list game.yaml (default: ./scenes, else the checkout's, found from the "
                 "executable)");
  cli.add_option("--profile", run.profile, "Profile store file (default: the player's profile)");
  cli.add_flag("--json", json, "Print the whole summary as one JSON object");
  cli.add_flag("--details", details, "Print the whole summary as a table, not only the outcome");
  cli.add_option("--events", run.events, "Write every event of the run to this file, one JSON object a line");
  uint64_t threads = engine::coreCount();
  cli.add_option("--threads", threads,
                 "Worker threads of the parallel loops (default: every core); any count gives the same run")
      ->capture_default_str()
      ->transform(wholeNumber(1, kMaxThreads));

  CLI::App* runCmd = cli.add_subcommand("run", "Step a scene headless at a fixed frame time");
  runCmd->footer(std::string("--json, --details, --events, --profile, --scenes and --threads apply here too "
                             "(see isledrop --help).\n\n") +
                 kTraceFields + "\n\n" + kExitCodes);
  runCmd->add_option("scene", run.scene, "Scene file, or a scene name from the build list")->required();
  runCmd->add_option("--seconds", run.seconds, fmt::format("Simulated seconds; a run is at most {} frames", kMaxFrames))
      ->capture_default_str()
      ->check(finiteNumber(true));
  runCmd->add_option("--fps", run.fps, "Frames per second; each frame lasts 1/fps")
      ->capture_default_str()
      ->transform(wholeNumber(1, 10000));
  runCmd->add_option("--seed", run.seed, "Seed of the random source")
      ->capture_default_str()
      ->transform(wholeNumber(0, std::numeric_limits<uint64_t>::max()));
  bool noInput = false;
  CLI::Option* inputOpt = runCmd->add_option(
      "--input", run.input, "Input script (YAML timeline); default: the one the build list pairs with the scene");
  runCmd->add_flag("--no-input", noInput, "Play without any input script")->excludes(inputOpt);
  runCmd->add_option("--trace", run.trace, "Fields to trace, comma-separated (see the list below)")
      ->delimiter(',')
      ->check(utf8Text());
  runCmd->add_option("--trace-every", run.traceEvery,
                     "Simulated seconds between trace lines; less than a frame: every frame")
      ->capture_default_str()
      ->check(finiteNumber(false));
  runCmd->add_option("--out", run.out, "Write the trace to this file instead of stdout");

  CLI::App* validateCmd = cli.add_subcommand("validate", "Load scenes and report every error");
  std::vector<std::string> toValidate;
  validateCmd->add_option("scenes", toValidate, "Scene files or build-list names")->required();

  CLI::App* inspectCmd = cli.add_subcommand("inspect", "Print a scene's object tree, or one object's components");
  std::string toInspect, objectPath;
  inspectCmd->add_option("scene", toInspect, "Scene file or build-list name")->required();
  inspectCmd->add_option("path", objectPath, "Object path, such as UI/Buttons/Jump");

  CLI::App* typesCmd =
      cli.add_subcommand("types", "List the component and record types scenes can name, or one type's fields");
  std::string typeName;
  typesCmd->add_option("type", typeName, "Type name, such as Chasing: its fields, defaults and operations");

  CLI::App* profileCmd = cli.add_subcommand("profile", "Show, read, write or erase the player's profile store");
  profileCmd->footer(
      "--profile and --json apply here too. A VALUE written as a plain whole number (42, -7) is stored as an "
      "integer, anything else as a text; --text stores it as a text. get exits 1 when the key is missing.");
  profileCmd->require_subcommand(1);
  ProfileRequest profileRequest;
  using ProfileAction = ProfileRequest::Action;
  profileCmd->add_subcommand("show", "Every key with its type and value")->callback([&] {
    profileRequest.action = ProfileAction::Show;
  });
  CLI::App* getCmd = profileCmd->add_subcommand("get", "One key's type and value");
  getCmd->add_option("key", profileRequest.key, "The key")->required();
  getCmd->callback([&] { profileRequest.action = ProfileAction::Get; });
  CLI::App* setCmd = profileCmd->add_subcommand("set", "Store a value under a key");
  setCmd->add_option("key", profileRequest.key, "The key")->required();
  setCmd->add_option("value", profileRequest.value, "The value")->required();
  setCmd->add_flag("--text", profileRequest.asText, "Store the value as a text even when it reads as a number");
  setCmd->callback([&] { profileRequest.action = ProfileAction::Set; });
  profileCmd->add_subcommand("erase", "Erase every key")->callback([&] {
    profileRequest.action = ProfileAction::Erase;
  });

  cli.require_subcommand(0, 1);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  try {
    cli.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    return flushed(cli.exit(e, out, err) == 0 ? 0 : 2, out, err);
  }

  try {
    const engine::WorkerLimit workers(threads);
    if (*typesCmd) {
      typeName.empty() ? printTypeListing(engine::types(), out) : printType(engine::types(), typeName, out);
      return flushed(0, out, err);
    }
    if (*profileCmd) {
      profileRequest.json = json;
      profileRequest.profile = run.profile;
      return runProfileCommand(profileRequest, out, err);
    }
    const SceneCatalog catalog(scenesDir);
    if (*validateCmd) return flushed(validateScenes(catalog, toValidate, out, err) ? 0 : 2, out, err);
    if (*inspectCmd) {
      inspect(catalog, toInspect, objectPath, out);
      return flushed(0, out, err);
    }
    RunOptions options = *runCmd ? run : playOptions(catalog, run);
    if (options.input.empty() && !noInput)
      if (auto input = catalog.defaultInput(options.scene)) options.input = *input;
    options.progress = &err == &std::cerr && isatty(fileno(stderr));
    const Summary summary = runScene(catalog, options, out, err);
    out << (json ? summary.json() + "\n" : details ? summary.table() : summary.outcome());
    return flushed(0, out, err);
  } catch (const CommandError& e) {
    err << e.what() << '\n';
  } catch (const engine::SceneError& e) {
    err << e.what() << '\n';
  } catch (const engine::StoreError& e) {
    err << e.what() << '\n';
  } catch (const std::exception& e) {
    err << "isledrop: " << e.what() << '\n';
    return 1;
  }
  return 2;
}

}  // namespace app
