/*
 * Spreads the preview's checks over many small components, each finding the preview through its
 * object and asking it to run a row at the start and another every frame.
 */
#include "wardrobe/preview_drivers.h"

#include <utility>

#include "platform/core/object.h"
#include "platform/core/time.h"

namespace isledrop {

namespace {

constexpr const char* kInfocaDoc = "carries the informatiocaugtershop whose checks it runs";

// Rows counts from 0 and the + 1 skips row 0, which belongs to shopsam1: twelve indexes register
// rows 1 to 12.
template <size_t... Rows>
void registerRefreshDrivers(engine::TypeRegistry& registry, std::index_sequence<Rows...>) {
  (registry.add<RefreshDriver<Rows + 1>>(std::string(kRefreshDrivers[Rows + 1].name))
       .field("infoca", &RefreshDriver<Rows + 1>::infoca, kInfocaDoc),
   ...);
}

}  // namespace

void runPreviewCheck(const engine::Ref<engine::SceneObject>& preview, size_t check) {
  if (informatiocaugtershop* p = engine::componentOn<informatiocaugtershop>(preview)) p->check(check);
}

void shopsam1::start() { runPreviewCheck(infoca, kRefreshDrivers[0].startCheck); }

void shopsam1::update() {
  deletime -= time().deltaTime();
  // With the default of 5, eta is hidden after about five seconds. The call repeats every frame,
  // so an eta shown again later is hidden by the next update.
  if (deletime <= 0) engine::setActive(eta, false);
  runPreviewCheck(infoca, kRefreshDrivers[0].frameCheck);
}

void registerPreviewDriverTypes(engine::TypeRegistry& registry) {
  registry.add<shopsam1>("shopsam1")
      .field("infoca", &shopsam1::infoca, kInfocaDoc)
      .field("deletime", &shopsam1::deletime, "seconds until eta is hidden; keeps counting below 0")
      .field("eta", &shopsam1::eta, "hidden in every frame once deletime reaches 0");
  // One less than the table's size, because row 0 was registered by hand above.
  registerRefreshDrivers(registry, std::make_index_sequence<kRefreshDrivers.size() - 1>());
}

}  // namespace isledrop
