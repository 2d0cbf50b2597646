#pragma once
// The plane's and the parachute's colour in the match: every frame their renderers take the
// current colour, and a control steps it through five colours in a cycle. The colour is not
// kept in the profile: each match starts from the scene's.
#include <array>

#include "platform/core/component.h"

namespace isledrop {

using ColourCycle = std::array<engine::Ref<engine::Material>, 5>;

// The colour after `current` in the cycle (the first match wins, the last leads back to the
// first); a colour outside the cycle, or none, stays as it is.
engine::Ref<engine::Material> nextColour(const ColourCycle& cycle, const engine::Ref<engine::Material>& current);

class planecolourchange : public engine::Component {
 public:
  ColourCycle colours;                                     // mat, mat1 ... mat4: the plane's colours in cycle order
  engine::Ref<engine::Material> mate;                      // the current colour; the scene gives the first
  std::array<engine::Ref<engine::SceneObject>, 10> parts;  // a ... j: the parts of the plane

  void planeTexturechange();

  void update() override;
};

class paracolourchange : public engine::Component {
 public:
  ColourCycle colours;                              // mat, mat1 ... mat4: the parachute's colours in cycle order
  engine::Ref<engine::Material> mate;               // the current colour; the scene gives the first
  engine::Ref<engine::SceneObject> parachutemodel;  // the parachute

  void paraTexturechange();

  void update() override;
};

void registerColourCycleTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
