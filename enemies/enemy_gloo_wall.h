#pragma once
// A bot that keeps turned to the player and, once its health falls to 50 or below, drops one
// gloo wall (a clone of its template) in front of itself: one wall per bot, ever.
#include "platform/core/component.h"

namespace isledrop {

class enemygloowall : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> enemgloowall;  // template: the gloo wall
  engine::Ref<engine::SceneObject> player;        // what the bot faces
  engine::Ref<engine::SceneObject> thisenem;      // carries the bot's HealthManager
  bool shouldusegloowall = true;                  // the wall is still to come; cleared by the drop
  engine::Ref<engine::SceneObject> thiss;         // where the wall stands

  void update() override;
};

void registerEnemyGlooWallTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
