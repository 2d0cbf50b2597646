#pragma once
// Everything game code needs from physics in one include.
#include "platform/physics/character_controller.h"  // IWYU pragma: export
#include "platform/physics/colliders.h"             // IWYU pragma: export
#include "platform/physics/physics_world.h"         // IWYU pragma: export
#include "platform/physics/rigidbody.h"             // IWYU pragma: export
