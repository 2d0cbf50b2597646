#pragma once
// What the outfit components do to the objects the scene gives them: put a material on an
// object's renderer, show one model of a set, paint the guns. A missing object, renderer or
// material leaves that step undone.
#include <array>
#include <span>

#include "platform/core/handle.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace isledrop {

void paint(const engine::Ref<engine::SceneObject>& object, const engine::Ref<engine::Material>& material);

// Shows models[shown] and hides the others.
void showOnly(std::span<const engine::Ref<engine::SceneObject>> models, size_t shown);

// The five gun models of the outfit and of the gun-skin volume, in the order of their fields
// (gun, gun1 ... gun4); they are painted gun first, then gun4 down to gun1.
using Guns = std::array<engine::Ref<engine::SceneObject>, 5>;
inline constexpr std::array<const char*, 5> kGunFieldNames{"gun", "gun1", "gun2", "gun3", "gun4"};
void paintGuns(const Guns& guns, const engine::Ref<engine::Material>& material);

}  // namespace isledrop
