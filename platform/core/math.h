#pragma once
// Vectors and rotations come from GLM. Axes follow the game's convention: +X right,
// +Y up, +Z forward; angles in the game's data are degrees.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

// Euler angles in degrees, applied about Z, then X, then Y.
Quat quatFromEuler(Vec3 degrees);
Vec3 eulerFromQuat(Quat q);
// A rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);

}  // namespace engine
