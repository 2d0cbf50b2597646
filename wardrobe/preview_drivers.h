#pragma once
// Thirteen small components that keep the premium preview up to date: each runs one of the
// preview's checks when it starts and another every frame, so a choice made on the equip
// buttons shows without reloading the scene. The first, shopsam1, also hides a panel a few
// seconds after it starts.
#include <array>
#include <string_view>

#include "platform/core/component.h"
#include "wardrobe/premium_preview.h"

namespace isledrop {

struct RefreshDriverRow {
  std::string_view name;  // the component's type name
  size_t startCheck;      // row of kPremiumChecks run before its first frame
  size_t frameCheck;      // row of kPremiumChecks run every frame
};

inline constexpr std::array<RefreshDriverRow, 13> kRefreshDrivers{{
    {"shopsam1", premiumCheck("shirt3test"), premiumCheck("pant1tst")},
    {"sm2", premiumCheck("pant2test"), premiumCheck("pant3test")},
    {"sm3", premiumCheck("shoe1test"), premiumCheck("shoe2test")},
    {"sm4", premiumCheck("shoe3test"), premiumCheck("helmettest1")},
    {"sm5", premiumCheck("helmettest2"), premiumCheck("helmettest3")},
    {"sm6", premiumCheck("helmettest4"), premiumCheck("helmettest5")},
    {"sm7", premiumCheck("helmettest6"), premiumCheck("helmettest7")},
    {"sm8", premiumCheck("helmettest8"), premiumCheck("masktest1")},
    {"sm9", premiumCheck("masktest2"), premiumCheck("masktest3")},
    {"sm10", premiumCheck("masktest4"), premiumCheck("lsktest1")},
    {"sm11", premiumCheck("lsktest2"), premiumCheck("lsktest3")},
    {"sm12", premiumCheck("lsktest4"), premiumCheck("cartest1")},
    {"sm13", premiumCheck("cartsst2"), premiumCheck("planetest1")},
}};

// Runs a check of the preview on `preview`'s object; no object or no preview leaves it undone.
void runPreviewCheck(const engine::Ref<engine::SceneObject>& preview, size_t check);

// sm2 to sm13: the drivers of rows 1 to 12.
template <size_t Row>
class RefreshDriver : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> infoca;  // carries the informatiocaugtershop whose checks it runs

  void start() override { runPreviewCheck(infoca, kRefreshDrivers[Row].startCheck); }
  void update() override { runPreviewCheck(infoca, kRefreshDrivers[Row].frameCheck); }
};

using sm2 = RefreshDriver<1>;
using sm3 = RefreshDriver<2>;
using sm4 = RefreshDriver<3>;
using sm5 = RefreshDriver<4>;
using sm6 = RefreshDriver<5>;
using sm7 = RefreshDriver<6>;
using sm8 = RefreshDriver<7>;
using sm9 = RefreshDriver<8>;
using sm10 = RefreshDriver<9>;
using sm11 = RefreshDriver<10>;
using sm12 = RefreshDriver<11>;
using sm13 = RefreshDriver<12>;

// The driver of row 0, with a panel it hides once its count has run out.
class shopsam1 : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> infoca;  // carries the informatiocaugtershop whose checks it runs
  float deletime = 5;                       // seconds until eta is hidden; keeps counting below 0
  engine::Ref<engine::SceneObject> eta;     // hidden in every frame once deletime reaches 0

  void start() override;
  void update() override;
};

void registerPreviewDriverTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
