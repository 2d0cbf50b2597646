#pragma once
// Counts heap allocations (operator new) while armed, for the core's no-cost paths.
namespace coretest {

void startCountingAllocations();
// Stops counting and returns the allocations since the start.
int stopCountingAllocations();

}  // namespace coretest
