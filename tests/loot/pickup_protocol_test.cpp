// The pick-up protocol every item kind shares, and the three ways the kinds watch the shared
// pick-up flag: a poll every second, every frame, or a button calling the item.
#include <gtest/gtest.h>

#include <functional>

#include "loot/ammo_loot.h"
#include "loot/flare_loot.h"
#include "loot/grenade_pack_loot.h"
#include "loot/health_kit_loot.h"
#include "loot/scope_loot.h"
#include "loot/weapon_loot.h"
#include "platform/core/events.h"
#include "tests/loot/loot_world.h"

namespace {

using namespace engine;
using loottest::LootWorld;

// Items lie at the origin, where their 2 m cube reaches 1 m each way. Walking away puts remy at z
// -50, well outside.
constexpr Vec3 kSpot{0, 0, 0};

// One item kind: how it is laid out with its button, and what takes it once the player is
// inside with the button held.
struct Kind {
  // Also the text expected in the pickup event, so it must match what the item reports.
  const char* name;
  // Sets the kind's own button field, whose name differs between kinds, and returns the item as
  // its base type so that the tests can treat them alike.
  std::function<isledrop::LootItem&(LootWorld&, SceneObject& button)> place;
  std::function<void(LootWorld&, isledrop::LootItem&)> take;
  // Zero means the item is gone as soon as take has run. The weapon alone has a delay.
  float removalSeconds = 0;  // from the pickup to the item's removal
};

// The items each pickup event names, in order.
struct PickupsHeard : EventListener {
  std::vector<std::string> items;
  void onEvent(const Event& e) override {
    if (e.kind == "pickup") items.emplace_back(e.text("item"));
  }
};

// One second is a full poll period, so a poll falls within it wherever the last one was.
void nextPoll(LootWorld& t, isledrop::LootItem&) { t.run(1); }
void nextFrame(LootWorld& t, isledrop::LootItem&) { t.frames(1); }

// The order matters: the tests below pick the polled kinds by index 0 to 2 and the every-frame
// kinds by 3 and 4. A kind inserted among them would shift those indices.
const Kind kKinds[] = {
    {"ammopickup",
     [](LootWorld& t, SceneObject& b) -> isledrop::LootItem& {
       auto& item = t.place<isledrop::ammopickup>("ammo box", kSpot);
       item.ammopickupbtn = &b;
       return item;
     },
     nextPoll},
    {"healtkit",
     [](LootWorld& t, SceneObject& b) -> isledrop::LootItem& {
       auto& item = t.place<isledrop::healtkit>("health kit", kSpot);
       item.healthpickupbtn = &b;
       return item;
     },
     nextPoll},
    {"scopeloot",
     [](LootWorld& t, SceneObject& b) -> isledrop::LootItem& {
       auto& item = t.place<isledrop::scopeloot>("scope", kSpot);
       item.ammopickupbtn = &b;
       item.is4x = true;
       return item;
     },
     nextPoll},
    {"grenadepk",
     [](LootWorld& t, SceneObject& b) -> isledrop::LootItem& {
       auto& item = t.place<isledrop::grenadepk>("grenade pack", kSpot);
       item.ammopickupbtn = &b;
       return item;
     },
     nextFrame},
    {"flareloot",
     [](LootWorld& t, SceneObject& b) -> isledrop::LootItem& {
       auto& item = t.place<isledrop::flareloot>("flare", kSpot);
       item.puckupbtn = &b;
       return item;
     },
     nextFrame},
    {"ak47",
     [](LootWorld& t, SceneObject& b) -> isledrop::LootItem& {
       auto& item = t.place<isledrop::ak47>("rifle", kSpot);
       item.puckupbtn = &b;
       item.isak = true;
       return item;
     },
     [](LootWorld& t, isledrop::LootItem& item) {
       // The cast holds because this entry's place function makes an ak47. The call stands in for
       // the weapon's button, which does not go through the shared flag.
       static_cast<isledrop::ak47&>(item).gunpickup();
       t.frames(1);
     },
     1},
};

// Each kind gets a new world, so sounds, events and the flag start afresh. Remy enters, leaves and
// enters again to show that the button follows him both ways before the press.
TEST(PickupProtocol, InsideTheButtonShowsAndAPressTakesTheItemWithTheAnimationAndTheSound) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    LootWorld t;
    PickupsHeard heard;
    // Declared after the world and the list it writes to, so it is destroyed before either of
    // them.
    const ScopedListener listening(t.w.runtime.events(), heard);
    SceneObject& button = t.hidden("pick-up button");
    isledrop::LootItem& item = kind.place(t, button);
    // The item is destroyed during the test, so its fate is read from this Ref and never through
    // the item reference afterwards.
    const Ref<SceneObject> lying(&item.object());
    // The test never sets pickuploo. By the end of this frame the item must have found the object
    // by its name.
    t.frames(1);
    EXPECT_EQ(item.pickuploo.get(), &t.flag.object()) << "\"pickuplo\" found by name";

