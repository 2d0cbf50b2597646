#pragma once
// Interface widgets driven by touches, the input script or the autopilot.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace engine {

// Whether a widget takes input: it is enabled, its object and every ancestor are active, and
// every canvas on the way up is enabled (a disabled canvas hides, and so blocks, its tree).
bool widgetWorks(const Component& widget);

// An on-screen button: press and release call the operations bound in the scene file.
class Button : public Component {
 public:
  std::vector<Binding> onPress;
  std::vector<Binding> onRelease;
  bool interactable = true;
  bool pressed = false;  // held down since a press that worked

  // Only while the button works (widgetWorks) and is interactable; a release always lets go.
  void press();
  void release();
};

// The root of an interface tree; hiding it hides everything under it.
class Canvas final : public Component {
 public:
  int sortingOrder = 0;
};

class Text : public Component {
 public:
  std::string text;
  Color color;
  int fontSize = 14;
};

// A coloured, optionally sprite-filled rectangle; fillAmount (0..1) drives bars and timers.
class Image : public Component {
 public:
  Color color;
  Ref<Sprite> sprite;
  float fillAmount = 1;
};

class RawImage : public Component {
 public:
  Color color;
  Ref<Texture> texture;
};

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  std::vector<Binding> onValueChanged;

  // Clamped to the range (and rounded when whole numbers); listeners hear real changes only.
  void setValue(float v);
  float normalizedValue() const;
};

class InputField : public Component {
 public:
  std::string text;        // UTF-8
  int characterLimit = 0;  // in characters (code points), never bytes; 0: no limit
  std::vector<Binding> onEndEdit;

  // Typing ends with the text as the player left it, cut to the limit; a field that does not
  // work takes nothing.
  void submit(std::string typed);
};

// A virtual joystick; horizontal and vertical run from -1 to 1.
class Joystick : public Component {
 public:
  float horizontal = 0;
  float vertical = 0;

  // Clamped to the square; a joystick that does not work holds its values.
  void set(Vec2 value);
};

}  // namespace engine
