#pragma once
// Counts heap allocations (operator new and Bullet's allocator) while armed.
namespace phystest {

void startCountingAllocations();
// Stops counting and returns the allocations since the start.
int stopCountingAllocations();

}  // namespace phystest
