#pragma once
// The one seeded random source behind every random choice.
#include <cstdint>
#include <random>

#include "platform/core/math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void seed(uint64_t s) { engine_.seed(s); }

  // A whole number from 1 to n, both ends included.
  int wholeNumber(int n) { return range(1, n + 1); }
  // min included, max excluded; min when the range is empty.
  int range(int min, int max);
  // Both ends included.
  float range(float min, float max) { return min + (max - min) * value(); }
  // In [0, 1].
  float value();
  Vec3 onUnitSphere();
  Vec3 insideUnitSphere();

 private:
  // Only the engine's output is used, never a standard distribution, so sequences are the
  // same on every standard library.
  std::mt19937_64 engine_;
};

}  // namespace engine
