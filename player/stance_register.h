#pragma once
namespace engine {
class TypeRegistry;
}

namespace isledrop {

// The stances and moves (overr, jump, jum, roll, peeki) and the presentation helpers
// (yaxis, playerrotatesc, anywherebtn).
void registerStanceTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
