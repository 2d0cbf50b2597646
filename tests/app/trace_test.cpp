/*
 * Checks app::Trace against a small fixture scene: which fields its constructor refuses, and the
 * JSON lines it writes for those it takes. A trace is built from field names, a scene, a spacing
 * in seconds and a frame rate, so 0.5 at 10 gives lines on frames 5 and 10. start writes the line
 * for frame 0, afterFrame follows each frame run, and finish adds the last frame if it has no line
 * yet. Values are read when a line is written, so a test changes the scene first and looks at the
 * text afterwards. Tests that need a single reading call finish alone.
 */
#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/trace.h"
#include "fixture.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/profile_store.h"
#include "platform/ui/widgets.h"

namespace apptest {
namespace {

// Only the constructor runs here, so a returned message proves the field was refused without a
// frame. A list that is accepted gives "no error", which matches none of the expected texts and so
// fails the case.
std::string traceError(const Fixture& f, const std::vector<std::string>& fields) {
  try {
    app::Trace(fields, f.scene, 1, 60);
  } catch (const app::TraceError& e) {
    return e.what();
  }
  return "no error";
}

TEST(Trace, ABadFieldIsNamedBeforeAnythingRuns) {
  Fixture f;
  struct Case {
    std::vector<std::string> fields;
    std::string error;
  };
  // The fixture has no profile store set, which the store:coins case relies on. The message quotes
  // the whole field as it was typed, then gives the reason.
  const Case cases[] = {
      {{"Nobody/position"}, "--trace 'Nobody/position': no object at path 'Nobody'"},
      {{"Player/Tally/count"}, "--trace 'Player/Tally/count': Tally has no field 'count'"},
      {{"Player/Button/pressed"}, "--trace 'Player/Button/pressed': 'Player' has no Button"},
      {{"Player/Tallly/total"}, "--trace 'Player/Tallly/total': unknown component type 'Tallly'"},
      {{"Player#Tally"}, "--trace 'Player#Tally': names a component but no field"},
      {{"Player"}, "--trace 'Player': not a field: give 'object/path/Type/field', 'object/path/position', 'time' or 'frame'"},
      {{"time", "Player/Tally/total", "time"}, "--trace 'time': listed twice"},
      {{"Player/Tally/parameter:Speed"}, "--trace 'Player/Tally/parameter:Speed': Tally has no reading 'parameter' that takes a name"},
      {{"UI/Animator/state"}, "--trace 'UI/Animator/state': 'UI' has no Animator"},
      {{"count"}, "--trace 'count': 'count' takes a name: 'count:NAME'"},
      {{"count:Crate"}, "--trace 'count:Crate': no template 'Crate'"},
      {{"time:now"}, "--trace 'time:now': 'time' takes no name after ':'"},
      {{"store:"}, "--trace 'store:': nothing after 'store:'"},
      {{"store:coins"}, "--trace 'store:coins': this run has no profile store"},
      {{"Player/position@"}, "--trace 'Player/position@': nothing after '@': name the scene the field is read in"},
      {{"Player/position@match"}, "--trace 'Player/position@match': no scene 'match' in the build list"},
  };
  for (const Case& c : cases) EXPECT_EQ(traceError(f, c.fields), c.error);
}

// Every reading of the table on one line, against state set by hand.
TEST(Trace, ReadsObjectsComponentsEngineStateClonesAndTheStore) {
  Fixture f;
  engine::ProfileStore store(scratchFile("profile.db", "").parent_path() / "fresh.db");
  store.setInt("coins", 40);
  store.setString("name", "remy");
  f.runtime.profile = &store;

  engine::SceneObject& ui = *f.scene.findPath("UI");
  engine::SceneObject& jump = *f.scene.findPath("UI/Buttons/Jump");
  // The parent's scale of 2 doubles Jump's local x of 1, so position reads 2 and scale reads 2:
  // both are world values.
  ui.transform().localScale = {2, 2, 2};
  jump.transform().localPosition = {1, 0, 0};
  jump.transform().setEulerAngles({0, 90, 0});
  // Switching off the ancestor leaves Jump's own flag alone, so active reads false while
  // activeSelf still reads true.
  ui.setActive(false);
  jump.getComponent<engine::Button>()->setEnabled(false);

  engine::SceneObject& rig = f.scene.createObject("Rig");
  auto& animator = rig.addComponent<engine::Animator>();
  animator.setFloat("Speed", 0.5f);
  animator.setBool("Dead", true);
  rig.addComponent<engine::AudioSource>();
  auto& body = rig.addComponent<engine::Rigidbody>();
  // With gravity on, the 0.1 s frame below would add to the fall and the velocity would no longer
  // read -2.
  body.useGravity = false;
  body.setVelocity({0, -2, 0});
  // Off any mesh: the agent keeps no path and its destination stays where it was.
  f.scene.createObject("Walker").addComponent<engine::NavAgent>().setDestination({5, 0, 5});

  // Four clones are made and one is destroyed: one alone, two on the nested line (the inner clone
  // and its copy), and the destroyed one. That leaves 3; the template itself is not counted.
  engine::SceneObject& crate = f.scene.createTemplate("Crate");
  f.scene.instantiate(crate);
  f.scene.instantiate(f.scene.instantiate(crate), &rig);  // a clone of a clone, as a child
  f.scene.destroy(f.scene.instantiate(crate));
  f.runtime.frame(0.1f);

  // Serves both as the list of fields to trace and as the values to look up in the parsed line. A
  // nullptr stands for a reading that is accepted but has no value, such as an unset parameter or
  // a key the store lacks.
  const std::vector<std::pair<std::string, nlohmann::json>> expected = {
      {"UI/Buttons/Jump/position", {2.0, 0.0, 0.0}},
      {"UI/Buttons/Jump/rotation", {0.0, 90.0, 0.0}},
      {"UI/Buttons/Jump/scale", {2.0, 2.0, 2.0}},
      {"UI/Buttons/Jump/active", false},
      {"UI/Buttons/Jump/activeSelf", true},
      {"UI/Buttons/Jump/Button/enabled", false},
      {"Player/Tally/enabled", true},
      {"Rig/Animator/parameter:Speed", 0.5},
      {"Rig/Animator/parameter:Dead", true},
      {"Rig/Animator/parameter:Never", nullptr},
      {"Rig/AudioSource/isPlaying", false},
      {"Rig/Rigidbody/velocity", {0.0, -2.0, 0.0}},
      {"Walker/NavAgent/pathPending", false},
      {"Walker/NavAgent/destination", {0.0, 0.0, 0.0}},
      {"count:Crate", 3},
      {"store:coins", 40},
      {"store:name", "remy"},
      {"store:nothing", nullptr},
      {"scene", "fixture"},
  };
  std::vector<std::string> fields;
  for (const auto& [field, value] : expected) fields.push_back(field);
  // Built after the clones were made, so the count has to include objects older than the trace.
  app::Trace trace(fields, f.scene, 1, 10);
  std::ostringstream out;
  trace.finish(1, out);
  const nlohmann::json line = nlohmann::json::parse(out.str());
  for (const auto& [field, value] : expected) {
    const nlohmann::json& got = line[field];
    // Vectors come out of transform arithmetic and are compared within 1e-4; the other values must
    // match exactly.
    if (got.is_array())
      for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i].get<double>(), value[i].get<double>(), 1e-4) << field;
    else
      EXPECT_EQ(got, value) << field;
  }
}

