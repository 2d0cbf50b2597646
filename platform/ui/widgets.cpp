#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>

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

void Slider::setValue(float v) {
  v = std::clamp(v, minValue, maxValue);
  if (wholeNumbers) v = std::round(v);
  if (v == value) return;
  value = v;
  for (size_t i = 0; i < onValueChanged.size(); ++i) {
    Binding b = onValueChanged[i];
    b.arg = static_cast<double>(v);
    callBinding(b);
  }
}

float Slider::normalizedValue() const {
  return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

void InputField::submit(std::string typed) {
  if (characterLimit > 0 && static_cast<int>(typed.size()) > characterLimit) typed.resize(characterLimit);
  text = std::move(typed);
  for (size_t i = 0; i < onEndEdit.size(); ++i) {
    Binding b = onEndEdit[i];
    b.arg = text;
    callBinding(b);
  }
}

void Joystick::set(Vec2 value) {
  horizontal = std::clamp(value.x, -1.0f, 1.0f);
  vertical = std::clamp(value.y, -1.0f, 1.0f);
}

}  // namespace engine
