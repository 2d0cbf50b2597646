/*
 * Carries the stored wardrobe choices onto the objects of the match. refresher copies each
 * category's worn code from the profile into that category's label, and from then on the labels
 * are the working state: worn turns a label's text back into an item index, which both the event
 * report and the per-frame update use. A profile change therefore shows only after refresher has
 * run again. Labels, categories and item arrays are matched by position, so their orders must
 * agree.
 */
#include "wardrobe/outfit.h"

#include <string>

#include "core/game_events.h"
#include "platform/core/assets.h"
#include "platform/core/object.h"
#include "platform/ui/widgets.h"
#include "wardrobe/profile.h"

namespace isledrop {

namespace {

// Position i names the label of kDiamondCategories[i], so a name moved here would bind another
// category's label: "placar" is at 7, the value of kPlaneAndCar.
constexpr std::array<const char*, 10> kLabelNames{"shir", "pan",     "caphg",  "hair",  "mask",
                                                  "shoe", "glowaal", "placar", "gunsk", "legenskin"};
constexpr std::array<const char*, 6> kColourNames{"mat", "mat1", "mat2", "mat3", "mat4", "mat5"};
constexpr std::array<const char*, 6> kCapNames{"chc1", "chc2", "chc3", "cgc4", "chc5", "chc6"};
constexpr std::array<const char*, 6> kHairNames{"h1", "h2", "h3", "h4", "h5", "h6"};
constexpr std::array<const char*, 6> kMaskNames{"m1", "m2", "m3", "m4", "m5", "m6"};

}  // namespace

void shoppy::start() { refresher(); }

void shoppy::refresher() {
  for (size_t i = 0; i < wornLabels.size(); ++i)
    if (engine::Text* label = wornLabels[i].get())
      label->text = profile::read(*this, profile::kDiamondCategories[i].worn);
  // Must follow the loop, because the report reads the labels and not the profile.
  reportWorn();
}

// What the match will wear from now on, one event per category that holds a code of its own.
void shoppy::reportWorn() const {
  // The legendary skin is reported too, although update draws nothing for it.
  for (size_t i = 0; i < wornLabels.size(); ++i)
    if (const auto item = worn(static_cast<profile::DiamondCategoryIndex>(i)))
      engine::report(
          *this, event::outfit,
          {{"category", profile::kDiamondCategories[i].name}, {"item", profile::kDiamondCategories[i].codes[*item]}});
}

std::optional<size_t> shoppy::worn(profile::DiamondCategoryIndex category) const {
  const engine::Text* label = wornLabels[category].get();
  if (!label) return std::nullopt;
  const profile::DiamondCategory& c = profile::kDiamondCategories[category];
  // Stops at the category's own item count, so the legendary category compares five of its six
  // slots. A pants label reading "pant3" gives 2; a text that matches no code gives nullopt.
  for (int item = 0; item < c.items; ++item)
    if (label->text == c.codes[item]) return item;
  return std::nullopt;
}

// The engine draws skinned and plain meshes with the one Renderer, so pants 1 (a skinned
// renderer in the wardrobe's design) and pants 2 to 6 (a mesh renderer) paint the same one.
void shoppy::update() {
  // The item index picks the colour: "shirt3" gives 2, hence mat2. Shirt, pants, shoes, gloo wall
  // and guns share this one palette.
  if (const auto item = worn(profile::kShirts)) paint(shirt1, colours[*item]);
  if (const auto item = worn(profile::kPants)) paint(p1, colours[*item]);
  // Runs only when a code matched, so an unknown code leaves the six caps as they are instead of
  // hiding them all.
  if (const auto item = worn(profile::kCaps)) showOnly(caps, *item);
  if (const auto item = worn(profile::kHair)) showOnly(hairStyles, *item);
  if (const auto item = worn(profile::kMasks)) showOnly(masks, *item);
  if (const auto item = worn(profile::kShoes)) paint(sh1, colours[*item]);
  if (const auto item = worn(profile::kGlooWalls)) paint(gu1, colours[*item]);
  if (const auto item = worn(profile::kPlaneAndCar)) wearPlaneAndCarSkin(*item);
  if (const auto item = worn(profile::kGunSkins)) paintGuns(guns, colours[*item]);
  // A worn legendary skin has nothing to show in the match.
}

// Skins 4 to 6 have nothing to show.
void shoppy::wearPlaneAndCarSkin(size_t item) {
  // At most one of these lines acts, as item has a single value: "pant3" is item 2 and puts cr2 on
  // the car.
  if (item == 0) engine::setActive(planeccbtn, true);
  if (item == 1) paint(car, car1);
  if (item == 2) paint(car, cr2);
}

void registerOutfitTypes(engine::TypeRegistry& registry) {
  auto type = registry.add<shoppy>("shoppy");
  // The same i selects the field name, the array slot and the category described in the help text.
  for (size_t i = 0; i < kLabelNames.size(); ++i)
    type.field(kLabelNames[i], &shoppy::wornLabels, i,
               std::string("worn code of the ") + std::string(profile::kDiamondCategories[i].name) + ", from \"" +
                   std::string(profile::kDiamondCategories[i].worn.name) + "\"");
  type.fields(kColourNames, &shoppy::colours, "mat, mat1 ... mat5: the colour of item 1 ... 6")
      .field("planeccbtn", &shoppy::planeccbtn, "shown by plane-and-car skin 1")
      .field("car1", &shoppy::car1, "the car's material for plane-and-car skin 2")
      .field("cr2", &shoppy::cr2, "the car's material for plane-and-car skin 3")
      .field("car", &shoppy::car, "the car those materials go on")
      .fields(kGunFieldNames, &shoppy::guns, "gun, gun1 ... gun4: recoloured by the gun skin")
      .field("shirt1", &shoppy::shirt1, "the character's shirt")
      .field("p1", &shoppy::p1, "the character's pants")
      .fields(kCapNames, &shoppy::caps, "chc1, chc2, chc3, cgc4, chc5, chc6: caps 1 to 6")
      .fields(kHairNames, &shoppy::hairStyles, "h1 ... h6: hair styles 1 to 6")
      .fields(kMaskNames, &shoppy::masks, "m1 ... m6: masks 1 to 6");
  // As a registered operation, refresher can reload the labels after the start; each call also
  // sends the outfit events again.
  type.field("sh1", &shoppy::sh1, "the character's shoes")
      .field("gu1", &shoppy::gu1, "the gloo wall")
      .op("refresher", &shoppy::refresher);
}

}  // namespace isledrop
