#include "platform/ui/widgets.h"

#include <algorithm>

namespace engine {

void Button::press() {
  if (!interactable || !isActiveAndEnabled() || pressed) return;
  pressed = true;
  for (size_t i = 0; i < onPress.size(); ++i) callBinding(onPress[i]);
}

void Button::release() {
  if (!pressed) return;
  pressed = false;
  for (size_t i = 0; i < onRelease.size(); ++i) callBinding(onRelease[i]);
}

void Joystick::set(Vec2 value) {
  horizontal = std::clamp(value.x, -1.0f, 1.0f);
  vertical = std::clamp(value.y, -1.0f, 1.0f);
}

}  // namespace engine
