/*
 * Drives the on-screen widgets by direct calls and by simulated mouse frames, then checks what
 * reaches a listening component. A binding pairs a target with an operation name, so a press, a
 * value or a text travels from the widget to the Listener operation registered under that name,
 * and the test reads it back from Listener's fields. Fixture gives each test its own Runtime and
 * scene, while the component types are registered once for the whole program and must be there
 * before a component is added.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/ui/immediate.h"
#include "platform/ui/pointer_area.h"
#include "platform/ui/register.h"
#include "platform/ui/widgets.h"

namespace {

using namespace engine;

// Remembers what the widgets handed it.
class Listener : public Component {
 public:
  int presses = 0;
  bool held = false;
  // Starts at -1, and the slider test puts it back to -1, so that a missing report can be told
  // from a reported value.
  float last = -1;
  std::string text;
  void pressed() { ++presses; }
  void PointerDown() { held = true; }
  void PointerUp() { held = false; }
  void changed(float v) { last = v; }
  void typed(std::string t) { text = std::move(t); }
};

// Counts the pointers that went down on it.
class CountingArea : public PointerArea {
 public:
  int downs = 0;
  void onPointerDown(const PointerEvent& /*event*/) override { ++downs; }
};

struct Fixture : ::testing::Test {
  Fixture() {
    // gtest constructs a new Fixture for each test, but types() is shared between them. The static
    // initialiser makes the registration run on the first construction only.
    [[maybe_unused]] static const bool registered = [] {
      registerUiTypes(types());
      // Bindings find these operations by their strings, so renaming one here means changing each
      // Name(...) that refers to it.
      types()
          .add<Listener>("Listener")
          .op("pressed", &Listener::pressed)
          .op("PointerDown", &Listener::PointerDown)
          .op("PointerUp", &Listener::PointerUp)
          .op("changed", &Listener::changed)
          .op("typed", &Listener::typed);
      types().add<CountingArea>("CountingArea");
      return true;
    }();
    // The scene has to be in place before the next line, because scene() dereferences whatever the
    // runtime currently holds.
    runtime.setScene(std::make_unique<Scene>(runtime, "ui"));
    listener = &scene().createObject("listener").addComponent<Listener>();
  }
  Scene& scene() { return *runtime.scene(); }
  Runtime runtime;
  // Points into the scene that runtime owns, so it is good only as long as that scene is.
  Listener* listener = nullptr;
};

TEST_F(Fixture, ButtonCallsItsBindingsOncePerPressAndNotWhenHidden) {
  SceneObject& o = scene().createObject("fire");
  Button& b = o.addComponent<Button>();
  b.onPress = {{listener, Name("pressed"), {}}, {nullptr, Name("pressed"), {}}};  // an empty target is skipped
  b.press();
  b.press();  // still held
  b.release();
  EXPECT_EQ(listener->presses, 1);
  o.setActive(false);
  b.press();
  EXPECT_EQ(listener->presses, 1);
}

// Holds (a forward button, a sprint button) bind the press to PointerDown and the release to
// PointerUp. A button hidden while held still hears its release, so no hold outlives the
// finger; a hidden button cannot be pressed again.
TEST_F(Fixture, AHoldEndsWithItsReleaseEvenWhenTheButtonWasHiddenMeanwhile) {
  SceneObject& o = scene().createObject("forward");
  Button& b = o.addComponent<Button>();
  b.onPress = {{listener, Name("PointerDown"), {}}};
  b.onRelease = {{listener, Name("PointerUp"), {}}};
  b.press();
  EXPECT_TRUE(listener->held);
  o.setActive(false);
  b.release();
  EXPECT_FALSE(listener->held);
  b.press();
  EXPECT_FALSE(listener->held);
  // The press refused while hidden must not have marked the button as held. Otherwise this press
  // would count as a repeat and PointerDown would not run.
  o.setActive(true);
  b.press();
  EXPECT_TRUE(listener->held);
}

// A button and a joystick on a panel under a canvas: hiding any one piece of the way up
// blocks both, and they work again once it is back.
TEST_F(Fixture, WidgetsWorkOnlyWhileTheirObjectAncestorsAndCanvasAreOn) {
  SceneObject& root = scene().createObject("UI");
  Canvas& canvas = root.addComponent<Canvas>();
  SceneObject& panel = scene().createObject("CarPanel", &root);
  SceneObject& pedal = scene().createObject("Gas", &panel);
  Button& gas = pedal.addComponent<Button>();
  gas.onPress = {{listener, Name("pressed"), {}}};
  Joystick& stick = scene().createObject("Wheel", &panel).addComponent<Joystick>();

  struct Case {
    const char* hidden;
    std::function<void(bool)> show;
  };
  const std::vector<Case> cases = {
      {"the canvas component", [&](bool on) { canvas.setEnabled(on); }},
      {"an ancestor", [&](bool on) { panel.setActive(on); }},
      {"the button's own object", [&](bool on) { pedal.setActive(on); }},
      {"the button component", [&](bool on) { gas.setEnabled(on); }},
  };
  // Grows by one per case, from the press made after the piece is switched back on. The blocked
  // press adds nothing, so the count ends at 4.
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hidden);
    c.show(false);
    gas.press();
    // A refused press must leave the state clear as well as skip the binding, or the next press
    // would be taken for a continued hold.
    EXPECT_FALSE(gas.pressed);
    EXPECT_EQ(listener->presses, expected);
    c.show(true);
    gas.press();
    gas.release();
    EXPECT_EQ(listener->presses, ++expected);
  }
  canvas.setEnabled(false);
  stick.set({1, 0});
  EXPECT_EQ(stick.horizontal, 0) << "a joystick under a disabled canvas holds still";
  canvas.setEnabled(true);
  stick.set({1, 0});
  EXPECT_EQ(stick.horizontal, 1);
}

