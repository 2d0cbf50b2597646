// The event stream: what a listener receives, what a report costs with nobody listening, and
// the shortest float text every JSON output of the engine uses.
#include "platform/core/events.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "core_types.h"
#include "platform/core/field_json.h"

namespace coretest {
namespace {

constexpr std::string_view kPing = "ping";

// Stores a copy of each event, so a test can read them after report has returned.
struct Collected : EventListener {
  std::vector<Event> events;
  void onEvent(const Event& event) override { events.push_back(event); }
};

TEST(Events, AListenerGetsEachReportStampedWithTheFrameAndItsFieldsByName) {
  World w;
  SceneObject& gun = w.scene().createObject("Gun", &w.scene().createObject("remy"));
  Recorder& source = gun.addComponent<Recorder>();
  SceneObject& ghost = w.scene().createObject("ghost");
  // The reference is taken while ghost is alive. Destruction waits for the end of a frame, so it
  // is the frames run below that empty the reference before the report is made.
  const Ref<SceneObject> gone = &ghost;
  w.scene().destroy(ghost);
  Collected first, second;
  w.runtime.events().listen(first);
  w.runtime.events().listen(second);
  // Three frames of 0.02 s give the stamps checked below: frame 3 and time 0.06.
  w.frames(3);
  const std::string weapon = "M4A1";
  // One field for each kind of value a report can be given here. The cast gives the null pointer
  // its object type, which a bare nullptr would not carry.
  report(source, kPing,
         {{"weapon", weapon},
          {"shooter", gun.parent()},
          {"nobody", static_cast<SceneObject*>(nullptr)},
          {"by", Ref<SceneObject>(gun.parent())},
          {"gone", gone},
          {"pellets", 9},
          {"damage", 0.9f},
          {"head", true}});

  ASSERT_EQ(first.events.size(), 1u);
  const Event& e = first.events[0];
  EXPECT_EQ(e.kind, kPing);
  EXPECT_EQ(e.object, "remy/Gun");
  EXPECT_EQ(e.frame, 3u);
  EXPECT_FLOAT_EQ(e.time, 0.06f);
  EXPECT_EQ(e.text("weapon"), "M4A1");
  EXPECT_EQ(e.text("shooter"), "remy") << "an object reaches the listener as its path";
  EXPECT_EQ(e.text("nobody"), "");
  EXPECT_EQ(e.text("by"), "remy") << "a reference is looked up when it is delivered";
  EXPECT_EQ(e.text("gone"), "") << "a reference to something destroyed gives an empty path";
  EXPECT_EQ(e.number("pellets"), 9);
  EXPECT_FLOAT_EQ(static_cast<float>(e.number("damage")), 0.9f);
  EXPECT_TRUE(e.flag("head"));
  EXPECT_EQ(e.text("pellets"), "") << "a field of another type reads as empty";
  EXPECT_EQ(e.number("missing"), 0);
  // The stamps come first, then the fields in the order they were reported. The float prints as
  // 0.9; widened to double and printed in full it would read 0.8999999761581421.
  EXPECT_EQ(eventToJson(e).dump(),
            R"({"t":0.06,"frame":3,"kind":"ping","object":"remy/Gun","weapon":"M4A1","shooter":"remy",)"
            R"("nobody":"","by":"remy","gone":"","pellets":9,"damage":0.9,"head":true})");
  EXPECT_EQ(second.events.size(), 1u) << "every listener hears it";

  w.runtime.events().stopListening(first);
  report(source, kPing);
  EXPECT_EQ(first.events.size(), 1u);
  EXPECT_EQ(second.events.size(), 2u);
}

TEST(Events, WithNobodyListeningAReportBuildsNothing) {
  World w;
  // Names of this length do not fit the small buffer inside common std::string implementations, so
  // building the path would need the heap and show in the count. The 100-character text below
  // serves the same end.
  SceneObject& deep =
      w.scene().createObject("a rather long name for a leaf", &w.scene().createObject("a rather long name for a root"));
  Recorder& source = deep.addComponent<Recorder>();
  const std::string text(100, 'x');
  // Counting starts only after the scene, the component and the text exist, so that their own
  // allocations stay out of the result.
  startCountingAllocations();
  for (int i = 0; i < 100; ++i) report(source, kPing, {{"text", text}, {"at", &deep}, {"n", i}});
  EXPECT_EQ(stopCountingAllocations(), 0) << "no path, text or field list is made for nobody";

  // Declared outside the inner scope, because it is read again after the listener has been
  // removed.
  Collected heard;
  {
    const ScopedListener listening(w.runtime.events(), heard);
    startCountingAllocations();
    report(source, kPing, {{"text", text}});
    EXPECT_GT(stopCountingAllocations(), 0) << "the counter sees what a listener costs";
  }
  report(source, kPing);
  EXPECT_EQ(heard.events.size(), 1u) << "a scoped listener stops with its scope";
}

TEST(Events, SettingASceneIsReported) {
  World w;
  Collected heard;
  // The World constructor has already set a scene of its own. Listening from here on leaves just
  // the change to "arena" to be heard.
  const ScopedListener listening(w.runtime.events(), heard);
  w.runtime.setScene(std::make_unique<Scene>(w.runtime, "arena"));
  ASSERT_EQ(heard.events.size(), 1u);
  EXPECT_EQ(heard.events[0].kind, event::sceneChange);
  EXPECT_EQ(heard.events[0].text("scene"), "arena");
  // No component is the source of a scene change, so the object path is empty.
  EXPECT_EQ(heard.events[0].object, "");
}

// Each float prints as its own shortest digits and reads back as the same float.
TEST(FloatText, IsTheShortestThatReadsBackAsTheSameFloat) {
  // The cases cover both exponent signs, a whole number that keeps its ".0", and negative zero.
  // One third needs eight digits: 0.3333333 would read back as a neighbouring float.
  const std::pair<float, std::string> cases[] = {
      {0.9f, "0.9"},   {1e-7f, "1e-07"}, {3.4e38f, "3.4e+38"},     {100.0f, "100.0"},
      {-0.0f, "-0.0"}, {0.1f, "0.1"},    {1.0f / 3, "0.33333334"},
  };
  for (const auto& [value, text] : cases) {
    const std::string printed = floatToJson(value).dump();
    EXPECT_EQ(printed, text) << value;
    float back = 0;
    std::from_chars(printed.data(), printed.data() + printed.size(), back);
    EXPECT_EQ(back, value) << printed;
    // Negative zero equals positive zero under ==, so the comparison above would let a lost sign
    // through.
    EXPECT_EQ(std::signbit(back), std::signbit(value)) << printed;
  }
  EXPECT_TRUE(floatToJson(std::numeric_limits<float>::infinity()).is_null()) << "JSON has no infinity";
  // The type description and the address are passed separately, so the two have to agree on what v
  // is.
  const FieldType vec3 = fieldTypeOf<Vec3>();
  const Vec3 v{0.9f, -0.1f, 2.5f};
  EXPECT_EQ(fieldToJson(vec3, &v).dump(), "[0.9,-0.1,2.5]") << "vectors too, as traces print positions";
}

}  // namespace
}  // namespace coretest
