#pragma once
// The static geometry a navigation mesh is built from: the scene's static colliders as world
// triangles, and the solid ones among them (boxes, and spheres and capsules by their boxes)
// as volumes whose inside is never floor.
#include <vector>

#include "platform/core/math.h"

namespace engine {

class Scene;

// A box in the world: its centre and its three half-extent vectors.
struct NavSolid {
  Vec3 center{0, 0, 0};
  Vec3 axes[3]{};
};

struct NavGeometry {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three indices into vertices each
  std::vector<NavSolid> solids;
  int colliders = 0;  // how many static colliders it came from
  bool empty() const { return triangles.empty(); }
};

// Every enabled, non-trigger collider on an object active in the world, in hierarchy order,
// that nothing moves: none on or under a Rigidbody, a CharacterController or a NavAgent.
NavGeometry collectStaticGeometry(const Scene& scene);

}  // namespace engine
