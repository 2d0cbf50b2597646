/*
 * Answers lookups in the tables that describe component, record and asset types, and edits them in
 * two places, number ranges and operations. Searches by name scan a list in order, those by C++
 * type go through a hash map, and both give null when nothing matches. The shared registry is
 * built on the first call that asks for it.
 */
#include "platform/core/schema.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

std::string NumberRange::text() const {
  const bool low = std::isfinite(least), high = std::isfinite(most);
  if (low && high) return fmt::format("from {} to {}", least, most);
  if (low) return fmt::format("at least {}", least);
  if (high) return fmt::format("at most {}", most);
  return "any number";
}

// A list carries the range on its elements, however deeply nested: 0 to 1 on a list of floats goes
// to a new element type, and the list's own range stays unbounded.
void restrict(FieldType& type, NumberRange range) {
  if (type.kind == FieldKind::List) {
    // Elements are shared between fields of the same type: this field gets its own.
    FieldType element = *type.element;
    restrict(element, range);
    type.element = std::make_shared<const FieldType>(std::move(element));
    return;
  }
  type.range = range;
}

// When two names share a value, the first one listed is returned.
const std::string* EnumInfo::nameOf(int v) const {
  for (const auto& [name, value] : values)
    if (value == v) return &name;
  return nullptr;
}

const int* EnumInfo::valueOf(std::string_view name) const {
  for (const auto& [n, value] : values)
    if (n == name) return &value;
  return nullptr;
}

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const RecordField* RecordInfo::field(std::string_view fieldName) const {
  for (const RecordField& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

void TypeInfo::addOp(OpInfo op) {
  // Copied before `op` is moved from. Adding a name again replaces the operation but keeps its
  // place in the order.
  const Name n = op.name;
  if (ops_.insert_or_assign(n.id(), std::move(op)).second) opOrder_.push_back(n);
}

// Compares addresses, as the registry holds one TypeInfo per type. A type counts as being itself.
bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  for (const auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

const TypeInfo* TypeRegistry::of(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const RecordInfo* TypeRegistry::recordOf(std::type_index type) const {
  auto it = recordsByType_.find(type);
  return it == recordsByType_.end() ? nullptr : it->second;
}

const AssetKindInfo* TypeRegistry::assetKindOf(std::type_index type) const {
  auto it = assetKindsByType_.find(type);
  return it == assetKindsByType_.end() ? nullptr : it->second;
}

const AssetKindInfo* TypeRegistry::findAssetSection(std::string_view section) const {
  for (const auto& k : assetKinds_)
    if (k->section == section) return k.get();
  return nullptr;
}

const RecordInfo* findRecord(const TypeRegistry& registry, std::type_index type) { return registry.recordOf(type); }

TypeRegistry& types() {
  static TypeRegistry registry;
  return registry;
}

}  // namespace engine
