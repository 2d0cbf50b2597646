/*
 * Hands one registry in turn to the register functions below; a menu component added later needs
 * its own call among them to be registered here.
 */
#include "menus/register.h"

#include "menus/fpsfixer.h"
#include "menus/internetconnectioncheck.h"
#include "menus/loadingafter2sec.h"
#include "menus/loadscene.h"
#include "menus/myads.h"
#include "menus/panel_toggles.h"

namespace isledrop {

void registerMenuTypes(engine::TypeRegistry& registry) {
  registerLoadsceneTypes(registry);
  registerLoadingafter2secTypes(registry);
  registerInternetconnectioncheckTypes(registry);
  registerFpsfixerTypes(registry);
  registerPanelToggleTypes(registry);
  registerMYADSTypes(registry);
}

}  // namespace isledrop
