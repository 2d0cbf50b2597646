#pragma once
// Any field as JSON, for traces and `inspect`. References print as the path of what they
// name, or null when empty.
#include <nlohmann/json.hpp>

#include "platform/core/schema.h"

namespace engine {

// The shortest text that reads back as the same float (0.9f prints 0.9, not
// 0.8999999761581421): the float's own shortest digits, carried as the double they spell.
nlohmann::json floatToJson(float value);

nlohmann::json fieldToJson(const FieldType& type, const void* value);
nlohmann::json componentFieldsToJson(const Component& component);
// "remy/WeaponHolder" for an object, "remy/WeaponHolder#WeaponBase" for a component,
// "asset:shot" for an asset.
std::string describeHandle(HandleId id);

}  // namespace engine
