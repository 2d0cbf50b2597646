#pragma once
// `isledrop types`: the names scene files can use, straight from the schema, for scene authors.
#include <ostream>
#include <string_view>

#include "platform/core/schema.h"

namespace app {

// Every component type in registration order (abstract ones marked, each with its base), then
// every record type.
void printTypeListing(const engine::TypeRegistry& registry, std::ostream& out);
// One component or record type: each field with its kind, its default (a component's, from a
// fresh instance) and its comment, then a component's operations callable by name with their
// argument; what comes from a base says so. An unknown name throws CommandError, naming the
// nearest registered one when one is close.
void printType(const engine::TypeRegistry& registry, std::string_view name, std::ostream& out);

}  // namespace app
