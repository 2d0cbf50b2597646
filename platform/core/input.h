#pragma once
// Named actions, axes, keys, mouse and touches. Input scripts, the autopilot or a device
// drive it; the frame latches presses and releases into per-frame edges.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/name.h"

namespace engine {

struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended, Canceled };
  int fingerId = 0;
  Vec2 position{0, 0};
  Vec2 deltaPosition{0, 0};
  Phase phase = Phase::Began;
};

class Input {
 public:
  // Actions ("Fire1"), keys ("F", "1") and mouse buttons ("Mouse0") share one table.
  bool getButton(Name control) const { return state(control).held; }
  bool getButtonDown(Name control) const { return state(control).down; }
  bool getButtonUp(Name control) const { return state(control).up; }
  bool getKey(Name key) const { return getButton(key); }
  bool getKeyDown(Name key) const { return getButtonDown(key); }
  bool getKeyUp(Name key) const { return getButtonUp(key); }
  bool getMouseButton(int button) const;
  float getAxis(Name axis) const;
  Vec2 mousePosition() const { return mouse_; }
  const std::vector<Touch>& touches() const { return touches_; }

  void setHeld(Name control, bool held);
  void setAxis(Name axis, float value) { axes_[axis.id()] = value; }
  void setMousePosition(Vec2 p) { mouse_ = p; }
  void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }

  // Start of a frame's input: a press or release since the last frame becomes this frame's edge.
  void beginFrame();

 private:
  struct Control {
    bool held = false;
    bool wanted = false;
    bool pressed = false;
    bool released = false;
    bool down = false;
    bool up = false;
  };
  const Control& state(Name control) const;
  std::unordered_map<uint32_t, Control> controls_;
  std::unordered_map<uint32_t, float> axes_;
  Vec2 mouse_{0, 0};
  std::vector<Touch> touches_;
};

}  // namespace engine
