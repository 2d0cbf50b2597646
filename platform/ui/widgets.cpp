/*
 * Applies input to buttons, sliders, input fields and joysticks. The first three share one path:
 * refuse input that does not count, store the new state, then call the bindings in list order, so
 * handlers find the widget already updated. widgetWorks is the common gate for press, submit and
 * set; release and setValue do not ask it.
 */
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
    // With limit 2 on "aéb" (bytes a, C3 A9, b), a and é are counted at their lead bytes, A9 is
    // skipped, and b finds the count at 2, so the text is cut to 3 bytes.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters++ == limit) {
      text.resize(i);
      return;
    }
  }
}

}  // namespace

// One disabled canvas anywhere from the widget's own object up to the root stops it; a widget
// under no canvas can still work.
bool widgetWorks(const Component& widget) {
  if (!widget.isActiveAndEnabled()) return false;
  for (const SceneObject* o = &widget.object(); o; o = o->parent())
    for (const auto& c : o->components())
      if (const Canvas* canvas = componentAs<Canvas>(c.get()); canvas && !canvas->enabled()) return false;
  return true;
}

void Button::press() {
  // A second press before the release is ignored, so onPress runs once per hold.
  if (!interactable || pressed || !widgetWorks(*this)) return;
  pressed = true;
  for (size_t i = 0; i < onPress.size(); ++i) callBinding(onPress[i]);
}

void Button::release() {
  // Not gated by widgetWorks, so a button disabled while held down can still come up.
  if (!pressed) return;
  pressed = false;
  for (size_t i = 0; i < onRelease.size(); ++i) callBinding(onRelease[i]);
}

void Slider::setValue(float v) {
  v = std::clamp(v, minValue, maxValue);
  if (wholeNumbers) v = std::round(v);
  // Compared after clamping and rounding: with wholeNumbers on and value at 4, setValue(4.2)
  // becomes 4 and calls nobody.
  if (v == value) return;
  // Stored before the calls, so a handler that sets the same value again returns early instead of
  // looping.
  value = v;
  for (size_t i = 0; i < onValueChanged.size(); ++i) {
    // The argument goes into a copy, leaving the stored binding as it was set up.
    Binding b = onValueChanged[i];
    b.arg = static_cast<double>(v);
    callBinding(b);
  }
}

float Slider::normalizedValue() const {
  // An empty range gives 0 rather than a division by zero; 15 in the range 10..20 gives 0.5.
  return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

// Unlike a slider, it calls its handlers even when the text is unchanged.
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
  // Each axis is limited by itself, so a full diagonal (1, 1) stays as it is, longer than 1.
  horizontal = std::clamp(value.x, -1.0f, 1.0f);
  vertical = std::clamp(value.y, -1.0f, 1.0f);
}

void registerWidgetTypes(TypeRegistry& registry) {
  registry.add<Button>("Button")
      .field("onPress", &Button::onPress, "called in order when the button goes down")
      .field("onRelease", &Button::onRelease, "called in order when it comes up")
      .field("interactable", &Button::interactable, "off: presses are ignored")
      .field("pressed", &Button::pressed, "held down since a press that worked")
      .op("press", &Button::press)
      .op("release", &Button::release);
  registry.add<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder, "higher canvases draw over lower ones");
  registry.add<Text>("Text")
      .field("text", &Text::text, "what it shows")
      .field("color", &Text::color, "of the letters, white unless set")
      .field("fontSize", &Text::fontSize, "points");
  registry.add<Image>("Image")
      .field("color", &Image::color, "white unless set; tints the sprite")
      .field("sprite", &Image::sprite, "none: a plain rectangle of the colour")
      .field("fillAmount", &Image::fillAmount, "0..1 of the image shown");
  registry.add<RawImage>("RawImage")
      .field("color", &RawImage::color, "white unless set; tints the texture")
      .field("texture", &RawImage::texture, "shown whole");
  registry.add<Slider>("Slider")
      .field("minValue", &Slider::minValue, "the lowest value")
      .field("maxValue", &Slider::maxValue, "the highest value")
      .field("wholeNumbers", &Slider::wholeNumbers, "values are rounded to whole numbers")
      .field("value", &Slider::value, "written by setValue, kept within the range")
      .field("onValueChanged", &Slider::onValueChanged, "called with the new value when it changes")
      .op("setValue", &Slider::setValue);
  registry.add<InputField>("InputField")
      .field("text", &InputField::text, "as the player last left it")
      .field("characterLimit", &InputField::characterLimit, "0: no limit")
      .field("onEndEdit", &InputField::onEndEdit, "called with the text when typing ends")
      .op("submit", &InputField::submit);
  registry.add<Joystick>("Joystick")
      .field("horizontal", &Joystick::horizontal, "-1 (left) to 1 (right)")
      .field("vertical", &Joystick::vertical, "-1 (down) to 1 (up)");
}

}  // namespace engine
