// The outfit in the match: the worn items put on every frame, the colour cycles of the plane
// and the parachute, and the volumes that recolour a garment or the guns.
#include "wardrobe/outfit.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/physics.h"
#include "tests/wardrobe/wardrobe_world.h"
#include "wardrobe/colour_cycles.h"
#include "wardrobe/outfit_volumes.h"

namespace {

using namespace isledrop;
using engine::Material;
using engine::Ref;
using wardrobetest::WardrobeWorld;

// A dressed character, car, gloo wall and guns, all drawn with "scene" at first, six colours,
// two car materials, and the cap, hair and mask models all shown.
struct Match {
  // Wires everything up but runs no frame, so the outfit has not started yet. A test fills the
  // profile first and may still change the references before its first w.frames call.
  explicit Match(WardrobeWorld& world) : w(world), sceneLook(w.material("scene")) {
    outfit = &w.object("Outfit").addComponent<shoppy>();
    // The order is that of the slots in wornLabels, so it must not be rearranged.
    const char* labels[] = {"shir", "pan", "caphg", "hair", "mask", "shoe", "glowaal", "placar", "gunsk", "legenskin"};
    for (size_t i = 0; i < 10; ++i) outfit->wornLabels[i] = &w.label(std::string("UI/Worn/") + labels[i]);
    // The same six materials serve shirt, pants, shoes, gloo wall and guns. Index i belongs to
    // item i + 1, so shirt2 is colours[1].
    for (size_t i = 0; i < 6; ++i) {
      colours[i] = &w.material("colour" + std::to_string(i + 1));
      outfit->colours[i] = colours[i];
      outfit->caps[i] = &w.objectAt("remy/Caps/" + std::to_string(i + 1));
      outfit->hairStyles[i] = &w.objectAt("remy/Hair/" + std::to_string(i + 1));
      outfit->masks[i] = &w.objectAt("remy/Masks/" + std::to_string(i + 1));
    }
    outfit->shirt1 = &w.painted("remy/Shirt", sceneLook);
    outfit->p1 = &w.painted("remy/Pants", sceneLook);
    outfit->sh1 = &w.painted("remy/Shoes", sceneLook);
    outfit->gu1 = &w.painted("GlooWall", sceneLook);
    outfit->car = &w.painted("Car", sceneLook);
    outfit->car1 = &w.material("car paint 2");
    outfit->cr2 = &w.material("car paint 3");
    for (size_t i = 0; i < 5; ++i) outfit->guns[i] = &w.painted("Guns/" + std::to_string(i), sceneLook);
    outfit->planeccbtn = &w.objectAt("UI/PlaneColour");
    // Hidden at first, so a visible button can only come from a worn plane skin.
    outfit->planeccbtn->setActive(false);
  }
  // Returns the material itself, so tests compare identity and not just equal names.
  const Material* look(const char* path) { return w.look(path); }
  // One entry per model, with model 1 at index 0.
  std::vector<bool> shown(const char* set) {
    std::vector<bool> on;
    for (int i = 1; i <= 6; ++i)
      on.push_back(w.objectAt(std::string("remy/") + set + "/" + std::to_string(i)).activeSelf());
    return on;
  }

