/*
 * Turns an argument list into one of the subcommands `run`, `validate`, `inspect` and `types` or,
 * when none is given, a timed play of the default scene, and turns the outcome into an exit
 * status. CLI11 writes the parsed values straight into locals of runCli, which then picks the
 * branch by asking which subcommand was parsed. `types` reads only the type registry, so it is
 * served before the scene catalog is built. Exceptions from the later work end in one chain of
 * handlers, where the exception's type decides between status 2 and status 1.
 */
#include "app/cli.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/errors.h"
#include "app/inspect.h"
#include "app/register.h"
#include "app/run.h"
#include "app/scene_catalog.h"
#include "app/scene_lookup.h"
#include "app/types.h"
#include "app/validate.h"
#include "platform/store/profile_store.h"

namespace app {
namespace {

// How long `isledrop` alone plays the default scene.
constexpr double kPlaySeconds = 20;

// Shown only in the help of `run`, the subcommand that owns --trace.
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
    "Exit status: 0 success; 2 bad input (arguments, scene, input script, trace field or profile), with the\n"
    "message on stderr; 1 an internal fault.";

// An empty path selects the whole tree. The runtime is declared before the scene loaded with it,
// so it is destroyed after that scene.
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
  // `o` is the caller's copy with only scene and seconds replaced, so shared options such as
  // --profile and --events still count when no subcommand is given.
  o.scene = catalog.defaultScene();
  o.seconds = kPlaySeconds;
  return o;
}

}  // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // This comes before any scene is loaded or the type listing is printed, as both depend on the
  // registered types.
  registerTypes();

  CLI::App cli{"Plays, checks and inspects Isledrop scenes, headless and deterministic."};
  cli.fallthrough();  // the shared options may follow the subcommand too
  cli.footer(kExitCodes);
  cli.set_version_flag("--version", std::string("isledrop ") + ISLEDROP_VERSION);
  std::filesystem::path scenesDir;
  // The options below are bound to these locals by reference, so they must outlive the parse. What
  // RunOptions holds here is also what capture_default_str shows as the defaults in the help.
  RunOptions run;
  bool json = false, details = false;
  cli.add_option("--scenes", scenesDir,
                 "Folder with the build list game.yaml (default: ./scenes, else the checkout's, found from the "
                 "executable)");
  cli.add_option("--profile", run.profile, "Profile store file (default: the player's profile)");
  cli.add_flag("--json", json, "Print the whole summary as one JSON object");
  cli.add_flag("--details", details, "Print the whole summary as a table, not only the outcome");
  cli.add_option("--events", run.events, "Write every event of the run to this file, one JSON object a line");

  CLI::App* runCmd = cli.add_subcommand("run", "Step a scene headless at a fixed frame time");
  runCmd->footer(std::string("--json, --details, --events, --profile and --scenes apply here too (see isledrop --help).\n\n") +
                 kTraceFields + "\n\n" + kExitCodes);
  runCmd->add_option("scene", run.scene, "Scene file, or a scene name from the build list")->required();
  runCmd->add_option("--seconds", run.seconds, "Simulated seconds")->capture_default_str()->check(CLI::NonNegativeNumber);
  // The lower bound of 1 keeps the frame time 1/fps finite.
  runCmd->add_option("--fps", run.fps, "Frames per second; each frame lasts 1/fps")
      ->capture_default_str()
      ->check(CLI::Range(1, 10000));
  runCmd->add_option("--seed", run.seed, "Seed of the random source")->capture_default_str();
  // Only `run` can set this, so a plain `isledrop` plays the default scene with its paired input
  // script if there is one.
  bool noInput = false;
  CLI::Option* inputOpt = runCmd->add_option(
      "--input", run.input, "Input script (YAML timeline); default: the one the build list pairs with the scene");
  runCmd->add_flag("--no-input", noInput, "Play without any input script")->excludes(inputOpt);
  // The delimiter splits one argument into several fields: `time,frame` gives two.
  runCmd->add_option("--trace", run.trace, "Fields to trace, comma-separated (see the list below)")->delimiter(',');
  runCmd->add_option("--trace-every", run.traceEvery, "Simulated seconds between trace lines")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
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

  // Zero subcommands must stay allowed, since that is the default play; two in one command are
  // refused.
  cli.require_subcommand(0, 1);
  // These pointers borrow from the strings in `args`, which stay unchanged until the parse is
  // done. The parser takes the first one as the program name, not as an argument.
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  try {
    cli.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    // --help and --version also arrive here as exceptions, with exit code 0. CLI11 has a different
    // code for each kind of parse error, and all of them become 2.
    return cli.exit(e, out, err) == 0 ? 0 : 2;
  }

  try {
    if (*typesCmd) {
      typeName.empty() ? printTypeListing(engine::types(), out) : printType(engine::types(), typeName, out);
      return 0;
    }
    const SceneCatalog catalog(scenesDir);
    if (*validateCmd) return validateScenes(catalog, toValidate, out, err) ? 0 : 2;
    if (*inspectCmd) {
      inspect(catalog, toInspect, objectPath, out);
      return 0;
    }
    RunOptions options = *runCmd ? run : playOptions(catalog, run);
    // A script named with --input wins, then --no-input leaves the input empty, and only then is
    // the build list asked for the scene's own script.
    if (options.input.empty() && !noInput)
      if (auto input = catalog.defaultInput(options.scene)) options.input = *input;
    // Progress is shown only when `err` is the real std::cerr and stderr is a terminal, so a
    // redirected run or a caller's own stream gets none.
    options.progress = &err == &std::cerr && isatty(fileno(stderr));
    const Summary summary = runScene(catalog, options, out, err);
    // --json takes precedence when --details is given too.
    out << (json ? summary.json() + "\n" : details ? summary.table() : summary.outcome());
    return 0;
  } catch (const CommandError& e) {
    err << e.what() << '\n';
  } catch (const engine::SceneError& e) {
    err << e.what() << '\n';
  } catch (const engine::StoreError& e) {
    err << e.what() << '\n';
  } catch (const std::exception& e) {
    // This handler must stay last because CommandError is a std::exception too. It returns 1
    // itself, while the handlers above fall through to the 2 at the end.
    err << "isledrop: " << e.what() << '\n';
    return 1;
  }
  return 2;
}

}  // namespace app
