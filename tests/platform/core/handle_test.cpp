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
  EXPECT_FALSE(old);
  EXPECT_EQ(Ref<SceneObject>(&fresh).get(), &fresh);
}

TEST(Handles, DelayedDestructionTakesChildrenAlong) {
  World w;
  SceneObject& parent = w.scene().createObject("parent");
  SceneObject& child = w.scene().createObject("child", &parent);
  child.addComponent<Recorder>();
  Ref<SceneObject> childRef = &child;
  w.scene().destroy(parent, 0.1f);
  w.frames(4);  // 0.08 s
  EXPECT_TRUE(childRef);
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
  EXPECT_EQ(ui.getComponentInChildren<Ticker>(), nullptr);
  EXPECT_NE(ui.getComponentInChildren<Ticker>(true), nullptr);
  hud.setActive(true);
  EXPECT_EQ(s.find("AmmoText"), &ammo);
  EXPECT_EQ(ammo.path(), "UI/InGameUI/AmmoText");
}

}  // namespace
}  // namespace coretest
