#pragma once
// Any field as JSON, for traces and `inspect`. References print as the path of what they
// name, or null when empty.
#include <nlohmann/json.hpp>

#include "platform/core/schema.h"

namespace engine {

nlohmann::json fieldToJson(const FieldType& type, const void* value);
nlohmann::json componentFieldsToJson(const Component& component);
// "remy/WeaponHolder" for an object, "remy/WeaponHolder#WeaponBase" for a component,
// "asset:shot" for an asset.
std::string describeHandle(HandleId id);

}  // namespace engine
