#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/ui/immediate.h"
#include "platform/ui/register.h"
#include "platform/ui/widgets.h"

namespace {

using namespace engine;

// Remembers what the widgets handed it.
class Listener : public Component {
 public:
  int presses = 0;
  bool held = false;
  float last = -1;
  std::string text;
  void pressed() { ++presses; }
  void PointerDown() { held = true; }
  void PointerUp() { held = false; }
  void changed(float v) { last = v; }
  void typed(std::string t) { text = std::move(t); }
};

struct Fixture : ::testing::Test {
  Fixture() {
    [[maybe_unused]] static const bool registered = [] {
      registerUiTypes(types());
      types()
          .add<Listener>("Listener")
          .op("pressed", &Listener::pressed)
          .op("PointerDown", &Listener::PointerDown)
          .op("PointerUp", &Listener::PointerUp)
          .op("changed", &Listener::changed)
          .op("typed", &Listener::typed);
      return true;
    }();
    runtime.setScene(std::make_unique<Scene>(runtime, "ui"));
    listener = &scene().createObject("listener").addComponent<Listener>();
  }
  Scene& scene() { return *runtime.scene(); }
  Runtime runtime;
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
  o.setActive(true);
  b.press();
  EXPECT_TRUE(listener->held);
}

TEST_F(Fixture, SliderClampsRoundsAndReportsRealChanges) {
  Slider& s = scene().createObject("level").addComponent<Slider>();
  s.maxValue = 10;
  s.wholeNumbers = true;
  s.onValueChanged = {{listener, Name("changed"), {}}};
  s.setValue(3.6f);
  EXPECT_EQ(s.value, 4);
  EXPECT_EQ(listener->last, 4);
  listener->last = -1;
  s.setValue(4.2f);  // rounds to the same value: no change to report
  EXPECT_EQ(listener->last, -1);
  s.setValue(99);
  EXPECT_EQ(s.value, 10);
  EXPECT_FLOAT_EQ(s.normalizedValue(), 1.0f);
}

TEST_F(Fixture, InputFieldCutsToItsLimitAndHandsOverTheText) {
  InputField& f = scene().createObject("name").addComponent<InputField>();
  f.characterLimit = 5;
  f.onEndEdit = {{listener, Name("typed"), {}}};
  f.submit("Remington");
  EXPECT_EQ(f.text, "Remin");
  EXPECT_EQ(listener->text, "Remin");
}

TEST_F(Fixture, ImmediateBoxesHoldTheLatestFrameOnly) {
  ImmediateGui& gui = scene().system<ImmediateGui>();
  runtime.frame(0.02f);
  gui.box({0, 0, 10, 10}, "a");
  gui.box({0, 0, 10, 10}, "b");
  EXPECT_EQ(gui.boxes().size(), 2u);
  runtime.frame(0.02f);
  gui.box({0, 0, 10, 10}, "c");
  ASSERT_EQ(gui.boxes().size(), 1u);
  EXPECT_EQ(gui.boxes()[0].text, "c");
}

}  // namespace
