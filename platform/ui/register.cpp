/*
 * Registers the widget types, then the pointer area, in the same registry.
 */
#include "platform/ui/register.h"

#include "platform/ui/pointer_area.h"
#include "platform/ui/widgets.h"

namespace engine {

void registerUiTypes(TypeRegistry& registry) {
  registerWidgetTypes(registry);
  registerPointerAreaTypes(registry);
}

}  // namespace engine
