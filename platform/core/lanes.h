#pragma once
// Four floats that the compiler keeps in one vector register (SSE on x86-64, NEON on ARM), for
// work done four at a time, and what comparing two gives: all bits of a lane set where it holds.
#include <cstdint>

namespace engine {

using Lanes = float __attribute__((vector_size(16)));
using LaneMask = int32_t __attribute__((vector_size(16)));

}  // namespace engine
