#pragma once
// The match dressed in what the player wears from the diamond wardrobe: the worn codes are
// read from the profile into labels at the start (and by refresher), and every frame the worn
// items are put on again: colours on the shirt, pants, shoes, gloo wall and guns, one cap, hair
// style and mask out of six, a car material or the plane-colour button. A label that holds no
// code of its category leaves the scene's own look.
#include <array>
#include <optional>

#include "platform/core/component.h"
#include "wardrobe/paint.h"
#include "wardrobe/profile_keys.h"

namespace engine {
class Text;
}

namespace isledrop {

class shoppy : public engine::Component {
 public:
  // One label per diamond-wardrobe category, in category order: shir, pan, caphg, hair, mask,
  // shoe, glowaal, placar, gunsk, legenskin.
  std::array<engine::Ref<engine::Text>, 10> wornLabels;
  std::array<engine::Ref<engine::Material>, 6> colours;        // mat, mat1 ... mat5: the colour of item 1 ... 6
  engine::Ref<engine::SceneObject> planeccbtn;                 // shown by plane-and-car skin 1
  engine::Ref<engine::Material> car1;                          // the car's material for plane-and-car skin 2
  engine::Ref<engine::Material> cr2;                           // the car's material for plane-and-car skin 3
  engine::Ref<engine::SceneObject> car;                        // the car those materials go on
  Guns guns;                                                   // gun, gun1 ... gun4: recoloured by the gun skin
  engine::Ref<engine::SceneObject> shirt1;                     // the character's shirt
  engine::Ref<engine::SceneObject> p1;                         // the character's pants
  std::array<engine::Ref<engine::SceneObject>, 6> caps;        // chc1, chc2, chc3, cgc4, chc5, chc6: caps 1 to 6
  std::array<engine::Ref<engine::SceneObject>, 6> hairStyles;  // h1 ... h6: hair styles 1 to 6
  std::array<engine::Ref<engine::SceneObject>, 6> masks;       // m1 ... m6: masks 1 to 6
  engine::Ref<engine::SceneObject> sh1;                        // the character's shoes
  engine::Ref<engine::SceneObject> gu1;                        // the gloo wall

  // Reloads the worn codes from the profile.
  void refresher();

  void start() override;
  void update() override;

 private:
  // The worn item of a category (0 for item 1), if its label holds one of its codes.
  std::optional<size_t> worn(profile::DiamondCategoryIndex category) const;
  void wearPlaneAndCarSkin(size_t item);
  void reportWorn() const;
};

void registerOutfitTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
