#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "app/trace.h"
#include "fixture.h"

namespace apptest {
namespace {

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
  const Case cases[] = {
      {{"Nobody/position"}, "--trace 'Nobody/position': no object at path 'Nobody'"},
      {{"Player/Tally/count"}, "--trace 'Player/Tally/count': Tally has no field 'count'"},
      {{"Player/Button/pressed"}, "--trace 'Player/Button/pressed': 'Player' has no Button"},
      {{"Player/Tallly/total"}, "--trace 'Player/Tallly/total': unknown component type 'Tallly'"},
      {{"Player#Tally"}, "--trace 'Player#Tally': names a component but no field"},
      {{"Player"}, "--trace 'Player': not a field: give 'object/path/Type/field', 'object/path/position', 'time' or 'frame'"},
      {{"time", "Player/Tally/total", "time"}, "--trace 'time': listed twice"},
  };
  for (const Case& c : cases) EXPECT_EQ(traceError(f, c.fields), c.error);
}

TEST(Trace, WritesAtEachMultipleAndAtTheEndInTheOrderGiven) {
  Fixture f;
  auto& tally = *f.scene.findPath("Player")->getComponent<Tally>();
  f.scene.findPath("UI")->transform().localPosition = {1, 2, 3};
  app::Trace trace({"Player#Tally/total", "frame", "UI/position", "Player/Tally/label", "time"}, f.scene, 0.5, 10);
  std::ostringstream out;
  trace.start(out);
  for (uint64_t frame = 1; frame <= 12; ++frame) {
    tally.total = static_cast<float>(frame);
    f.runtime.frame(0.1f);
    trace.afterFrame(frame, out);
  }
  trace.finish(12, out);
  trace.finish(12, out);  // the end is written once
  const std::string line = R"("UI/position":[1.0,2.0,3.0],"Player/Tally/label":"")";
  EXPECT_EQ(out.str(),
            R"({"t":0.0,"frame":0,"Player#Tally/total":0.0,)" + line + R"(,"time":0.0})" "\n"
            R"({"t":0.5,"frame":5,"Player#Tally/total":5.0,)" + line + R"(,"time":0.5000000074505806})" "\n"
            R"({"t":1.0,"frame":10,"Player#Tally/total":10.0,)" + line + R"(,"time":1.0000000149011612})" "\n"
            R"({"t":1.2,"frame":12,"Player#Tally/total":12.0,)" + line + R"(,"time":1.2000000178813934})" "\n");
}

TEST(Trace, ATraceFinerThanTheFrameWritesOncePerFrame) {
  Fixture f;
  app::Trace trace({"time"}, f.scene, 0.01, 10);
  std::ostringstream out;
  for (uint64_t frame = 1; frame <= 3; ++frame) trace.afterFrame(frame, out);
  trace.finish(3, out);
  const std::string text = out.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST(Trace, AFieldOfSomethingDestroyedReadsNull) {
  Fixture f;
  app::Trace trace({"Player/Tally/total", "Player/position"}, f.scene, 1, 10);
  f.scene.destroy(*f.scene.findPath("Player"));
  f.runtime.frame(0.1f);
  std::ostringstream out;
  trace.finish(1, out);
  EXPECT_EQ(out.str(), R"({"t":0.1,"frame":1,"Player/Tally/total":null,"Player/position":null})" "\n");
}

}  // namespace
}  // namespace apptest
