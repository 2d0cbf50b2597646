#pragma once
// Core stands below the folders whose components it must sometimes act on (a dead player's
// weapons, a falling helicopter's walker, a melee bot's blow). It reaches them through the
// schema, by the names the game gives their types, fields and operations, so that it never
// includes their headers. A name the schema does not know leaves the step undone.
#include <string_view>
#include <vector>

#include "platform/core/name.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace isledrop {

// The component's type is registered as `typeName`, or builds on the type that is.
bool isOfType(const engine::Component& component, std::string_view typeName);
// The first component of the object of that type; null when there is none.
engine::Component* componentOfType(const engine::SceneObject& object, std::string_view typeName);
// Those of the object and its active descendants, depth first.
std::vector<engine::Component*> componentsOfTypeInChildren(const engine::SceneObject& object,
                                                           std::string_view typeName);
// Writes a bool field; a type without a bool field of that name is left as it is.
void setFlag(engine::Component& component, std::string_view fieldName, bool value);
// Runs an operation that takes no argument; a type without it does nothing.
void runOperation(engine::Component& component, engine::Name operation);

}  // namespace isledrop
