// The premium wardrobe's buttons, the preview's checks and the drivers that refresh it.
#include <gtest/gtest.h>

#include <string>

#include "player/hazards.h"
#include "tests/wardrobe/wardrobe_world.h"
#include "wardrobe/premium_preview.h"
#include "wardrobe/premium_shop.h"
#include "wardrobe/preview_drivers.h"

namespace {

using namespace isledrop;
using engine::Material;
using wardrobetest::WardrobeWorld;

// Runs a registered operation by its name. The name has to be one the component's type knows, as
// the result of the lookup is used directly.
void call(engine::Component& c, std::string_view operation) { c.type().op(engine::Name(operation))->call(c, {}); }

// The preview figure with every label, model and material; models hidden, the figure, car and
// plane drawn with "scene" and their scrolling switched off. Nothing has started yet.
struct Preview {
  // Only builds and connects the objects. The preview starts with the first w.frames call, so
  // choices made before it are met by the start, and later ones only by checks that run
  // afterwards.
  explicit Preview(WardrobeWorld& world) : w(world), sceneLook(w.material("scene")) {
    preview = &w.object("Preview").addComponent<informatiocaugtershop>();
    // Labels are stored in the order of kPremiumChecks, which is why a test finds one through
    // premiumCheck(name).
    for (size_t i = 0; i < kPremiumChecks.size(); ++i)
      preview->labels[i] = &w.label("UI/Labels/" + std::string(kPremiumChecks[i].label));
    const char* garments[] = {"Figure/Shirt", "Figure/Pant", "Figure/Shoes"};
    for (size_t i = 0; i < 3; ++i) {
      preview->allmat[i] = &w.material("allmat" + std::to_string(i + 1));
      // These three take the ordinary skins. The legendary skins go to separate objects further
      // down, so a figure can have both at once.
      preview->garments[i] = &w.painted(garments[i], sceneLook);
    }
    for (size_t i = 0; i < 8; ++i) preview->helmets[i] = &hidden("Figure/Helmets/" + std::to_string(i + 1));
    for (size_t i = 0; i < 4; ++i) preview->masks[i] = &hidden("Figure/Masks/" + std::to_string(i + 1));
    const char* legendary[] = {"fire", "ice", "water", "unk"};
    for (size_t i = 0; i < 4; ++i) preview->legendary[i] = &w.material(legendary[i]);
    const char* targets[] = {"Figure/Top", "Figure/Pantt", "Figure/Shoe", "Car", "Airplane"};
    for (size_t i = 0; i < 5; ++i) {
      engine::SceneObject& target = w.painted(targets[i], sceneLook);
      // Scrolling starts switched off, so scrolls() can only become true through a legendary
      // check.
      target.addComponent<wateranim>().setEnabled(false);
      preview->legendaryTargets[i] = &target;
    }
    preview->carmats = {&w.material("carmat1"), &w.material("carmat2")};
    preview->planeccbtn = &hidden("UI/PlaneColour");
    // The buttons and the preview are not connected to each other: a button stores the choice in
    // the profile, and the preview reads it there.
    shop = &w.object("Buttons").addComponent<inappurone>();
  }
  engine::SceneObject& hidden(const std::string& path) {
    engine::SceneObject& o = w.objectAt(path);
    o.setActive(false);
    return o;
  }
  bool shown(const std::string& path) { return w.objectAt(path).activeSelf(); }
  // The material's name, so a scrolling copy reads as "water (Instance)".
  std::string lookOf(const char* path) { return w.look(path)->name; }
  bool scrolls(const char* path) { return w.objectAt(path).getComponent<wateranim>()->enabled(); }