    t.walkTo(kSpot);
    EXPECT_TRUE(button.activeSelf());
    t.walkAway();
    EXPECT_FALSE(button.activeSelf());
    t.walkTo(kSpot);
    t.press();
    kind.take(t, item);

    EXPECT_EQ(t.animator.currentState(), "pickup");
    EXPECT_EQ(t.pickupSounds(), 1);
    EXPECT_FALSE(button.activeSelf());
    EXPECT_FALSE(t.flag.shouldpickup) << "one press, one item";
    EXPECT_EQ(heard.items, std::vector<std::string>{kind.name}) << "one pickup event, naming the kind";
    if (kind.removalSeconds > 0) {
      EXPECT_TRUE(lying) << "the weapon lies a while longer";
      t.run(kind.removalSeconds);
    }
    EXPECT_FALSE(lying);
  }
}

TEST(PickupProtocol, OnlyAVolumeTaggedPlayerCounts) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    LootWorld t;
    t.remy.tag = "Enemy";
    SceneObject& button = t.hidden("pick-up button");
    isledrop::LootItem& item = kind.place(t, button);
    const Ref<SceneObject> lying(&item.object());
    t.frames(1);
    // Pressed before the entry and kept down, so every look at the flag finds it raised and only
    // the tag can stop the pickup.
    t.press();
    t.walkTo(kSpot);
    kind.take(t, item);
    // Runs a second past the removal delay, so a late removal would be caught as well.
    t.run(kind.removalSeconds + 1);
    EXPECT_FALSE(button.activeSelf());
    EXPECT_TRUE(lying);
    EXPECT_EQ(t.pickupSounds(), 0);
    EXPECT_TRUE(t.flag.shouldpickup) << "the press is still there for another item";
  }
}

// Remy has been inside once, so a polled item goes on polling after he leaves. Those polls must
// see that he is outside, although the button is down.
TEST(PickupProtocol, PressingOutsideEveryVolumeTakesNothing) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    LootWorld t;
    isledrop::LootItem& item = kind.place(t, t.hidden("pick-up button"));
    const Ref<SceneObject> lying(&item.object());
    t.frames(1);
    t.walkTo(kSpot);
    t.walkAway();
    t.press();
    kind.take(t, item);
    t.run(kind.removalSeconds + 1);
    EXPECT_TRUE(lying);
  }
}

// The polled kinds, by how long the button is held once the player is inside.
TEST(PickupPolls, APressIsSeenOnlyByAPollThatFindsItHeld) {
  const Kind* polled[] = {&kKinds[0], &kKinds[1], &kKinds[2]};
  for (const Kind* kind : polled) {
    SCOPED_TRACE(kind->name);
    {
      LootWorld t;
      const Ref<SceneObject> lying(&kind->place(t, t.hidden("button")).object());
      t.frames(1);
      t.press();
      t.walkTo(kSpot);
      EXPECT_FALSE(lying) << "a button held while walking in takes it at the entry's own poll";
    }
    {
      LootWorld t;
      // With quarter-second frames the entry polls at 0.5 s and the next poll is due at 1.5 s. The
      // press lasts from 0.75 s to 1 s and is missed. Three seconds later, at 4 s, the button goes
      // down again; at 4.25 s the item still lies there, and the poll at 4.5 s takes it.
      const Ref<SceneObject> lying(&kind->place(t, t.hidden("button")).object());
      t.frames(1);
      t.walkTo(kSpot);  // polls at the entry and every second after it
      t.frames(1);
      t.press();
      t.frames(1);
      t.release();
      t.run(3);
      EXPECT_TRUE(lying) << "released between two polls";
      t.press();
      t.run(0.25);
      EXPECT_TRUE(lying) << "the next poll is still to come";
      t.run(0.25);
      EXPECT_FALSE(lying);
    }
  }
}

