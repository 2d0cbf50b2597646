/*
 * Each operation puts both its panels into one fixed state, so pressing it again changes nothing.
 * The two components hold separate references and act on the same panels only if the scene gives
 * both the same objects.
 */
#include "menus/panel_toggles.h"

#include "platform/core/object.h"

namespace isledrop {

void get::open() {
  engine::setActive(a, false);
  engine::setActive(b, false);
}

void change::open() {
  engine::setActive(a, true);
  engine::setActive(b, true);
}

void registerPanelToggleTypes(engine::TypeRegistry& registry) {
  registry.add<get>("get")
      .field("a", &get::a, "hidden by open")
      .field("b", &get::b, "hidden by open")
      .field("Startpoint", &get::Startpoint, "given by the scene; nothing reads it")
      .op("open", &get::open);
  registry.add<change>("change")
      .field("a", &change::a, "shown by open")
      .field("b", &change::b, "shown by open")
      .op("open", &change::open);
}

}  // namespace isledrop
