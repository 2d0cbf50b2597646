// What the sky drop tells the event stream: each phase where it begins (the ride at the plane,
// the exit at its clock, the parachute at what opened it, the first landing at the character),
// and the seat that takes its rider aboard before the plane's first move.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/events.h"
#include "platform/physics/character_controller.h"
#include "platform/scenefile/scene_file.h"
#include "tests/skydrop/drop_scene.h"
#include "tests/support/game_world.h"

namespace skydroptest {
namespace {

using namespace engine;

// Each sky-drop event as (phase, object).
struct PhasesHeard : EventListener {
  // Kept in the order heard, so a comparison with a Told list checks order and repeats as well as
  // content.
  std::vector<std::pair<std::string, std::string>> phases;
  void onEvent(const Event& e) override {
    if (e.kind == "skydrop") phases.emplace_back(e.text("phase"), e.object);
  }
};

using Told = std::vector<std::pair<std::string, std::string>>;

TEST(PhaseEvents, EachPhaseIsToldOnceWhereItBegins) {
  Drop d;
  PhasesHeard heard;
  const ScopedListener listening(d.runtime.events(), heard);
  // The dive button shows at 2 s and the exit follows 11 s later, so 12.9 and 13.1 stand on either
  // side of the exit at 13.
  d.until(12.9);
  EXPECT_EQ(heard.phases, (Told{{"plane", "Plane"}})) << "the ride, from the plane's first frame";
  d.until(13.1);
  EXPECT_EQ(heard.phases, (Told{{"plane", "Plane"}, {"free_fall", "Clock"}}));
  ASSERT_TRUE(d.waitFor([&] { return d.onRemy<CharacterController>().isGrounded(); }, 25));
  // Two further frames at 20 a second, so the comparison does not depend on the landing being told
  // in the very frame that grounded the character.
  d.until(d.now() + 0.1);
  EXPECT_EQ(heard.phases,
            (Told{{"plane", "Plane"}, {"free_fall", "Clock"}, {"parachute", "ParaZone"}, {"ground", "remy/Feet"}}));
  d.until(d.now() + 3);
  EXPECT_EQ(heard.phases.size(), 4u) << "later touch-downs are not a first landing";
}

TEST(PhaseEvents, EveryOpeningOfTheParachuteIsTold) {
  Drop d;
  PhasesHeard heard;
  const ScopedListener listening(d.runtime.events(), heard);
  d.until(3);
  d.press("UI/DiveButton");
  // The second press finds the player already out, so it must add no second free_fall entry.
  d.press("UI/DiveButton");
  ASSERT_TRUE(d.waitFor([&] { return d.shown("UI/ParaButton"); }, 10));
  d.press("UI/ParaButton");
  // Falling this far takes the character into the low volume, which opens the already open
  // parachute again and so adds the second entry.
  ASSERT_TRUE(d.waitFor([&] { return d.remy.get()->transform().position().y < 9; }, 15));
  d.until(d.now() + 0.1);
  EXPECT_EQ(heard.phases,
            (Told{{"plane", "Plane"}, {"free_fall", "Clock"}, {"parachute", "ParaZone"}, {"parachute", "ParaZone"}}))
      << "one exit for two presses; the button's opening and the low volume's";
}

TEST(Boarding, TheSeatTakesItsRiderAboardAtItsPlaceOnTheSeat) {
  gametest::GameWorld w;
  w.runtime.setScene(loadSceneText(w.runtime, R"(
objects:
  - name: Plane
    position: [10, 30, 0]
    children:
      - {name: Seat, position: [1, 0, 0], components: [{type: Boarding, rider: {object: remy}}]}
      - {name: EmptySeat, components: [{type: Boarding}]}
  - {name: remy, active: false, position: [0, 0.5, 0]}
)",
                                   "boarding.yaml"));
  EXPECT_NE(w.scene().findPath("remy"), nullptr) << "a root until the first frame";
  w.frames(1, 0.02f);
  // The path is searched from the roots, so null here means that remy is no longer a root, not
  // that it is gone.
  ASSERT_EQ(w.scene().findPath("remy"), nullptr);
  const SceneObject& remy = *w.scene().findPath("Plane/Seat/remy");
  // Plane (10, 30, 0) plus seat (1, 0, 0) plus the rider's own (0, 0.5, 0): its position as a root
  // becomes its offset on the seat.
  EXPECT_EQ(remy.transform().position(), Vec3(11, 30.5f, 0));
  EXPECT_FALSE(remy.activeSelf()) << "still hidden";
  EXPECT_EQ(w.scene().findPath("Plane/EmptySeat")->childCount(), 0u);
}

}  // namespace
}  // namespace skydroptest
