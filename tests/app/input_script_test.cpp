/*
 * Checks timed input scripts from text to effect. parseInputScript turns YAML into events, an
 * InputPlayer binds those events to a loaded scene in its constructor, and beforeFrame applies the
 * ones that are due before the runtime runs that frame. The two error tables compare whole
 * messages, including line and column, so rewording a message or moving its position fails a row.
 * The playing tests mostly run at 10 frames per second, where 0.1 s is one frame and due times are
 * easy to follow.
 */
#include <limits>

#include <gtest/gtest.h>

#include "app/input_player.h"
#include "app/input_script.h"
#include "fixture.h"
#include "platform/ui/widgets.h"

namespace apptest {
namespace {

using app::InputEvent;

// One row of an error table. The name becomes the end of the generated test's name, so it must be
// unique within its table and hold only characters that GoogleTest accepts there.
struct Case {
  const char* name;
  const char* script;
  const char* error;  // what follows "s.yaml:"
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter. Without
// it, a failing row would be shown as the raw bytes of three pointers.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Runs the attempt and turns its script error into text that can be compared. Another kind of
// exception is not caught here and fails the test by itself.
std::string errorOf(auto&& attempt) {
  try {
    attempt();
  } catch (const app::InputScriptError& e) {
    return e.what();
  }
  // Matches no expected message, since those start with a file name, so a script that is wrongly
  // accepted fails its row.
  return "no error";
}

// ---- reading: no scene needed ----

class ScriptError : public testing::TestWithParam<Case> {};

TEST_P(ScriptError, NamesTheLineAndColumn) {
  const Case& c = GetParam();
  const std::string message = errorOf([&] { app::parseInputScript(c.script, "s.yaml"); });
  // Lines and columns count from 1. In "- {at: 1, presss: A}" the dash is column 1, the brace
  // column 3 and the misspelt key column 11, which gives "s.yaml:1:11: unknown key 'presss'".
  EXPECT_EQ(message, std::string("s.yaml:") + c.error);
}

// The position tells which part is at fault. Something absent from an event, such as its time,
// action or a required value, is reported at the opening brace, 1:3. An unknown, repeated or
// misplaced key is reported at that key, and a bad value at the value itself. In
// PositionPastAFloat, 1e39 is a valid double but lies beyond the largest float, about 3.4e38, so
// it must be refused before it is narrowed to infinity.
INSTANTIATE_TEST_SUITE_P(
    Reading, ScriptError,
    testing::Values(
        Case{"NotYaml", "- {at: 1, press: A\n", "2:1: not valid YAML: did not find expected ',' or '}' while parsing a flow mapping"},
        Case{"NotAList", "at: 1\npress: A\n", "1:1: an input script is a list of events"},
        Case{"EventNotAMap", "- 5\n", "1:3: an event is a map such as {at: 1.0, press: UI/Buttons/Jump}"},
        Case{"UnknownKey", "- {at: 1, presss: A}\n", "1:11: unknown key 'presss'"},
        Case{"NoAction", "- {at: 1}\n", "1:3: the event names no action: one of press, release, joystick, hold, let-go, axis, pointer, drag, call, set, activate, deactivate, place"},
        Case{"TwoActions", "- {at: 1, press: A, hold: B}\n", "1:21: one action per event: 'press' and 'hold' are both given"},
        Case{"ExtraOfAnotherAction", "- {at: 1, press: A, value: [0, 1]}\n", "1:21: 'value' does not go with 'press'"},
        Case{"KeyTwice", "- {at: 1, press: A, at: 2}\n", "1:21: 'at' is given twice"},
        Case{"NoTime", "- {press: A}\n", "1:3: the event has no 'at' time"},
        Case{"TimeNotANumber", "- {at: soon, press: A}\n", "1:8: 'at' must be a number"},
        Case{"TimeNotFinite", "- {at: .inf, press: A}\n", "1:8: 'at' must be a number"},
        Case{"PositionPastAFloat", "- {at: 1, place: A, position: [0, 1e39, 0]}\n", "1:35: 'position' is too large (1e39)"},
        Case{"AxisValueNaN", "- {at: 1, axis: Horizontal, value: .NaN}\n", "1:36: 'value' must be a number"},
        Case{"NegativeTime", "- {at: -0.5, press: A}\n", "1:8: 'at' is negative"},
        Case{"TimeGoesBackwards", "- {at: 2, press: A}\n- {at: 1.5, release: A}\n", "2:8: time goes backwards: 1.5 after 2"},
        Case{"PathNotAText", "- {at: 1, press: [A]}\n", "1:18: 'press' takes an object path with a Button"},
        Case{"EmptyControl", "- {at: 1, hold: ''}\n", "1:17: 'hold' takes a control name such as Fire1, F or Mouse0"},
        Case{"JoystickWithoutValue", "- {at: 1, joystick: UI/Joystick}\n", "1:3: 'joystick' needs 'value: [x, y]'"},
        Case{"JoystickValueShape", "- {at: 1, joystick: UI/Joystick, value: [1]}\n", "1:41: 'value' must be [x, y]"},
        Case{"AxisValueNotANumber", "- {at: 1, axis: Horizontal, value: [1, 0]}\n", "1:36: 'value' must be a number"},
        Case{"PointerShape", "- {at: 1, pointer: 400}\n", "1:20: 'pointer' must be [x, y]"},
        Case{"DragWithoutEnd", "- {at: 1, drag: [0, 0]}\n", "1:3: 'drag' needs 'to: [x, y]'"},
        Case{"DragOfNoTime", "- {at: 1, drag: [0, 0], to: [9, 9], seconds: 0}\n", "1:46: 'seconds' must be more than 0"},
        Case{"DragFingerNotWhole", "- {at: 1, drag: [0, 0], to: [9, 9], finger: 1.5}\n", "1:45: 'finger' is a whole number from 0 to 9"},
        Case{"CallWithoutOperation", "- {at: 1, call: 'Player#Tally'}\n", "1:17: 'call' takes a target 'object/path#Type/operation'"},
        Case{"CallWithoutType", "- {at: 1, call: Player/add}\n", "1:17: 'call' takes a target 'object/path#Type/operation'"},
        Case{"ArgNotAScalar", "- {at: 1, call: 'Player#Tally/add', arg: [1]}\n", "1:42: 'arg' is one number or text"},
        Case{"SetWithoutValue", "- {at: 1, set: 'Player#Tally/total'}\n", "1:3: 'set' needs 'value: the value as a scene file writes it'"},
        Case{"SetWithoutField", "- {at: 1, set: 'Player#Tally', value: 1}\n", "1:16: 'set' takes a target 'object/path#Type/field'"},
        Case{"PlaceWithoutPosition", "- {at: 1, place: Player}\n", "1:3: 'place' needs 'position: [x, y, z]'"},
        Case{"PlacePositionShape", "- {at: 1, place: Player, position: [1, 2]}\n", "1:36: 'position' must be [x, y, z]"},
        Case{"SceneEntryWithAnEvent", "- {scene: match, at: 1}\n", "1:3: a 'scene' entry starts the events of one scene and takes no other keys"},
        Case{"SceneEntryUnnamed", "- scene: ''\n", "1:10: 'scene' takes a scene name from the build list"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two events share 0.5 s, which is allowed because time may stand still but not go back. The
// checks by index also rely on events keeping their order in the script.
TEST(InputScript, ReadsEveryKindOfEvent) {
  const app::InputScript s = app::parseInputScript(R"(
# comments are fine
- {at: 0, press: UI/Buttons/Jump}
- {at: 0.5, joystick: UI/Joystick, value: [0, 1]}
- {at: 0.5, axis: Horizontal, value: -0.25}
- {at: 1, drag: [10, 20], to: [30, 40], seconds: 0.5, finger: 2}
- {at: 2, call: 'Player#Tally/add', arg: 3}
- {at: 2, call: 'Player#Tally/rename', arg: '3'}
)", "s.yaml");
  ASSERT_EQ(s.events.size(), 6u);
  EXPECT_EQ(s.events[0].kind, InputEvent::Kind::Press);
  EXPECT_EQ(s.events[0].target, "UI/Buttons/Jump");
  EXPECT_EQ(s.events[1].value, engine::Vec2(0, 1));
  // -0.25 has an exact float form, so plain equality is enough here.
  EXPECT_EQ(s.events[2].amount, -0.25f);
  EXPECT_EQ(s.events[3].to, engine::Vec2(30, 40));
  EXPECT_EQ(s.events[3].seconds, 0.5);
  EXPECT_EQ(s.events[3].finger, 2);
  // std::get throws when the variant holds another alternative, so this line and the next check
  // the type of the argument as well as its value.
  EXPECT_EQ(std::get<double>(s.events[4].arg), 3.0);
  EXPECT_EQ(std::get<std::string>(s.events[5].arg), "3") << "a quoted number is a text";
  // A script holding only a comment is an empty list of events, not the "is a list of events"
  // error.
  EXPECT_TRUE(app::parseInputScript("# nothing yet\n", "s.yaml").events.empty());
}

// The file cannot be opened, so there is no place in it to point at and the message carries the
// path without a line or column.
TEST(InputScript, AMissingFileIsAnError) {
  EXPECT_EQ(errorOf([] { app::loadInputScript("/nonexistent/in.yaml"); }),
            "/nonexistent/in.yaml: cannot read the input script");
}

// ---- binding: checked against the loaded scene before the run ----

class BindError : public testing::TestWithParam<Case> {};

// Each row gets a fresh scene, and its script must parse cleanly so that the error comes from the
// InputPlayer constructor. No frame is played: a bad target is refused even though its event is
// not due until 1 s.
TEST_P(BindError, NamesTheTarget) {
  Fixture f;
  const Case& c = GetParam();
  const std::string message =
      errorOf([&] { app::InputPlayer(app::parseInputScript(c.script, "s.yaml"), f.scene, 60); });
  EXPECT_EQ(message, std::string("s.yaml:") + c.error);
}

// Targets are resolved against the fixture's objects, so renaming one there changes these rows. A
// wrong `arg` for a call is reported at the call's target, 1:17, while a wrong `value` for a set
// is reported at the value, as in 1:45. In FingerStillDragging neither drag names a finger, so
// both use finger 0; the first lasts from 1 s to 1.5 s and the second would begin at 1.2 s.
INSTANTIATE_TEST_SUITE_P(
    Binding, BindError,
    testing::Values(
        Case{"NoObject", "- {at: 1, press: UI/Buttons/Jmp}\n", "1:18: no object at path 'UI/Buttons/Jmp'"},
        Case{"NoButton", "- {at: 1, release: UI/Joystick}\n", "1:20: 'UI/Joystick' has no Button"},
        Case{"NoJoystick", "- {at: 1, joystick: UI/Buttons/Jump, value: [0, 1]}\n", "1:21: 'UI/Buttons/Jump' has no Joystick"},
        Case{"UnknownType", "- {at: 1, call: 'Player#Nope/add'}\n", "1:17: unknown component type 'Nope'"},
        Case{"TypeNotOnObject", "- {at: 1, call: 'Player#Button/press'}\n", "1:17: 'Player' has no Button"},
        Case{"UnknownOperation", "- {at: 1, call: 'Player#Tally/fly'}\n", "1:17: Tally has no operation 'fly'"},
        Case{"TextForANumber", "- {at: 1, call: 'Player#Tally/add', arg: 'three'}\n", "1:17: 'add' takes a number"},
        Case{"NumberForAText", "- {at: 1, call: 'Player#Tally/rename', arg: 3}\n", "1:17: 'rename' takes a text (quote it)"},
        Case{"ArgForNone", "- {at: 1, call: 'Player#Tally/ping', arg: 1}\n", "1:17: 'ping' takes no argument"},
        Case{"ReferenceNowhere", "- {at: 1, call: 'Player#Tally/point', arg: Nowhere}\n", "1:17: no object at path 'Nowhere'"},
        Case{"SetNoField", "- {at: 1, set: 'Player#Tally/count', value: 1}\n", "1:16: Tally has no field 'count'"},
        Case{"SetValueOfTheWrongShape", "- {at: 1, set: 'Player#Tally/total', value: lots}\n",
             "1:45: total: expected a number, got 'lots'"},
        Case{"SetReferenceNowhere", "- {at: 1, set: 'Player#Tally/pointed', value: {object: Nowhere}}\n",
             "1:56: pointed: no object at path 'Nowhere'"},
        Case{"ActivateNowhere", "- {at: 1, activate: UI/Menu}\n", "1:21: no object at path 'UI/Menu'"},
        Case{"PlaceNowhere", "- {at: 1, place: Nobody, position: [0, 0, 0]}\n", "1:18: no object at path 'Nobody'"},
        Case{"SceneNotInTheBuildList", "- {at: 1, press: UI/Buttons/Jump}\n- scene: match\n", "2:10: no scene 'match' in the build list"},
        Case{"FingerStillDragging",
             "- {at: 1, drag: [0, 0], to: [9, 9], seconds: 0.5}\n- {at: 1.2, drag: [5, 5], to: [1, 1]}\n",
             "2:19: finger 0 is still dragging"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- playing ----

TEST(InputPlayer, AnEventAppliesBeforeTheFirstFrameWhoseTimeReachesIt) {
  struct At {
    double seconds;
    int fps;
    uint64_t frame;
  };
  // The frame is seconds times fps, rounded up and at least 1: 0.51 s at 60 fps is 30.6, so frame
  // 31, while 0.5 s is exactly frame 30. Time 0 still gives frame 1, as frames count from 1. The
  // last row's product is far too large for 64 bits and must settle at the maximum, since
  // converting such a double directly is undefined.
  for (const At& c : {At{0, 60, 1}, At{0.001, 60, 1}, At{1.0 / 60, 60, 1}, At{0.5, 60, 30}, At{0.51, 60, 31},
                      At{1, 60, 60}, At{1, 50, 50}, At{0.3, 10, 3}, At{10, 60, 600},
                      At{1e300, 60, std::numeric_limits<uint64_t>::max()}})
    EXPECT_EQ(app::frameAt(c.seconds, c.fps), c.frame) << c.seconds << " s at " << c.fps << " fps";
}

// Eight events fall due at 0.2 s and two at 0.3 s, which at 10 fps are frames 2 and 3. Frame 1 is
// played first to show that nothing is applied early.
TEST(InputPlayer, EachEventReachesItsTargetOnItsFrame) {
  Fixture f;
  app::InputPlayer player(app::parseInputScript(R"(
- {at: 0.2, press: UI/Buttons/Jump}
- {at: 0.2, joystick: UI/Joystick, value: [2, -0.5]}
- {at: 0.2, hold: Fire1}
- {at: 0.2, axis: Horizontal, value: 0.75}
- {at: 0.2, pointer: [400, 300]}
- {at: 0.2, call: 'Player#Tally/add', arg: 2}
- {at: 0.2, call: 'Player#Tally/rename', arg: hello}
- {at: 0.2, call: 'Player#Tally/point', arg: UI/Joystick}
- {at: 0.3, release: UI/Buttons/Jump}
- {at: 0.3, let-go: Fire1}
)", "s.yaml"), f.scene, 10);
  auto& button = *f.scene.findPath("UI/Buttons/Jump")->getComponent<engine::Button>();
  auto& stick = *f.scene.findPath("UI/Joystick")->getComponent<engine::Joystick>();
  auto& tally = *f.scene.findPath("Player")->getComponent<Tally>();
  engine::Input& input = f.runtime.input();

  // Each step calls beforeFrame with the frame's number and then runs that frame, the order in
  // which input has to reach the scene.
  player.beforeFrame(1, f.runtime);
  EXPECT_EQ(player.applied(), 0u);
  EXPECT_FALSE(button.pressed);
  f.runtime.frame(0.1f);

  player.beforeFrame(2, f.runtime);  // at 10 fps frame 2 is the one at 0.2 s
  // The count covers all events applied so far, not those of this frame alone, which is why it
  // reaches 10 after the next two.
  EXPECT_EQ(player.applied(), 8u);
  EXPECT_TRUE(button.pressed);
  // The script gives x as 2, beyond the stick's range, and 1 arrives; y is within range and
  // arrives unchanged.
  EXPECT_EQ(stick.horizontal, 1) << "the joystick clamps";
  EXPECT_EQ(stick.vertical, -0.5f);
  EXPECT_EQ(input.getAxis("Horizontal"), 0.75f);
  EXPECT_EQ(input.mousePosition(), engine::Vec2(400, 300));
  EXPECT_EQ(tally.total, 2);
  EXPECT_EQ(tally.label, "hello");
  EXPECT_EQ(tally.pointed.get(), f.scene.findPath("UI/Joystick"));
  f.runtime.frame(0.1f);
  // Read after the frame has run and before the next beforeFrame, because a button counts as
  // "down" only on the frame where its hold begins.
  EXPECT_TRUE(input.getButtonDown("Fire1"));

  player.beforeFrame(3, f.runtime);
  f.runtime.frame(0.1f);
  EXPECT_FALSE(button.pressed);
  EXPECT_TRUE(input.getButtonUp("Fire1"));
  EXPECT_EQ(player.applied(), 10u);
}

// At 10 fps the first five events fall on frame 1 and the last on frame 2, so UI is hidden for one
// frame and then shown again.
TEST(InputPlayer, StagingEventsWriteShowHideAndPlaceOnTheirFrame) {
  Fixture f;
  app::InputPlayer player(app::parseInputScript(R"(
- {at: 0.1, set: 'Player#Tally/total', value: 7.5}
- {at: 0.1, set: 'Player#Tally/label', value: '12'}
- {at: 0.1, set: 'Player#Tally/pointed', value: {object: UI/Joystick}}
- {at: 0.1, deactivate: UI}
- {at: 0.1, place: Player, position: [1, 2, 3]}
- {at: 0.2, activate: UI}
)", "s.yaml"), f.scene, 10);
  engine::SceneObject& player_ = *f.scene.findPath("Player");
  engine::SceneObject& ui = *f.scene.findPath("UI");
  auto& tally = *player_.getComponent<Tally>();
  // Set after the player is built, so the 7.5 seen below must have been written by beforeFrame; a
  // write made during binding would have been replaced by this 1.
  tally.total = 1;

  player.beforeFrame(1, f.runtime);
  EXPECT_EQ(tally.total, 7.5f);
  // The quoted '12' has to reach the text field as text.
  EXPECT_EQ(tally.label, "12");
  EXPECT_EQ(tally.pointed.get(), f.scene.findPath("UI/Joystick"));
  EXPECT_FALSE(ui.activeSelf());
  EXPECT_EQ(player_.transform().position(), engine::Vec3(1, 2, 3));
  f.runtime.frame(0.1f);
  player.beforeFrame(2, f.runtime);
  // activeInHierarchy also depends on the parents, so this is a fuller check than activeSelf: UI
  // is really showing again.
  EXPECT_TRUE(ui.activeInHierarchy());
}

// The drag covers (30, 60) in 0.3 s, which is three steps of (10, 20) at 10 fps. It therefore
// spans four frames: it begins on frame 1 at the start point and ends on frame 4 at the end point.
TEST(InputPlayer, ADragBeginsMovesAndEndsThenLeavesNoTouch) {
  Fixture f;
  app::InputPlayer player(
      app::parseInputScript("- {at: 0.1, drag: [0, 0], to: [30, 60], seconds: 0.3, finger: 1}\n", "s.yaml"),
      f.scene, 10);
  using Phase = engine::Touch::Phase;
  struct Seen {
    Phase phase;
    engine::Vec2 position, delta;
  };
  // Indexed by frame number minus 1. Each delta is the move since the previous frame, so the first
  // is zero.
  const Seen expected[] = {
      {Phase::Began, {0, 0}, {0, 0}},
      {Phase::Moved, {10, 20}, {10, 20}},
      {Phase::Moved, {20, 40}, {10, 20}},
      {Phase::Ended, {30, 60}, {10, 20}},
  };
  // The runtime's own frame is not run in this loop; the calls to beforeFrame alone carry the
  // touch through its phases.
  for (uint64_t frame = 1; frame <= 5; ++frame) {
    player.beforeFrame(frame, f.runtime);
    const auto& touches = f.runtime.input().touches();
    // Must leave the loop here, as `expected` has four entries and frame 5 would read past its
    // end.
    if (frame == 5) {
      EXPECT_TRUE(touches.empty()) << "the finger lifts after its Ended frame";
      break;
    }
    // An ASSERT rather than an EXPECT, so the test stops before touches[0] is read from an empty
    // list.
    ASSERT_EQ(touches.size(), 1u) << "frame " << frame;
    const Seen& want = expected[frame - 1];
    EXPECT_EQ(touches[0].fingerId, 1);
    EXPECT_EQ(touches[0].phase, want.phase) << "frame " << frame;
    // Positions along the drag are compared within a small tolerance, since fractions such as 0.1
    // / 0.3 are not exact in floating point.
    EXPECT_LT(glm::distance(touches[0].position, want.position), 1e-4f) << "frame " << frame;
    EXPECT_LT(glm::distance(touches[0].deltaPosition, want.delta), 1e-4f) << "frame " << frame;
  }
}

// The player is built while Player still exists, so binding succeeds and the target is lost only
// afterwards. Playing the event must then neither crash nor throw.
TEST(InputPlayer, AnEventWhoseTargetIsGoneIsLeftUndone) {
  Fixture f;
  app::InputPlayer player(app::parseInputScript("- {at: 0.5, call: 'Player#Tally/ping'}\n", "s.yaml"), f.scene, 10);
  f.scene.destroy(*f.scene.findPath("Player"));
  f.runtime.frame(0.1f);
  // 0.5 s at 10 fps is frame 5. The calls for frames 1 to 4 are skipped, as nothing is due in
  // them.
  player.beforeFrame(5, f.runtime);
  // The event is counted although nothing was pinged: applied() tells how many events have been
  // used up, not how many had an effect.
  EXPECT_EQ(player.applied(), 1u);
}

}  // namespace
}  // namespace apptest
