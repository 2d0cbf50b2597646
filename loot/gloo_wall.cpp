/*
 * Shows a preview while the button is held and clones the wall on release; gloowalllaunch places
 * one by itself when called directly.
 */
#include "loot/gloo_wall.h"

#include "loot/clone_at.h"
#include "platform/core/object.h"

namespace isledrop {

void gloowall::PointerDown() { engine::setActive(gloowallshowoff, true); }

void gloowall::PointerUp() {
  engine::setActive(gloowallshowoff, false);
  // The placement point is read here, at release, so if it moved while the button was held, the
  // wall takes its latest position and rotation.
  gloowalllaunch();
}

// A root of its own: the wall does not follow the player.
void gloowall::gloowalllaunch() { cloneAt(gloowallp.get(), gloowallpoint.get()); }

void registerGlooWallTypes(engine::TypeRegistry& registry) {
  registry.add<gloowall>("gloowall")
      .field("gloowallpoint", &gloowall::gloowallpoint, "where the wall stands: its position and rotation")
      .field("gloowallp", &gloowall::gloowallp, "template: the wall")
      .field("gloowallshowoff", &gloowall::gloowallshowoff, "the placement preview, shown while the button is held")
      .op("PointerDown", &gloowall::PointerDown)
      .op("PointerUp", &gloowall::PointerUp)
      .op("gloowalllaunch", &gloowall::gloowalllaunch);
}

}  // namespace isledrop
