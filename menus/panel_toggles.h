#pragma once
// Two panel toggles of the menu: `get` hides its two panels, `change` shows its two.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isledrop {

class get : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> a;  // hidden by open
  engine::Ref<engine::SceneObject> b;  // hidden by open
  engine::Vec3 Startpoint{0, 0, 0};    // given by the scene; nothing reads it

  void open();
};

class change : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> a;  // shown by open
  engine::Ref<engine::SceneObject> b;  // shown by open

  void open();
};

void registerPanelToggleTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
