/*
 * Supplies the name tables of the weapon enums and looks up a weapon type's name in its table.
 */
#include "weapons/weapon_types.h"

namespace isledrop {

// A value missing from the table gives an empty view; otherwise the view points into the static
// table and stays valid.
std::string_view nameOf(WeaponType type) {
  const std::string* name = engine::enumInfo<WeaponType>().nameOf(static_cast<int>(type));
  return name ? std::string_view(*name) : std::string_view();
}

}  // namespace isledrop

template <>
const engine::EnumInfo& engine::enumInfo<isledrop::WeaponType>() {
  // The numbers must equal the enumerators' values, since `nameOf` searches by them.
  static const EnumInfo info{{{"PISTOL", 0}, {"SHOTGUN", 1}, {"SMG", 2}, {"ASSAULT_RIFLE", 3}, {"SNIPER_RIFLE", 4}}};
  return info;
}

template <>
const engine::EnumInfo& engine::enumInfo<isledrop::ReloadType>() {
  static const EnumInfo info{{{"MAGAZINE", 0}, {"INSERTION", 1}}};
  return info;
}

template <>
const engine::EnumInfo& engine::enumInfo<isledrop::CrosshairType>() {
  static const EnumInfo info{{{"CROSS", 0}, {"CIRCLE", 1}}};
  return info;
}

template <>
const engine::EnumInfo& engine::enumInfo<isledrop::FireMode>() {
  static const EnumInfo info{{{"AUTO", 0}, {"SEMI", 1}}};
  return info;
}
