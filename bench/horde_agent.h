#pragma once
// The horde's zombie as a Detour crowd agent, for the benchmarks that step crowds without the
// game's NavAgent (what NavCrowd gives an agent of radius 0.4, height 1.8 and speed 3).
#include <DetourCrowd.h>

namespace bench {

inline dtCrowdAgentParams hordeAgentParams() {
  dtCrowdAgentParams params{};
  params.radius = 0.4f;
  params.height = 1.8f;
  params.maxAcceleration = 8;
  params.maxSpeed = 3;
  params.collisionQueryRange = 0.4f * 8;
  params.separationWeight = 2;
  return params;
}

}  // namespace bench
