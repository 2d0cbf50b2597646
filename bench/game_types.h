#pragma once
// The registry of the game benchmarks: every engine and game type.
namespace bench {

// Fills engine::types() the first time; later calls find it filled.
void registerGameTypes();

}  // namespace bench