TEST(Trace, WritesAtEachMultipleAndAtTheEndInTheOrderGiven) {
  Fixture f;
  auto& tally = *f.scene.findPath("Player")->getComponent<Tally>();
  f.scene.findPath("UI")->transform().localPosition = {1, 2, 3};
  app::Trace trace({"Player#Tally/total", "frame", "UI/position", "Player/Tally/label", "time"}, f.scene, 0.5, 10);
  std::ostringstream out;
  trace.start(out);
  for (uint64_t frame = 1; frame <= 12; ++frame) {
    // The total carries the frame number, so a line shows which frame's state it was read from.
    tally.total = static_cast<float>(frame);
    f.runtime.frame(0.1f);
    trace.afterFrame(frame, out);
  }
  trace.finish(12, out);
  trace.finish(12, out);  // the end is written once
  const std::string line = R"("UI/position":[1.0,2.0,3.0],"Player/Tally/label":"")";
  // Frame 12 is no multiple of the spacing; its line comes from finish. The requested "frame" is
  // not repeated, as the leading column already holds it. t is exact (5 frames / 10 per second =
  // 0.5), while time is the runtime's clock, the sum of 0.1f steps, and so carries their rounding.
  EXPECT_EQ(out.str(),
            R"({"t":0.0,"frame":0,"Player#Tally/total":0.0,)" + line + R"(,"time":0.0})" "\n"
            R"({"t":0.5,"frame":5,"Player#Tally/total":5.0,)" + line + R"(,"time":0.5000000074505806})" "\n"
            R"({"t":1.0,"frame":10,"Player#Tally/total":10.0,)" + line + R"(,"time":1.0000000149011612})" "\n"
            R"({"t":1.2,"frame":12,"Player#Tally/total":12.0,)" + line + R"(,"time":1.2000000178813934})" "\n");
}

TEST(Trace, ATraceFinerThanTheFrameWritesOncePerFrame) {
  Fixture f;
  // A spacing of 0.01 s at 10 frames per second puts ten multiples inside one frame, yet a frame
  // gets one line. finish(3) adds nothing because frame 3 is already written, and without start
  // there is no line for frame 0.
  app::Trace trace({"time"}, f.scene, 0.01, 10);
  std::ostringstream out;
  for (uint64_t frame = 1; frame <= 3; ++frame) trace.afterFrame(frame, out);
  trace.finish(3, out);
  const std::string text = out.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST(Trace, AFieldOfSomethingDestroyedReadsNull) {
  Fixture f;
  // The trace is built while Player still exists, so its names resolve; the object goes away only
  // afterwards. Both keys stay in the line, with null as their value.
  app::Trace trace({"Player/Tally/total", "Player/position"}, f.scene, 1, 10);
  f.scene.destroy(*f.scene.findPath("Player"));
  f.runtime.frame(0.1f);
  std::ostringstream out;
  trace.finish(1, out);
  EXPECT_EQ(out.str(), R"({"t":0.1,"frame":1,"Player/Tally/total":null,"Player/position":null})" "\n");
}

}  // namespace
}  // namespace apptest
