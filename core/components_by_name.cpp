/*
 * Finds components and acts on them by registered names alone. Type matching climbs the chain of
 * base types, so asking for a base name also finds the types built on it, and both searches rest
 * on that one test.
 */
#include "core/components_by_name.h"

#include "platform/core/object.h"

namespace isledrop {

bool isOfType(const engine::Component& component, std::string_view typeName) {
  for (const engine::TypeInfo* t = &component.type(); t; t = t->base)
    if (t->name == typeName) return true;
  return false;
}

engine::Component* componentOfType(const engine::SceneObject& object, std::string_view typeName) {
  for (const auto& c : object.components())
    if (isOfType(*c, typeName)) return c.get();
  return nullptr;
}

std::vector<engine::Component*> componentsOfTypeInChildren(const engine::SceneObject& object,
                                                           std::string_view typeName) {
  // Keeps the order of the engine's own traversal.
  std::vector<engine::Component*> found;
  for (engine::Component* c : object.getComponentsInChildren<engine::Component>())
    if (isOfType(*c, typeName)) found.push_back(c);
  return found;
}

void setFlag(engine::Component& component, std::string_view fieldName, bool value) {
  const engine::FieldInfo* field = component.type().field(fieldName);
  // The kind is checked before the cast, since writing a bool through another field's address
  // would corrupt it.
  if (field && field->type.kind == engine::FieldKind::Bool) *static_cast<bool*>(field->address(component)) = value;
}

void runOperation(engine::Component& component, engine::Name operation) {
  const engine::OpInfo* op = component.type().op(operation);
  // An operation that wants an argument is skipped.
  if (op && op->arg == engine::ArgKind::None) op->call(component, {});
}

}  // namespace isledrop
