/*
 * Applies the premium choices by walking a table of checks. A check copies the stored code into
 * its own label, compares it with the one code it stands for, and on a match applies the row's
 * effect. Start runs the whole table, update repeats a single row, and each row is also registered
 * as an operation that other code can trigger. Because every check reads the profile afresh, a new
 * choice shows the next time its row runs.
 */
#include "wardrobe/premium_preview.h"

#include "platform/core/assets.h"
#include "platform/core/object.h"
#include "platform/ui/widgets.h"
#include "player/hazards.h"
#include "wardrobe/paint.h"
#include "wardrobe/profile.h"

namespace isledrop {

namespace {

constexpr std::array<const char*, 3> kColourNames{"allmat1", "allmat2", "allmat3"};
constexpr std::array<const char*, 3> kGarmentNames{"shirt", "pant", "shoes"};
constexpr std::array<const char*, 8> kHelmetNames{"hc1", "hc2", "hc3", "hc4", "hc5", "hc6", "hc7", "hc8"};
constexpr std::array<const char*, 4> kMaskNames{"ma1", "ma2", "ma3", "ma4"};
constexpr std::array<const char*, 4> kLegendaryNames{"fire", "ice", "water", "unk"};
constexpr std::array<const char*, 5> kTargetNames{"top", "pantt", "shoe", "car", "airplane"};
constexpr std::array<const char*, 2> kCarNames{"carmat1", "carmat2"};

// Looked up by name at compile time, so it still finds the right row if the table is reordered.
constexpr size_t kShirtTwo = premiumCheck("shirt2test");

}  // namespace

void informatiocaugtershop::start() {
  // Within each pass the legendary rows, 21 to 24, come before the car rows, 25 and 26. Both paint
  // the car, so the order of rows decides which material it has after the start.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t row = 0; row < kPremiumChecks.size(); ++row) check(row);
}

void informatiocaugtershop::update() { check(kShirtTwo); }

void informatiocaugtershop::check(size_t row) {
  const PremiumCheck& c = kPremiumChecks[row];
  engine::Text* label = labels[row].get();
  if (!label) return;  // the label is what the check compares
  // Written before the comparison, so the label shows the stored code even when it belongs to
  // another item.
  label->text = profile::read(*this, c.category->worn);
  // A cleared key holds a value such as "shirt99", which equals no code, so the check ends here
  // and earlier effects stay in place.
  if (label->text != c.category->codes[c.item]) return;
  // Indexes the array of the row's effect, so a new row needs an item within that array. Row 13,
  // "helmettest5", has item 4: the code "helmet5" shows helmets[4], which is hc5.
  const auto item = static_cast<size_t>(c.item);
  switch (c.effect) {
    case PremiumEffect::ShirtColour:
      // Shirt, pants and shoes share allmat, so item 1 of each takes allmat1.
      paint(garments[0], allmat[item]);
      break;
    case PremiumEffect::PantColour:
      paint(garments[1], allmat[item]);
      break;
    case PremiumEffect::ShoeColour:
      paint(garments[2], allmat[item]);
      break;
    case PremiumEffect::Helmet:
      engine::setActive(helmets[item], true);
      break;
    case PremiumEffect::Mask:
      engine::setActive(masks[item], true);
      break;
    case PremiumEffect::Legendary:
      applyLegendary(legendary[item]);
      break;
    case PremiumEffect::CarSkin:
      // The same slot that applyLegendary paints, so whichever of the two checks ran last sets the
      // car's material.
      paint(legendaryTargets[kCar], carmats[item]);
      break;
    case PremiumEffect::PlaneButton:
      engine::setActive(planeccbtn, true);
      break;
  }
}

void informatiocaugtershop::applyLegendary(const engine::Ref<engine::Material>& material) {
  for (const engine::Ref<engine::SceneObject>& target : legendaryTargets) paint(target, material);
  onner();
}

void informatiocaugtershop::onner() {
  // A target that is empty or has no wateranim is passed over, and the others still start
  // scrolling.
  for (const engine::Ref<engine::SceneObject>& target : legendaryTargets)
    if (wateranim* scroll = engine::componentOn<wateranim>(target)) scroll->setEnabled(true);
}

void informatiocaugtershop::refresherbtn() {}

void registerPremiumPreviewTypes(engine::TypeRegistry& registry) {
  auto type = registry.add<informatiocaugtershop>("informatiocaugtershop");
  for (size_t i = 0; i < kPremiumChecks.size(); ++i)
    type.field(
        std::string(kPremiumChecks[i].label), &informatiocaugtershop::labels, i,
        "label of " + std::string(kPremiumChecks[i].operation) + ": its worn key's text, compared with the code");
  type.fields(kColourNames, &informatiocaugtershop::allmat, "allmat1 ... allmat3: colours of items 1 to 3")
      .fields(kGarmentNames, &informatiocaugtershop::garments, "shirt, pant, shoes: take the colours")
      .fields(kHelmetNames, &informatiocaugtershop::helmets, "hc1 ... hc8: the helmet models")
      .fields(kMaskNames, &informatiocaugtershop::masks, "ma1 ... ma4: the mask models")
      .fields(kLegendaryNames, &informatiocaugtershop::legendary, "fire, ice, water, unk: legendary skins 1 to 4")
      .fields(kTargetNames, &informatiocaugtershop::legendaryTargets, "top, pantt, shoe, car, airplane")
      .fields(kCarNames, &informatiocaugtershop::carmats, "carmat1, carmat2: car skins 1 and 2")
      .field("planeccbtn", &informatiocaugtershop::planeccbtn, "the plane-colour button");
  // The lambda captures i by value because the operation is called long after this loop has ended.
  for (size_t i = 0; i < kPremiumChecks.size(); ++i)
    type.op(kPremiumChecks[i].operation, [i](informatiocaugtershop& preview) { preview.check(i); });
  type.op("onner", &informatiocaugtershop::onner).op("refresherbtn", &informatiocaugtershop::refresherbtn);
}

}  // namespace isledrop
