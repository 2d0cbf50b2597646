#pragma once
// Everything the command can load, listed once: the engine's component types and the game's.
namespace app {

// Fills the process's registry (engine::types()) the first time; later calls find it filled.
void registerTypes();

}  // namespace app
