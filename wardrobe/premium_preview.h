#pragma once
// The premium preview: a figure and vehicles dressed in the premium choices. Each item has a
// check that loads its worn key into the item's label and, when the label then holds the
// item's code, applies it: a colour, a helmet or mask shown, a legendary material that scrolls,
// a car skin, the plane-colour button. No check undoes anything. All checks run twice at the
// start (so a car skin wins over a legendary material on the car); the shirt-2 check runs every
// frame, and the refresh drivers run more.
#include <array>
#include <string_view>

#include "platform/core/component.h"
#include "wardrobe/profile_keys.h"

namespace engine {
class Text;
}

namespace isledrop {

enum class PremiumEffect {
  ShirtColour,  // the shirt takes allmat of the item
  PantColour,   // the pants take allmat of the item
  ShoeColour,   // the shoes take allmat of the item
  Helmet,       // the item's helmet model is shown
  Mask,         // the item's mask model is shown
  Legendary,    // the outfit, car and plane take the item's legendary material and scroll
  CarSkin,      // the car takes the item's car material
  PlaneButton,  // the plane-colour button is shown
};

struct PremiumCheck {
  std::string_view operation;                // of informatiocaugtershop: "shirt1test"
  std::string_view label;                    // the field of its label
  const profile::PremiumCategory* category;  // its worn key and codes
  int item;                                  // 0 for the category's first code
  PremiumEffect effect;
};

// In the order the start runs them: the legendary checks before the car checks.
inline constexpr std::array<PremiumCheck, 28> kPremiumChecks{{
    {"shirt1test", "shirtp1", &profile::kPremiumShirts, 0, PremiumEffect::ShirtColour},
    {"shirt2test", "shirtp2", &profile::kPremiumShirts, 1, PremiumEffect::ShirtColour},
    {"shirt3test", "shirtp3", &profile::kPremiumShirts, 2, PremiumEffect::ShirtColour},
    {"pant1tst", "pant1", &profile::kPremiumPants, 0, PremiumEffect::PantColour},
    {"pant2test", "pant2", &profile::kPremiumPants, 1, PremiumEffect::PantColour},
    {"pant3test", "pant3", &profile::kPremiumPants, 2, PremiumEffect::PantColour},
    {"shoe1test", "shoe1", &profile::kPremiumShoes, 0, PremiumEffect::ShoeColour},
    {"shoe2test", "shoe2", &profile::kPremiumShoes, 1, PremiumEffect::ShoeColour},
    {"shoe3test", "shoe3", &profile::kPremiumShoes, 2, PremiumEffect::ShoeColour},
    {"helmettest1", "h1", &profile::kPremiumHelmets, 0, PremiumEffect::Helmet},
    {"helmettest2", "h2", &profile::kPremiumHelmets, 1, PremiumEffect::Helmet},
    {"helmettest3", "h3", &profile::kPremiumHelmets, 2, PremiumEffect::Helmet},
    {"helmettest4", "h4", &profile::kPremiumHelmets, 3, PremiumEffect::Helmet},
    {"helmettest5", "h5", &profile::kPremiumHelmets, 4, PremiumEffect::Helmet},
    {"helmettest6", "h6", &profile::kPremiumHelmets, 5, PremiumEffect::Helmet},
    {"helmettest7", "h7", &profile::kPremiumHelmets, 6, PremiumEffect::Helmet},
    {"helmettest8", "h8", &profile::kPremiumHelmets, 7, PremiumEffect::Helmet},
    {"masktest1", "m1", &profile::kPremiumMasks, 0, PremiumEffect::Mask},
    {"masktest2", "m2", &profile::kPremiumMasks, 1, PremiumEffect::Mask},
    {"masktest3", "m3", &profile::kPremiumMasks, 2, PremiumEffect::Mask},
    {"masktest4", "m4", &profile::kPremiumMasks, 3, PremiumEffect::Mask},
    {"lsktest1", "l1", &profile::kPremiumLegendary, 0, PremiumEffect::Legendary},
    {"lsktest2", "l2", &profile::kPremiumLegendary, 1, PremiumEffect::Legendary},
    {"lsktest3", "l3", &profile::kPremiumLegendary, 2, PremiumEffect::Legendary},
    {"lsktest4", "l4", &profile::kPremiumLegendary, 3, PremiumEffect::Legendary},
    {"cartest1", "car1", &profile::kPremiumCars, 0, PremiumEffect::CarSkin},
    {"cartsst2", "car2", &profile::kPremiumCars, 1, PremiumEffect::CarSkin},
    {"planetest1", "plane1", &profile::kPremiumPlane, 0, PremiumEffect::PlaneButton},
}};

// The row of a check by its operation's name; a name that is no check does not compile.
consteval size_t premiumCheck(std::string_view operation) {
  for (size_t i = 0; i < kPremiumChecks.size(); ++i)
    if (kPremiumChecks[i].operation == operation) return i;
  throw "no such premium check";
}

// Where the legendary material goes, in order; each carries a wateranim that onner enables.
enum LegendaryTarget { kTop, kPantt, kShoe, kCar, kAirplane };

class informatiocaugtershop : public engine::Component {
 public:
  std::array<engine::Ref<engine::Text>, 28> labels;                  // one per check, named as kPremiumChecks says
  std::array<engine::Ref<engine::Material>, 3> allmat;               // allmat1 ... allmat3: colours of items 1 to 3
  std::array<engine::Ref<engine::SceneObject>, 3> garments;          // shirt, pant, shoes: take the colours
  std::array<engine::Ref<engine::SceneObject>, 8> helmets;           // hc1 ... hc8: the helmet models
  std::array<engine::Ref<engine::SceneObject>, 4> masks;             // ma1 ... ma4: the mask models
  std::array<engine::Ref<engine::Material>, 4> legendary;            // fire, ice, water, unk: legendary skins 1 to 4
  std::array<engine::Ref<engine::SceneObject>, 5> legendaryTargets;  // top, pantt, shoe, car, airplane
  std::array<engine::Ref<engine::Material>, 2> carmats;              // carmat1, carmat2: car skins 1 and 2
  engine::Ref<engine::SceneObject> planeccbtn;                       // the plane-colour button

  // One check: `row` of kPremiumChecks (each check's own operation name calls this with its row).
  void check(size_t row);
  // Starts the texture scrolling of the five legendary targets.
  void onner();
  void refresherbtn();  // bound to a button; does nothing

  void start() override;
  void update() override;

 private:
  void applyLegendary(const engine::Ref<engine::Material>& material);
};

void registerPremiumPreviewTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