  // Must stay above sceneLook, whose initialiser already uses w.
  WardrobeWorld& w;
  Material& sceneLook;
  informatiocaugtershop* preview = nullptr;
  inappurone* shop = nullptr;
};

TEST(PremiumPreview, NoChoiceOrClearedChoicesShowNothing) {
  for (const bool cleared : {false, true}) {
    SCOPED_TRACE(cleared ? "cleared" : "empty");
    WardrobeWorld w;
    Preview p(w);
    if (cleared) {
      // A helmet is chosen first, so that clearing has a real choice to overwrite.
      call(*p.shop, "purhelmeta1");
      call(*p.shop, "clearallc");
      EXPECT_EQ(w.profile().getString("helmetnew"), "helmet99");
      EXPECT_EQ(w.profile().getString("planenew"), "plane99");
      // Clearing writes a code that no check knows under each of eight keys and removes none of
      // them.
      EXPECT_EQ(w.profile().keys().size(), 8u);
    }
    w.frames(2);
    for (const char* path : {"Figure/Shirt", "Figure/Top", "Car", "Airplane"}) EXPECT_EQ(p.lookOf(path), "scene");
    for (int i = 1; i <= 8; ++i) EXPECT_FALSE(p.shown("Figure/Helmets/" + std::to_string(i)));
    EXPECT_FALSE(p.shown("UI/PlaneColour"));
    EXPECT_FALSE(p.scrolls("Car"));
  }
}

TEST(PremiumPreview, AChosenCarSkinWinsOverTheLegendaryMaterialOnTheCar) {
  WardrobeWorld w;
  Preview p(w);
  // All four choices are stored before the first frame, so the preview meets them together when it
  // starts.
  call(*p.shop, "purlska3");
  call(*p.shop, "car2");
  call(*p.shop, "purshirta3");
  call(*p.shop, "purmaska2");
  w.frames(2);
  for (const char* path : {"Figure/Top", "Figure/Pantt", "Figure/Shoe", "Airplane"}) {
    EXPECT_EQ(p.lookOf(path), "water (Instance)") << path;  // the scrolling copy of water
    EXPECT_TRUE(p.scrolls(path)) << path;
  }
  // The car takes part in both: the legendary skin switches its scrolling on, while the car skin
  // decides its material. So it is carmat2 that is copied and scrolls here.
  EXPECT_EQ(p.lookOf("Car"), "carmat2 (Instance)");
  EXPECT_TRUE(p.scrolls("Car"));
  EXPECT_EQ(p.lookOf("Figure/Shirt"), "allmat3");
  EXPECT_TRUE(p.shown("Figure/Masks/2"));
  EXPECT_EQ(p.preview->labels[premiumCheck("lsktest1")]->text, "lsk3") << "each label holds its key's text";
}

TEST(PremiumPreview, OnlyTheShirtTwoCheckRunsEveryFrameOfItsOwn) {
  WardrobeWorld w;
  Preview p(w);
  // Uses up the checks made at the start while nothing is chosen. Whatever changes later comes
  // from a check in each frame or from a direct call.
  w.frames(1);
  call(*p.shop, "purshirta2");
  w.frames(1);
  EXPECT_EQ(p.lookOf("Figure/Shirt"), "allmat2");
  // Only the stored choice changes. The check for shirt 2 no longer matches, but it does not take
  // the shirt off either, so allmat2 stays.
  call(*p.shop, "purshirta1");
  w.frames(3);
  EXPECT_EQ(p.lookOf("Figure/Shirt"), "allmat2") << "shirt 1 waits for its check";
  // A direct call takes effect at once, without a frame.
  call(*p.preview, "shirt1test");
  EXPECT_EQ(p.lookOf("Figure/Shirt"), "allmat1");
}

TEST(PremiumPreview, ChecksNeverUndoSoHelmetsAddUp) {
  WardrobeWorld w;
  Preview p(w);
  w.frames(1);
  call(*p.shop, "purhelmeta1");
  call(*p.preview, "helmettest1");
  call(*p.shop, "purhelmeta6");  // helmet 5
  // The store now holds helmet5, so this check no longer matches. It leaves helmet 1 shown,
  // because a check only ever puts something on.
  call(*p.preview, "helmettest1");
  call(*p.preview, "helmettest5");
  EXPECT_TRUE(p.shown("Figure/Helmets/1"));
  EXPECT_TRUE(p.shown("Figure/Helmets/5"));
  EXPECT_EQ(w.profile().getString("helmetnew"), "helmet5");
}

TEST(PreviewDrivers, AChoiceShowsOnTheNextFrameOnlyWhereADriverChecksItEveryFrame) {
  WardrobeWorld w;
  Preview p(w);
  // The driver is given the preview's object and runs that preview's checks for it.
  w.object("Drivers").addComponent<sm5>().infoca = &p.preview->object();  // start: helmet 2, frame: helmet 3
  w.frames(1);
  // Chosen after the start, when the driver's only check for helmet 2 has already been made.
  call(*p.shop, "purhelmeta2");
  w.frames(2);
  EXPECT_FALSE(p.shown("Figure/Helmets/2")) << "helmet 2 is checked only at the start";
  call(*p.shop, "purhelmeta3");
  w.frames(1);
  EXPECT_TRUE(p.shown("Figure/Helmets/3"));
}

TEST(PreviewDrivers, TheFireSkinIsAppliedAgainEveryFrameWithoutANewCopyEachTime) {
  WardrobeWorld w;
  Preview p(w);
  w.object("Drivers").addComponent<sm10>().infoca = &p.preview->object();  // frame: legendary 1
  w.frames(1);
  call(*p.shop, "purlska1");
  w.frames(2);
  // The scrolling copy is made in the physics steps; the frame's check puts the fire back.
  EXPECT_EQ(p.lookOf("Figure/Top"), "fire");
  EXPECT_TRUE(p.scrolls("Figure/Top"));
  // Counted once the scrolling copies exist. A new copy per step would make the number grow over
  // the next 20 frames.
  const size_t assets = w.scene().assets().size();
  w.frames(20);
  EXPECT_EQ(p.lookOf("Figure/Top"), "fire");
  EXPECT_EQ(w.scene().assets().size(), assets) << "one scrolling copy per target, taken up again each step";
}

TEST(PreviewDrivers, TheFirstDriverHidesItsPanelOnceFiveSecondsHavePassedAndKeepsItHidden) {
  WardrobeWorld w;
  Preview p(w);
  auto& first = w.object("Drivers").addComponent<shopsam1>();
  first.infoca = &p.preview->object();
  first.eta = &w.objectAt("UI/Intro");
  // deletime counts down from 5. Nine frames of half a second leave 0.5, and the tenth brings it
  // to 0, which hides the panel.
  w.frames(9, 0.5f);
  EXPECT_TRUE(first.eta->activeSelf()) << "4.5 s";
  w.frames(1, 0.5f);
  EXPECT_FALSE(first.eta->activeSelf()) << "5 s";
  // Shown again by hand to prove that the panel is hidden in each frame after the countdown, not
  // just once. The countdown also keeps going below zero, to -0.5 in this eleventh frame.
  first.eta->setActive(true);
  call(*p.shop, "purpanta1");
  w.frames(1, 0.5f);
  EXPECT_FALSE(first.eta->activeSelf());
  EXPECT_FLOAT_EQ(first.deletime, -0.5f);
  EXPECT_EQ(p.lookOf("Figure/Pant"), "allmat1") << "its frame check ran too";
}

TEST(PreviewDrivers, ADriverWithoutItsPreviewDoesNothing) {
  WardrobeWorld w;
  // Neither driver has a preview, and the first has no panel either. Their start and frame checks
  // must skip the empty references.
  auto& lost = w.object("Lost").addComponent<sm13>();
  auto& first = w.object("First").addComponent<shopsam1>();
  w.frames(3);
  EXPECT_FALSE(lost.infoca);
  // The countdown does not depend on the preview and still goes down.
  EXPECT_LT(first.deletime, 5);
}

}  // namespace
