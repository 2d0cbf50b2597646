#include "platform/ui/register.h"

#include "platform/ui/widgets.h"

namespace engine {

void registerUiTypes(TypeRegistry& registry) {
  registry.add<Button>("Button")
      .field("onPress", &Button::onPress)
      .field("onRelease", &Button::onRelease)
      .field("interactable", &Button::interactable)
      .op("press", &Button::press)
      .op("release", &Button::release);
  registry.add<Joystick>("Joystick")
      .field("horizontal", &Joystick::horizontal)
      .field("vertical", &Joystick::vertical);
}

}  // namespace engine
