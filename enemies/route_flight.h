#pragma once
// The flight the set pieces share, the creature's between two points and the helicopter's
// around three: it turns to the point it flies to while that point is 10 or more away, passes
// on to the next point once within 10, and moves a whole unit of forward every frame plus
// forward × speed × dt, so its pace follows the frame rate.
#include <span>

namespace engine {
class CharacterController;
class SceneObject;
class Transform;
}  // namespace engine

namespace isledrop {

inline constexpr float kRouteTurnDistance = 10;  // within it a point counts as reached

// One frame of the flight. `leg` is the index in `route` of the point flown to, or -1 for
// none; the switch tests run once per point, in route order, so a flyer within reach of two
// points passes both in one frame. A missing point is neither faced nor reached; without a
// controller the flyer turns but does not move. Returns the leg after this frame.
int flyRoute(engine::Transform& flyer, engine::CharacterController* body,
             std::span<const engine::SceneObject* const> route, int leg, float speed, float dt);

}  // namespace isledrop
