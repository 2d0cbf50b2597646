#pragma once
// The throw every launcher shares, the player's and the gunner bot's: a clone of a projectile
// template at a spawn point's pose, sent off along the spawn point's forward axis. The
// template carries its own flight and explosion.
#include "platform/core/handle.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace isledrop {

// The clone, given `speed` along the forward axis whatever its mass (a clone without a rigid
// body just sits there); null, and nothing thrown, when either reference is empty.
engine::SceneObject* launchProjectile(engine::Scene& scene, const engine::Ref<engine::SceneObject>& projectile,
                                      const engine::Ref<engine::SceneObject>& spawnPoint, float speed);

}  // namespace isledrop
