#pragma once
// The weapon enumerations, shared by the player's weapon, the melee bots' copies of it and
// the gunner bot.
#include <string_view>

#include "platform/core/schema.h"

namespace isledrop {

enum class WeaponType { PISTOL = 0, SHOTGUN = 1, SMG = 2, ASSAULT_RIFLE = 3, SNIPER_RIFLE = 4 };
enum class ReloadType { MAGAZINE = 0, INSERTION = 1 };
enum class CrosshairType { CROSS = 0, CIRCLE = 1 };
enum class FireMode { AUTO = 0, SEMI = 1 };

// The enumerator's own name (ASSAULT_RIFLE), empty for a value outside the enumeration.
std::string_view nameOf(WeaponType type);

}  // namespace isledrop

template <>
const engine::EnumInfo& engine::enumInfo<isledrop::WeaponType>();
template <>
const engine::EnumInfo& engine::enumInfo<isledrop::ReloadType>();
template <>
const engine::EnumInfo& engine::enumInfo<isledrop::CrosshairType>();
template <>
const engine::EnumInfo& engine::enumInfo<isledrop::FireMode>();
