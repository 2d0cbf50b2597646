/*
 * Turns 64-bit engine outputs into ranged integers, floats and sphere points; draws that miss are
 * repeated, so one call may advance the sequence several times.
 */
#include "platform/core/random.h"

#include <cmath>

namespace engine {

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Widened before subtracting, as the span can exceed an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t x;
  do x = engine_();
  while (x >= limit);
  return static_cast<int>(min + static_cast<int64_t>(x % span));
}

// The top 24 bits fit a float exactly; dividing by 2^24 - 1 makes 1 reachable.
float Random::value() { return static_cast<float>(engine_() >> 40) / static_cast<float>((1u << 24) - 1); }

Vec3 Random::insideUnitSphere() {
  for (;;) {
    const Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 Random::onUnitSphere() {
  for (;;) {
    const Vec3 p = insideUnitSphere();
    const float len2 = glm::dot(p, p);
    if (len2 > 1e-6f) return p / std::sqrt(len2);
  }
}

}  // namespace engine
