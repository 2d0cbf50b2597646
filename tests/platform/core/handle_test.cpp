/*
 * Checks that references go empty when their target is destroyed, and that lookups find the right
 * object by name, path, child or type. Destruction is only requested by destroy and carried out at
 * the end of a frame, so the tests step frames between the request and the check. The last test
 * changes the scene in several ways and repeats a lookup by name after each, to catch a remembered
 * answer that has gone stale.
 */
#include <gtest/gtest.h>

#include "core_types.h"

namespace coretest {
namespace {

TEST(Handles, ReadEmptyOnceTheTargetIsDestroyedAtTheEndOfTheFrame) {
  World w;
  SceneObject& o = w.scene().createObject("box");
  Recorder& r = o.addComponent<Recorder>();
  Ref<SceneObject> object = &o;
  Ref<Recorder> component = &r;

  w.scene().destroy(o);
  EXPECT_TRUE(object) << "destruction waits for the end of the frame";
  w.frames(1);
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_EQ(component.get(), nullptr);
}

TEST(Handles, AReusedSlotDoesNotRevive) {
  World w;
  Ref<SceneObject> old = &w.scene().createObject("first");
  w.scene().destroy(*old.get());
  w.frames(1);
  SceneObject& fresh = w.scene().createObject("second");  // likely takes the freed slot
  // If the new object sits in the old slot, a reference that knew only the slot would now read
  // "second". It has to tell the earlier occupant from the later one.
  EXPECT_FALSE(old);
  EXPECT_EQ(Ref<SceneObject>(&fresh).get(), &fresh);
}

TEST(Handles, DelayedDestructionTakesChildrenAlong) {
  World w;
  SceneObject& parent = w.scene().createObject("parent");
  SceneObject& child = w.scene().createObject("child", &parent);
  // The Recorder is on the child, so its onDestroy line proves that the child was properly
  // destroyed along with its parent.
  child.addComponent<Recorder>();
  Ref<SceneObject> childRef = &child;
  w.scene().destroy(parent, 0.1f);
  w.frames(4);  // 0.08 s
  EXPECT_TRUE(childRef);
  // The fifth frame brings the time to 0.1 s, when the delay is up.
  w.frames(1);
  EXPECT_FALSE(childRef);
  EXPECT_NE(std::find(journal().begin(), journal().end(), "child.onDestroy"), journal().end());
}

TEST(Lookups, ByNameByPathByChildAndByType) {
  World w;
  Scene& s = w.scene();
  SceneObject& ui = s.createObject("UI");
  SceneObject& hud = s.createObject("InGameUI", &ui);
  SceneObject& ammo = s.createObject("AmmoText", &hud);
  ammo.addComponent<Ticker>();
  hud.setActive(false);

  EXPECT_EQ(s.find("AmmoText"), nullptr) << "by name sees active objects only";
  EXPECT_EQ(s.findPath("UI/InGameUI/AmmoText"), &ammo) << "by path sees inactive ones too";
  EXPECT_EQ(ui.findChild("InGameUI/AmmoText"), &ammo);
  EXPECT_EQ(ui.findChild("Nope"), nullptr);
  // Ticker sits below the inactive hud, which the default search leaves out; passing true includes
  // inactive objects.
  EXPECT_EQ(ui.getComponentInChildren<Ticker>(), nullptr);
  EXPECT_NE(ui.getComponentInChildren<Ticker>(true), nullptr);
  hud.setActive(true);
  EXPECT_EQ(s.find("AmmoText"), &ammo);
  EXPECT_EQ(ammo.path(), "UI/InGameUI/AmmoText");
}

// A lookup by name is remembered between calls; every change that can alter its answer must
// show at the next call, in the same frame.
TEST(Lookups, ByNameSeesEveryChangeAtOnce) {
  // The lambdas capture nothing, so they convert to plain function pointers and get all they work
  // on as arguments.
  struct Case {
    const char* change;
    void (*apply)(Scene&, SceneObject& first, SceneObject& later);
    const char* expected;  // the name of the object found, or "" for none
  };
  const Case cases[] = {
      {"the first renamed", [](Scene&, SceneObject& f, SceneObject&) { f.name = "other"; }, "later"},
      {"the first deactivated", [](Scene&, SceneObject& f, SceneObject&) { f.setActive(false); }, "later"},
      {"the first destroyed, before the end of the frame", [](Scene& s, SceneObject& f, SceneObject&) { s.destroy(f); },
       "first"},
      {"the first destroyed, after it",
       [](Scene& s, SceneObject& f, SceneObject&) {
         s.destroy(f);
         // Steps the scene itself, as the case is given no Runtime; the end of this frame carries
         // out the destruction.
         s.frame(0.02f);
       },
       "later"},
      {"the first moved under an inactive object",
       [](Scene& s, SceneObject& f, SceneObject&) {
         SceneObject& holder = s.createObject("holder");
         holder.setActive(false);
         f.setParent(&holder);
       },
       "later"},
      {"another renamed to it",
       [](Scene& s, SceneObject& f, SceneObject&) {
         // Two objects are then called "Target", and the one created earlier, later, has to win
         // over the newly renamed one.
         f.name = "gone";
         s.createObject("x").name = "Target";
       },
       "later"},
      {"a parent deactivated",
       [](Scene& s, SceneObject& f, SceneObject& l) {
         // Both candidates go under the same holder, so a single change far from either of them
         // must turn the answer into none.
         SceneObject& holder = s.createObject("holder");
         f.setParent(&holder);
         l.setParent(&holder);
         holder.setActive(false);
       },
       ""},
  };
  for (const Case& c : cases) {
    World w;
    Scene& s = w.scene();
    SceneObject& first = s.createObject("first");
    SceneObject& later = s.createObject("later");
    first.name = "Target";
    later.name = "Target";
    // These two calls make the scene remember a hit and a miss before the change. Without them the
    // lookup after it would be the first one, and a stale answer could not show.
    ASSERT_EQ(s.find("Target"), &first);
    ASSERT_EQ(s.find("Nobody"), nullptr);
    c.apply(s, first, later);
    SceneObject* found = s.find("Target");
    // Only addresses are compared, since first may already have been destroyed. An unexpected
    // object gives "another", which keeps it apart from finding none.
    const std::string tag = found == &first ? "first" : found == &later ? "later" : found ? "another" : "";
    EXPECT_EQ(tag, c.expected) << c.change;
  }
}

}  // namespace
}  // namespace coretest
