/*
 * Moves an object along its own forward direction while its button is held, and asks the model for
 * a matching pose. Both controls share one frame step and one registration helper, differing in
 * speed and pose name.
 */
#include "skydrop/forward_controls.h"

#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/core/time.h"

namespace isledrop {

namespace {

constexpr float kFallForwardSpeed = 14;  // units per second
constexpr float kGlideForwardSpeed = 20;

// One frame of a held forward button. The pose is asked for every frame; the animator keeps a
// state that is already playing.
void speedForward(engine::Component& control, float speed, const engine::Ref<engine::SceneObject>& model,
                  const char* pose) {
  engine::Transform& t = control.transform();
  // Scaling by frame time keeps the speed independent of frame rate: in 0.02 seconds the fall
  // covers 0.28 units and the glide 0.4. The control's object moves even when the model has no
  // animator.
  t.setPosition(t.position() + t.forward() * speed * control.time().deltaTime());
  if (engine::Animator* animator = engine::componentOn<engine::Animator>(model)) animator->play(pose);
}

template <class Control>
engine::TypeBuilder<Control> registerForwardControl(engine::TypeRegistry& registry, const char* name) {
  // Returning the builder lets a caller chain fields of its own, as paracontrol does with gv.
  return registry.add<Control>(name)
      .field("parasprinting", &Control::parasprinting, "the forward button is held")
      .field("mn", &Control::mn, "the character whose animator plays the forward pose")
      .op("PointerDown", &Control::PointerDown)
      .op("PointerUp", &Control::PointerUp);
}

}  // namespace

void fallingcontrol::update() {
  if (parasprinting) speedForward(*this, kFallForwardSpeed, mn, "ffor");
}

void paracontrol::update() {
  if (parasprinting) speedForward(*this, kGlideForwardSpeed, mn, "para2");
}

void registerForwardControlTypes(engine::TypeRegistry& registry) {
  registerForwardControl<fallingcontrol>(registry, "fallingcontrol");
  registerForwardControl<paracontrol>(registry, "paracontrol").field("gv", &paracontrol::gv, "not read by the glide");
}

}  // namespace isledrop
