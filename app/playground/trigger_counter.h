#pragma once
// Counts what enters the trigger volume on its object: the playground's proof that triggers fire.
#include <string>

#include "platform/core/component.h"

namespace app {

class TriggerCounter : public engine::Component {
 public:
  std::string tag;  // count only objects with this tag; empty: everything
  int entries = 0;
  int inside = 0;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  bool counts(const engine::Collider& other) const;
};

}  // namespace app
