/*
 * Keeps controls and axes under their name ids and turns presses set at any moment into edges that
 * hold for one frame.
 */
#include "platform/core/input.h"

#include <string>

namespace engine {

const Input::Control& Input::state(Name control) const {
  // Asking about a control never set returns this shared idle state and adds nothing to the table.
  static const Control idle;
  auto it = controls_.find(control.id());
  return it == controls_.end() ? idle : it->second;
}

bool Input::getMouseButton(int button) const { return getButton(Name("Mouse" + std::to_string(button))); }

float Input::getAxis(Name axis) const {
  auto it = axes_.find(axis.id());
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::setHeld(Name control, bool held) {
  Control& c = controls_[control.id()];
  // Edges are noted as they happen: a press and release between two frames gives down and up both
  // true with held false.
  if (held && !c.wanted) c.pressed = true;
  if (!held && c.wanted) c.released = true;
  c.wanted = held;
}

void Input::beginFrame() {
  for (auto& [id, c] : controls_) {
    c.down = c.pressed;
    c.up = c.released;
    c.held = c.wanted;
    c.pressed = c.released = false;
  }
}

}  // namespace engine
