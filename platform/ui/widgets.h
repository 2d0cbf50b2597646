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
  std::vector<Binding> onPress;    // called in order when the button goes down
  std::vector<Binding> onRelease;  // called in order when it comes up
  bool interactable = true;        // off: presses are ignored
  bool pressed = false;            // held down since a press that worked

  // Only while the button works (widgetWorks) and is interactable; a release always lets go.
  void press();
  void release();
};

// The root of an interface tree; hiding it hides everything under it.
class Canvas final : public Component {
 public:
  int sortingOrder = 0;  // higher canvases draw over lower ones
};

class Text : public Component {
 public:
  std::string text;   // what it shows
  Color color;        // of the letters, white unless set
  int fontSize = 14;  // points
};

// A coloured, optionally sprite-filled rectangle; fillAmount (0..1) drives bars and timers.
class Image : public Component {
 public:
  Color color;           // white unless set; tints the sprite
  Ref<Sprite> sprite;    // none: a plain rectangle of the colour
  float fillAmount = 1;  // 0..1 of the image shown
};

class RawImage : public Component {
 public:
  Color color;           // white unless set; tints the texture
  Ref<Texture> texture;  // shown whole
};

class Slider : public Component {
 public:
  float minValue = 0;                   // the lowest value
  float maxValue = 1;                   // the highest value
  bool wholeNumbers = false;            // values are rounded to whole numbers
  float value = 0;                      // written by setValue, kept within the range
  std::vector<Binding> onValueChanged;  // called with the new value when it changes

  // Clamped to the range (and rounded when whole numbers); listeners hear real changes only.
  void setValue(float v);
  float normalizedValue() const;
};

class InputField : public Component {
 public:
  std::string text;                // UTF-8, as the player last left it
  int characterLimit = 0;          // in characters (code points), never bytes; 0: no limit
  std::vector<Binding> onEndEdit;  // called with the text when typing ends

  // Typing ends with the text as the player left it, cut to the limit; a field that does not
  // work takes nothing.
  void submit(std::string typed);
};

// A virtual joystick; horizontal and vertical run from -1 to 1.
class Joystick : public Component {
 public:
  float horizontal = 0;  // -1 (left) to 1 (right)
  float vertical = 0;    // -1 (down) to 1 (up)

  // Clamped to the square; a joystick that does not work holds its values.
  void set(Vec2 value);
};

void registerWidgetTypes(TypeRegistry& registry);

}  // namespace engine