TEST_F(Fixture, NoPointerGoesDownOnAnAreaUnderADisabledCanvas) {
  Canvas& canvas = scene().createObject("UI").addComponent<Canvas>();
  CountingArea& area = scene().createObject("Look", &canvas.object()).addComponent<CountingArea>();
  area.size = {100, 100};
  runtime.input().setMousePosition({50, 50});
  // The canvas is off in the first pass and on in the second, with the same click in both. A total
  // of one down therefore belongs to the second pass.
  for (bool on : {false, true}) {
    canvas.setEnabled(on);
    runtime.input().setHeld("Mouse0", true);
    runtime.frame(0.02f);
    // Letting go and running a frame ends the hold, so the next pass begins with a new press
    // instead of continuing the old one.
    runtime.input().setHeld("Mouse0", false);
    runtime.frame(0.02f);
  }
  EXPECT_EQ(area.downs, 1);
}

TEST_F(Fixture, AButtonHeldWhenItsCanvasGoesOffStillLetsGo) {
  Canvas& canvas = scene().createObject("UI").addComponent<Canvas>();
  Button& b = scene().createObject("Run", &canvas.object()).addComponent<Button>();
  b.press();
  canvas.setEnabled(false);
  b.release();
  EXPECT_FALSE(b.pressed);
  // Looks the field up by its registered name, which the C++ member access above does not prove.
  const FieldInfo* pressed = b.type().field("pressed");
  ASSERT_NE(pressed, nullptr) << "traces read the pressed state";
}

TEST_F(Fixture, SliderClampsRoundsAndReportsRealChanges) {
  Slider& s = scene().createObject("level").addComponent<Slider>();
  s.maxValue = 10;
  s.wholeNumbers = true;
  s.onValueChanged = {{listener, Name("changed"), {}}};
  // 3.6 is inside the range and rounds to 4, and the listener receives the rounded value, not the
  // raw one.
  s.setValue(3.6f);
  EXPECT_EQ(s.value, 4);
  EXPECT_EQ(listener->last, 4);
  listener->last = -1;
  s.setValue(4.2f);  // rounds to the same value: no change to report
  EXPECT_EQ(listener->last, -1);
  // 99 is cut to maxValue, so the value is 10 and its share of the range is exactly 1.
  s.setValue(99);
  EXPECT_EQ(s.value, 10);
  EXPECT_FLOAT_EQ(s.normalizedValue(), 1.0f);
}

TEST_F(Fixture, InputFieldCutsToItsLimitInCharactersAndHandsOverTheText) {
  InputField& f = scene().createObject("name").addComponent<InputField>();
  f.onEndEdit = {{listener, Name("typed"), {}}};
  struct Case {
    int limit;
    std::string typed, kept;
  };
  // The limit counts characters, not bytes: a limit of 2 keeps six bytes of the three-character,
  // nine-byte string. A limit of 0 means no limit. The last row's text stays in the field and is
  // what the hidden submit below must leave unchanged.
  const std::vector<Case> cases = {
      {5, "Remington", "Remin"},
      {4, "Zoë Ann", "Zoë "},  // two-byte ë counts once
      {2, "天空島", "天空"},   // three bytes each
      {1, "😀!", "😀"},          // four bytes, kept whole
      {3, "abc", "abc"},
      {0, "no limit at all", "no limit at all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    f.characterLimit = c.limit;
    f.submit(c.typed);
    EXPECT_EQ(f.text, c.kept);
    EXPECT_EQ(listener->text, c.kept);
  }
  f.object().setActive(false);
  f.submit("hidden");
  EXPECT_EQ(f.text, "no limit at all") << "a hidden field takes nothing";
}

TEST_F(Fixture, ImmediateBoxesHoldTheLatestFrameOnly) {
  ImmediateGui& gui = scene().system<ImmediateGui>();
  runtime.frame(0.02f);
  gui.box({0, 0, 10, 10}, "a");
  gui.box({0, 0, 10, 10}, "b");
  EXPECT_EQ(gui.boxes().size(), 2u);
  // Starting another frame drops "a" and "b", so only the box added after it remains.
  runtime.frame(0.02f);
  gui.box({0, 0, 10, 10}, "c");
  ASSERT_EQ(gui.boxes().size(), 1u);
  EXPECT_EQ(gui.boxes()[0].text, "c");
}

}  // namespace
