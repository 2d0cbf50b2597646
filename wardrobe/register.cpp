/*
 * Passes one registry to the wardrobe's registration functions in turn, so that a single call
 * registers the component types of the whole group. A registration function missing from this list
 * is not run from here, even if its header is included.
 */
#include "wardrobe/register.h"

#include "wardrobe/colour_cycles.h"
#include "wardrobe/diamond_shop.h"
#include "wardrobe/helmet_choice.h"
#include "wardrobe/outfit.h"
#include "wardrobe/outfit_volumes.h"
#include "wardrobe/premium_preview.h"
#include "wardrobe/premium_shop.h"
#include "wardrobe/preview_drivers.h"
#include "wardrobe/shop_screen.h"

namespace isledrop {

void registerWardrobeTypes(engine::TypeRegistry& registry) {
  registerDiamondShopTypes(registry);
  registerShopScreenTypes(registry);
  registerHelmetChoiceTypes(registry);
  registerOutfitTypes(registry);
  registerColourCycleTypes(registry);
  registerOutfitVolumeTypes(registry);
  registerPremiumShopTypes(registry);
  registerPremiumPreviewTypes(registry);
  registerPreviewDriverTypes(registry);
}

}  // namespace isledrop
