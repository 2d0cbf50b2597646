#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"

namespace engine {

namespace {

// Cuts UTF-8 text after `limit` characters, never inside one: a character is its lead byte
// and the continuation bytes (10xxxxxx) after it.
void cutToCharacters(std::string& text, int limit) {
  int characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters++ == limit) {
      text.resize(i);
      return;
    }
  }
}

}  // namespace

bool widgetWorks(const Component& widget) {
  if (!widget.isActiveAndEnabled()) return false;
  for (const SceneObject* o = &widget.object(); o; o = o->parent())
    for (const auto& c : o->components())
      if (const Canvas* canvas = componentAs<Canvas>(c.get()); canvas && !canvas->enabled()) return false;
  return true;
}

void Button::press() {
  if (!interactable || pressed || !widgetWorks(*this)) return;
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
  if (!widgetWorks(*this)) return;
  if (characterLimit > 0) cutToCharacters(typed, characterLimit);
  text = std::move(typed);
  for (size_t i = 0; i < onEndEdit.size(); ++i) {
    Binding b = onEndEdit[i];
    b.arg = text;
    callBinding(b);
  }
}

void Joystick::set(Vec2 value) {
  if (!widgetWorks(*this)) return;
  horizontal = std::clamp(value.x, -1.0f, 1.0f);
  vertical = std::clamp(value.y, -1.0f, 1.0f);
}

}  // namespace engine