// A second entry half a second after the first adds a poll in between the first entry's: a
// press held only across it is seen. The polls end with the item.
TEST(PickupPolls, EveryEntryStartsOneMorePollAndAllEndWithTheItem) {
  for (int entries : {1, 2}) {
    SCOPED_TRACE(entries);
    LootWorld t;
    const Ref<SceneObject> lying(&t.place<isledrop::ammopickup>("ammo box", kSpot).object());
    t.frames(1);
    t.walkTo(kSpot);  // polls at 0.5 s, 1.5 s, ...
    if (entries == 2) {
      t.walkAway();
      t.walkTo(kSpot);  // and at 1 s, 2 s, ...
    } else {
      // Two idle frames take as long as leaving and coming back, so both cases stand at 1 s here.
      t.frames(2);
    }
    t.frames(2);
    // Each entry keeps exactly one call waiting, and leaving the volume does not cancel it.
    EXPECT_EQ(t.w.scene().scheduler().pendingCalls(), static_cast<size_t>(entries));

    // The button is down from 1.5 s to 2 s. The first entry polls at 1.5 s, before the press, and
    // then at 2.5 s, after the release. Only the second entry's poll at 2 s can see it.
    t.press();
    t.frames(2);  // to 2 s
    t.release();
    t.run(1.5);
    EXPECT_EQ(static_cast<bool>(lying), entries == 1);
    // With two entries the item was taken, and its removal must clear both waiting calls. With one
    // it still lies there and goes on polling.
    EXPECT_EQ(t.w.scene().scheduler().pendingCalls(), entries == 1 ? 1u : 0u);
  }
}

TEST(PickupEveryFrame, TheFirstFrameWithTheButtonHeldTakesIt) {
  const Kind* everyFrame[] = {&kKinds[3], &kKinds[4]};
  for (const Kind* kind : everyFrame) {
    SCOPED_TRACE(kind->name);
    LootWorld t;
    const Ref<SceneObject> lying(&kind->place(t, t.hidden("button")).object());
    t.frames(1);
    t.walkTo(kSpot);
    // Several looks with the button up must take nothing, so the pickup that follows is due to the
    // press.
    t.frames(3);
    EXPECT_TRUE(lying);
    t.press();
    t.frames(1);
    EXPECT_FALSE(lying);
  }
}

TEST(PickupEveryFrame, TwoOverlappingItemsNeedTwoPresses) {
  LootWorld t;
  auto& pack = t.place<isledrop::grenadepk>("grenade pack", kSpot);
  auto& flare = t.place<isledrop::flareloot>("flare", kSpot);
  const Ref<SceneObject> packLying(&pack.object()), flareLying(&flare.object());
  t.frames(1);
  t.walkTo(kSpot);
  t.press();
  // More than one frame, so the flare gets the chance to look while the button is still down.
  t.frames(3);
  EXPECT_FALSE(packLying) << "the first to look takes the press";
  EXPECT_TRUE(flareLying) << "the button is still down, but its press is spent";
  // No frame is needed between release and press, since a new PointerDown is what raises the flag
  // again.
  t.release();
  t.press();
  t.frames(1);
  EXPECT_FALSE(flareLying);
}

TEST(PickupButton, TheWeaponIgnoresItsButtonUntilThePlayerIsInside) {
  LootWorld t;
  auto& rifle = t.place<isledrop::ak47>("rifle", kSpot);
  const Ref<SceneObject> lying(&rifle.object());
  t.frames(1);
  rifle.gunpickup();
  // Longer than the weapon's one-second removal delay, so a pickup wrongly begun outside would
  // have finished by now.
  t.run(2);
  EXPECT_TRUE(lying);
  EXPECT_EQ(t.pickupSounds(), 0);
  t.walkTo(kSpot);
  rifle.gunpickup();
  // Already false when the first call returns, before any frame has run, which leaves no gap for a
  // second press.
  EXPECT_FALSE(rifle.gun);
  rifle.gunpickup();  // a second press meanwhile takes nothing more
  t.run(1);
  EXPECT_FALSE(lying);
  EXPECT_EQ(t.pickupSounds(), 1);
}

TEST(PickupProtocol, WithoutThePickupObjectNothingIsTakenAndNothingBreaks) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    LootWorld t;
    isledrop::LootItem& item = kind.place(t, t.hidden("button"));
    item.man = nullptr;
    const Ref<SceneObject> lying(&item.object());
    // Destroyed before the first frame, so no item can find it by name. From here on t.flag refers
    // to a destroyed component, and the test must not call press or release.
    t.w.scene().destroy(t.flag.object());
    t.frames(1);
    t.walkTo(kSpot);
    kind.take(t, item);
    t.run(kind.removalSeconds + 1);
    // Only the weapon, called by its own button, goes without the shared flag.
    EXPECT_EQ(static_cast<bool>(lying), kind.removalSeconds == 0);
  }
}

}  // namespace