  // Must stay above sceneLook: members are initialised in the order they are declared, and
  // sceneLook is made through w.
  WardrobeWorld& w;
  Material& sceneLook;
  shoppy* outfit = nullptr;
  std::array<Material*, 6> colours{};
};

TEST(Outfit, AFreshProfileLeavesTheSceneAsItWasMade) {
  WardrobeWorld w;
  Match m(w);
  // Two frames, so both the start and a later frame must leave the scene alone.
  w.frames(2);
  for (const char* path : {"remy/Shirt", "remy/Pants", "remy/Shoes", "GlooWall", "Car", "Guns/0"})
    EXPECT_EQ(m.look(path), &m.sceneLook) << path;
  EXPECT_EQ(m.shown("Caps"), std::vector<bool>(6, true));
  EXPECT_FALSE(m.outfit->planeccbtn->activeSelf());
  for (const auto& label : m.outfit->wornLabels) EXPECT_EQ(label->text, "");
}

TEST(Outfit, WornItemsArePutOnAgainEveryFrame) {
  WardrobeWorld w;
  engine::ProfileStore& p = w.profile();
  // Each kind of item has its own key, and a code has meaning only together with it: pant3 under
  // "ntsa" selects the car material cr2, while under "pantgs" it gives the guns colour 3.
  p.setString("shirts", "shirt2");
  p.setString("pants", "pant1");
  p.setString("pchc", "pnt4");
  p.setString("hair", "pat6");
  p.setString("ants", "ant1");
  p.setString("nts", "nt6");
  p.setString("pan", "pan3");
  p.setString("ntsa", "pant3");
  p.setString("pantgs", "pant3");
  p.setString("plants", "pant5");  // has nothing to show in the match
  Match m(w);
  w.frames(1);
  EXPECT_EQ(m.look("remy/Shirt"), m.colours[1]);
  EXPECT_EQ(m.look("remy/Pants"), m.colours[0]);
  EXPECT_EQ(m.look("remy/Shoes"), m.colours[5]);
  EXPECT_EQ(m.look("GlooWall"), m.colours[2]);
  EXPECT_EQ(m.look("Car"), m.outfit->cr2.get());
  for (int gun = 0; gun < 5; ++gun) EXPECT_EQ(m.look(("Guns/" + std::to_string(gun)).c_str()), m.colours[2]);
  // All six models of each set were shown at first, so a single true also proves that the other
  // five were hidden.
  EXPECT_EQ(m.shown("Caps"), (std::vector<bool>{false, false, false, true, false, false})) << "cgc4 is cap 4";
  EXPECT_EQ(m.shown("Hair"), (std::vector<bool>{false, false, false, false, false, true}));
  EXPECT_EQ(m.shown("Masks"), (std::vector<bool>{true, false, false, false, false, false}));

  // Disturbs one model and one garment from outside. The next frame must undo both, which shows
  // that the outfit is put on every frame and not just at the start.
  w.objectAt("remy/Caps/2").setActive(true);
  w.objectAt("remy/Shirt").getComponent<engine::Renderer>()->setMaterial(&m.sceneLook);
  w.frames(1);
  EXPECT_EQ(m.look("remy/Shirt"), m.colours[1]) << "the worn shirt wins over any other change";
  EXPECT_FALSE(w.objectAt("remy/Caps/2").activeSelf());

  // Each frame dresses the figure from the label texts, not from the store. A new choice therefore
  // shows only after refresher() has read the store into the labels again and another frame has
  // run.
  p.setString("shirts", "shirt5");
  w.frames(1);
  EXPECT_EQ(m.look("remy/Shirt"), m.colours[1]) << "the labels hold what the start read";
  m.outfit->refresher();
  w.frames(1);
  EXPECT_EQ(m.look("remy/Shirt"), m.colours[4]);
}

TEST(Outfit, PlaneAndCarSkinsAndCodesNoReaderKnows) {
  struct Case {
    const char* key;
    const char* code;
    bool button;
    const char* carLook;  // the car's material's name
  };
  // The key "ntsa" serves the plane and the car alike: pant1 shows the plane's colour button and
  // leaves the car's look, pant2 paints the car and leaves the button hidden. The last two rows
  // use other keys, which must touch neither.
  const Case cases[] = {
      {"ntsa", "pant1", true, "scene"},         {"ntsa", "pant2", false, "car paint 2"},
      {"ntsa", "pant4", false, "scene"},        {"ntsa", "panhhht1", false, "scene"},
      {"shirts", "shirtijhf1", false, "scene"}, {"pantgs", "pant1", false, "scene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.code);
    WardrobeWorld w;
    w.profile().setString(c.key, c.code);
    Match m(w);
    w.frames(1);
    EXPECT_EQ(m.outfit->planeccbtn->activeSelf(), c.button);
    EXPECT_EQ(m.look("Car")->name, c.carLook);
    EXPECT_EQ(m.look("remy/Shirt"), &m.sceneLook);
  }
}

TEST(Outfit, PantsWithoutARendererAndMissingModelsAreSkipped) {
  WardrobeWorld w;
  w.profile().setString("pants", "pant2");
  w.profile().setString("pchc", "pnt2");
  Match m(w);
  // The worn pants now meet two gaps at once: an object without a renderer, and an empty slot
  // where colour 2 should be.
  m.outfit->p1 = &w.objectAt("remy/BarePants");
  m.outfit->caps[0] = {};
  m.outfit->colours[1] = {};
  w.frames(2);
  // Cap 2 is worn. Cap 1 stays shown because its slot is empty and the outfit can no longer reach
  // it; caps 3 to 6 are hidden as usual.
  EXPECT_EQ(m.shown("Caps"), (std::vector<bool>{true, true, false, false, false, false}));
}

engine::BoxCollider& volume(WardrobeWorld& w, const char* name) {
  auto& box = w.object(name).addComponent<engine::BoxCollider>();
  // Reaches 2 units each way from the origin, well short of the walker's starting height of 10.
  box.size = {4, 4, 4};
  box.isTrigger = true;
  return box;
}

// A walker that enters the volume at the origin on the next physics step.
engine::CharacterController& walkerTagged(WardrobeWorld& w, const char* tag) {
  engine::SceneObject& walker = w.object("walker");
  walker.tag = tag;
  walker.transform().localPosition = {0, 10, 0};
  return walker.addComponent<engine::CharacterController>();
}

TEST(OutfitVolumes, AGunSkinVolumeRecoloursTheGunsForOneFrameWhileAGunSkinIsWorn) {
  WardrobeWorld w;
  w.profile().setString("pantgs", "pant3");
  Match m(w);
  auto& pickup = volume(w, "GunSkin").object().addComponent<gunskinpickup>();
  Material& gold = w.material("gold");
  pickup.mat = &gold;
  // Both components refer to the same five guns, so whichever paints last in a frame decides the
  // look.
  pickup.guns = m.outfit->guns;
  auto& walker = walkerTagged(w, "Player");
  // The first frame runs with the walker still above the volume, so the outfit has started and the
  // later move is a real entry.
  w.frames(1);
  EXPECT_EQ(m.look("Guns/4"), m.colours[2]);
  m.outfit->setEnabled(false);  // to see the frame in which the volume painted them
  walker.move({0, -10, 0});
  w.frames(1);
  EXPECT_EQ(m.look("Guns/4"), &gold);
  EXPECT_EQ(m.look("Guns/0"), &gold);
  m.outfit->setEnabled(true);
  w.frames(1);
  EXPECT_EQ(m.look("Guns/4"), m.colours[2]) << "the worn skin is back on the next frame";
  EXPECT_EQ(m.look("Guns/0"), m.colours[2]);
}

// There is no outfit in this world to repaint things each frame, so the volume's paint is expected
// to last. The Enemy pass takes the same walk and must change nothing.
TEST(OutfitVolumes, OnlyThePlayerChangesClothesOrGunsAndTheChangeStays) {
  for (const char* tag : {"Player", "Enemy"}) {
    SCOPED_TRACE(tag);
    WardrobeWorld w;
    Material& plain = w.material("plain");
    Material& zebra = w.material("zebra");
    auto& dress = volume(w, "Dress").object().addComponent<dresschanging>();
    dress.zamapant = &w.painted("remy/Pants", plain);
    dress.mat = &zebra;
    // Both volumes stand at the origin, so a single move enters both.
    auto& guns = volume(w, "Guns").object().addComponent<gunskinpickup>();
    guns.mat = &zebra;
    for (size_t i = 0; i < 5; ++i) guns.guns[i] = &w.painted("Gun" + std::to_string(i), plain);
    auto& walker = walkerTagged(w, tag);
    w.frames(1);
    walker.move({0, -10, 0});
    w.frames(1);
    const bool player = std::string(tag) == "Player";
    EXPECT_EQ(w.look("remy/Pants"), player ? &zebra : &plain);
    EXPECT_EQ(w.look("Gun3"), player ? &zebra : &plain);
    // Takes the walker from 0 up to 20, out of both volumes.
    walker.move({0, 20, 0});
    w.frames(2);
    EXPECT_EQ(w.look("remy/Pants"), player ? &zebra : &plain) << "leaving undoes nothing";
  }
}

TEST(ColourCycles, FiveStepsBringThePlaneAndTheParachuteBackToTheirFirstColour) {
  WardrobeWorld w;
  auto& plane = w.object("Plane").addComponent<planecolourchange>();
  auto& para = w.object("Parachute").addComponent<paracolourchange>();
  std::array<Material*, 5> colours{};
  for (size_t i = 0; i < 5; ++i) {
    colours[i] = &w.material("paint" + std::to_string(i));
    plane.colours[i] = colours[i];
    para.colours[i] = colours[i];
  }
  Material& grey = w.material("grey");
  for (size_t i = 0; i < 10; ++i) plane.parts[i] = &w.painted("Plane/Part" + std::to_string(i), grey);
  para.parachutemodel = &w.painted("Parachute/Canopy", grey);
  // mate is the current colour. The two cycles start at different places, so a step that ignored
  // mate and began from the first colour would be noticed.
  plane.mate = colours[0];
  para.mate = colours[2];
  w.frames(1);
  EXPECT_EQ(w.look("Plane/Part9"), colours[0]);
  EXPECT_EQ(w.look("Parachute/Canopy"), colours[2]);
  const std::vector<size_t> planeSeen = {1, 2, 3, 4, 0};
  // A step only changes mate; the parts are painted in the frame that follows. The plane starts at
  // 0 and goes through 1, 2, 3, 4, 0. The parachute starts at 2 and goes through 3, 4, 0, 1, 2,
  // which is (step + 3) % 5.
  for (size_t step = 0; step < 5; ++step) {
    plane.planeTexturechange();
    para.paraTexturechange();
    w.frames(1);
    EXPECT_EQ(w.look("Plane/Part0"), colours[planeSeen[step]]);
    EXPECT_EQ(w.look("Parachute/Canopy"), colours[(step + 3) % 5]);
  }

  // A step looks for mate in the list and moves to the one after it, so a colour that is not in
  // the list has no successor.
  plane.mate = &grey;  // a colour outside the cycle stays
  plane.planeTexturechange();
  EXPECT_EQ(plane.mate, Ref<Material>(&grey));
  // Now colours[1] stands at 1 and at 3. The search takes the first, so the step leads to index 2
  // and not to index 4.
  plane.colours[3] = colours[1];  // the first match wins
  plane.mate = colours[1];
  plane.planeTexturechange();
  EXPECT_EQ(plane.mate, Ref<Material>(colours[2]));
  plane.mate = {};
  plane.planeTexturechange();
  // No frame has run since the loop, so the changes to mate in between were never painted. The
  // parts still have colours[0] from the last step, and an empty mate leaves them so.
  w.frames(1);
  EXPECT_FALSE(plane.mate);
  EXPECT_EQ(w.look("Plane/Part0"), colours[0]) << "no colour paints nothing";
}

}  // namespace
