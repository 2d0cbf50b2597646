#include "platform/ui/register.h"

#include "platform/ui/pointer_area.h"
#include "platform/ui/widgets.h"

namespace engine {

void registerUiTypes(TypeRegistry& registry) {
  registry.add<Button>("Button")
      .field("onPress", &Button::onPress)
      .field("onRelease", &Button::onRelease)
      .field("interactable", &Button::interactable)
      .field("pressed", &Button::pressed)
      .op("press", &Button::press)
      .op("release", &Button::release);
  registry.add<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder);
  registry.add<Text>("Text").field("text", &Text::text).field("color", &Text::color).field("fontSize", &Text::fontSize);
  registry.add<Image>("Image")
      .field("color", &Image::color)
      .field("sprite", &Image::sprite)
      .field("fillAmount", &Image::fillAmount);
  registry.add<RawImage>("RawImage").field("color", &RawImage::color).field("texture", &RawImage::texture);
  registry.add<Slider>("Slider")
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("value", &Slider::value)
      .field("onValueChanged", &Slider::onValueChanged)
      .op("setValue", &Slider::setValue);
  registry.add<InputField>("InputField")
      .field("text", &InputField::text)
      .field("characterLimit", &InputField::characterLimit)
      .field("onEndEdit", &InputField::onEndEdit)
      .op("submit", &InputField::submit);
  registry.add<PointerArea>("PointerArea").field("position", &PointerArea::position).field("size", &PointerArea::size);
  registry.add<Joystick>("Joystick")
      .field("horizontal", &Joystick::horizontal)
      .field("vertical", &Joystick::vertical);
}

}  // namespace engine
